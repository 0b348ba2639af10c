// The table's head pictures through the client's one loader, against the HTTP peer: the seat
// badge and the in-room windows' heads show the default, then the saved picture; a kept file
// shows at once; one gone before the answer is never touched and nothing is saved for it.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "../LoginTestSupport.h"
#include "app/games/common/wnd/mj/RoomHead.h"
#include "app/games/rizirave/mediator/game/model/PlayerNode.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/hall/network/HttpManager.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

namespace app::test {
namespace {

using rizirave::MjProxy;
using rizirave::PlayerNode;

std::string pngBytes() {
  std::ifstream in(std::string(MJ_SOURCE_DIR) + "/res/hall/Common/default_head_2.png", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TableHeadPictureTest : public LoginFixture {
 protected:
  void SetUp() override {
    LoginFixture::SetUp();
    ASSERT_TRUE(m_peer.started());
    m_peer.addFile("head.png", pngBytes());
    MjProxy& store = MjProxy::create();
    for (int seat = 1; seat <= 4; ++seat) {
      auto player = store.newPlayer();
      player->setUserId(700 + seat);
      player->setIconId(m_peer.fileUrl("head.png"));
      store._players[seat] = player;
      store._userIds[seat] = 700 + seat;
    }
  }
  void TearDown() override {
    MjProxy::releaseInstance();
    LoginFixture::TearDown();
  }
  bool runUntilIdle() {
    return runUntil([] { return HttpManager::pendingCount() == 0; });
  }
  std::shared_ptr<PlayerNode> badge(int seat) {
    auto node = PlayerNode::create(MjProxy::getInstance(), seat);
    m_scene->addChild(node, 2);
    return node;
  }

  HttpPeer m_peer;
};

TEST_F(TableHeadPictureTest, ABadgeShowsTheDefaultThenTheSavedPictureAndAKeptOneAtOnce) {
  auto first = badge(2);
  auto second = badge(2);  // the same player twice: one request, both told
  EXPECT_EQ(first->_headSprite->getImageName(), PlayerNode::kDefaultHead);
  ASSERT_NE(first->headRequest(), nullptr);
  ASSERT_TRUE(runUntilIdle());
  const std::string file = HttpManager::headPictureFile(702);
  EXPECT_EQ(m_peer.requests("/files/head.png").size(), 1u);
  EXPECT_EQ(first->_headSprite->getImageName(), file);
  EXPECT_EQ(second->_headSprite->getImageName(), file);

  auto third = badge(2);
  EXPECT_EQ(third->_headSprite->getImageName(), file);
  EXPECT_EQ(third->headRequest(), nullptr);
  EXPECT_EQ(m_peer.requests("/files/head.png").size(), 1u);
}

// The badge is never touched once gone, but the picture still goes to the cache folder for
// the next one that shows this player.
TEST_F(TableHeadPictureTest, ABadgeGoneBeforeTheAnswerIsNeverTouchedButThePictureIsKept) {
  auto node = badge(3);
  ASSERT_NE(node->headRequest(), nullptr);
  node->removeFromParent();
  node.reset();
  ASSERT_TRUE(runUntilIdle());
  EXPECT_TRUE(std::filesystem::exists(HttpManager::headPictureFile(703)));
  auto next = badge(3);
  EXPECT_EQ(next->_headSprite->getImageName(), HttpManager::headPictureFile(703));
  EXPECT_EQ(next->headRequest(), nullptr);
}

TEST_F(TableHeadPictureTest, AnInRoomHeadShowsTheDefaultThenThePictureWhileItsRequestIsHeld) {
  auto image = engine::ui::ImageView::create();
  HttpManager::HeadRequest request = RoomHead::show(*image, 704, m_peer.fileUrl("head.png"));
  EXPECT_EQ(image->getShownImage(), RoomHead::kDefaultHead);
  ASSERT_NE(request, nullptr);
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(image->getShownImage(), HttpManager::headPictureFile(704));

  // A picture number, or no user: the default, and nothing asked.
  for (const auto& [id, icon] : {std::pair<std::int64_t, std::string>{705, "123"}, {0, m_peer.fileUrl("head.png")}}) {
    auto other = engine::ui::ImageView::create();
    EXPECT_EQ(RoomHead::show(*other, id, icon), nullptr) << icon;
    EXPECT_EQ(other->getShownImage(), RoomHead::kDefaultHead);
  }

  // Dropped before the answer: the image keeps the default; the picture is kept all the same.
  auto late = engine::ui::ImageView::create();
  HttpManager::HeadRequest dropped = RoomHead::show(*late, 706, m_peer.fileUrl("head.png"));
  ASSERT_NE(dropped, nullptr);
  dropped.reset();
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(late->getShownImage(), RoomHead::kDefaultHead);
  EXPECT_TRUE(std::filesystem::exists(HttpManager::headPictureFile(706)));
}

}  // namespace
}  // namespace app::test
