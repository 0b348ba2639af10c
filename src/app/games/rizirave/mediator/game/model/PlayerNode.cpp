/*
 * Builds a seat's head badge once from the seat's record, then changes it in place as the table
 * reports a banker, pao marks, an offline state or a new fortune. The nodes hang under the
 * background's menu item and are placed from its lower-left corner; only the nickname is the
 * badge's own child, placed from the background's centre. Both a stored picture and a downloaded
 * one pass through setHeadPicture, so each is checked and scaled alike.
 */
#include "app/games/rizirave/mediator/game/model/PlayerNode.h"

#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/data/SeatTile.h"
#include "app/games/rizirave/proxy/MjMessages.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/network/socketCmd.h"
#include "app/common/Log.h"
#include "app/hall/common/ToolKit.h"
#include "engine/files/FileUtils.h"
#include "engine/input/Menu.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Sprite.h"
#include "engine/util/Json.h"

#include <fmt/format.h>

namespace app::rizirave {
namespace {

constexpr const char* kTag = "PlayerNode";
// Layers inside the background item, whose own picture lies below them at -1: head and fortune
// share the lowest, the frame covers the head's edges, and the offline mark lies above the frame.
constexpr int kHeadZ = 0;
constexpr int kBoxZ = 2;
constexpr int kOfflineZ = 3;


bool exists(const std::string& file) { return engine::FileUtils::getInstance().isFileExist(file); }

}  // namespace

// A seat without a record still gets a full badge, filled from a default Player. The icon text has
// to be stored before build runs, because build ends by choosing the head picture from its length.
std::shared_ptr<PlayerNode> PlayerNode::create(const MjProxy& store, int site, bool) {
  auto badge = std::make_shared<PlayerNode>(store, site);
  const Player* found = store.getPlayer(site);
  const Player empty;
  const Player& player = found ? *found : empty;
  badge->m_iconId = player.getIconId();
  badge->build(player.getUserId(), player.getNickName().value_or(""), player.getFortune());
  return badge;
}

// Makes no child nodes: _bgSprite, _headSprite and _jifenLabel stay null until create calls build,
// and the other methods use them without a check.
PlayerNode::PlayerNode(const MjProxy& store, int site) : m_store(&store), m_site(site) { setName(fmt::format("head_{}", site)); }

void PlayerNode::build(std::int64_t userId, const std::string& nickName, const std::string& fortune) {
  // The background is a menu item without an action: it takes a tap and does nothing with it.
  auto picture = engine::Sprite::create(kBackground);
  picture->setName("head_bg_picture");
  picture->setAnchorPoint({0, 0});
  const engine::Size bg = picture->getContentSize();
  _bgSprite = engine::MenuItem::create();
  _bgSprite->setName("head_bg");
  _bgSprite->setContentSize(bg);
  _bgSprite->addChild(picture, -1);
  auto menu = engine::Menu::create(_bgSprite);
  menu->setPosition(0, 0);
  addChild(menu);
  setContentSize(bg);

  _headSprite = engine::Sprite::create(kDefaultHead);
  _headSprite->setName("head_picture");
  _headSprite->setPosition(bg.width / 2 + 2, bg.height / 2 + 2);
  // Sets the same texture again for the sake of the scaling, which creating the sprite does not
  // do. It needs the background item's size, so it comes after setContentSize.
  setHeadPicture(kDefaultHead);
  _bgSprite->addChild(_headSprite, kHeadZ);

  _headBox = engine::Sprite::create(kHeadBox);
  _headBox->setName("head_box");
  _headBox->setAnchorPoint({0, 0});
  _bgSprite->addChild(_headBox, kBoxZ);

  _jifenLabel = engine::LabelBMFont::create(fortune, kFortuneFont);
  _jifenLabel->setName("head_fortune");
  _jifenLabel->setPosition(bg.width / 2, _jifenLabel->getContentSize().height / 2 - 5);
  _bgSprite->addChild(_jifenLabel, kHeadZ);

  _nickLabel = engine::Label::createWithSystemFont(ToolKit::subUtfStrByCn(nickName, 0, 5, ""), "Arial", kNickFontSize);
  _nickLabel->setName("head_nick");
  _nickLabel->setTextColor({255, 255, 255, 255});
  _nickLabel->setPosition(0, -bg.height / 2 - _nickLabel->getContentSize().height / 2);
  addChild(_nickLabel);

  // The length is in bytes. The default head is already in place here, so whichever branch runs, a
  // missing file leaves that one showing.
  if (m_iconId.size() <= 3) {
    setHeadPicture(kFriendRoomHead);
  } else {
    requestHeadPicture(userId, m_iconId);
  }
}

bool PlayerNode::setHeadPicture(const std::string& file) {
  if (!exists(file)) {
    Log::i(kTag, "no head picture", file);
    return false;
  }
  // The size is read after the texture change so that the factors fit the new picture. The axes
  // scale separately: a 200 x 100 picture in a 100 x 100 background gets 94/200 = 0.47 across and
  // 94/100 = 0.94 up.
  _headSprite->setTexture(file);
  const engine::Size picture = _headSprite->getContentSize();
  const engine::Size place{_bgSprite->getContentSize().width - 6, _bgSprite->getContentSize().height - 6};
  if (picture.width > 0 && picture.height > 0) {
    _headSprite->setScale(place.width / picture.width, place.height / picture.height);
  }
  return true;
}

void PlayerNode::requestHeadPicture(std::int64_t userId, const std::string& iconText) {
  // The request is this badge's member: its answer never outlives the badge.
  HttpManager::HeadPicture picture =
      HttpManager::getHeadPicture(userId, iconText, [this](const std::string& file) { setHeadPicture(file); });
  m_headRequest = std::move(picture.request);
  if (!picture.file.empty()) setHeadPicture(picture.file);
}

void PlayerNode::showZhuangIcon(int site) {
  if (!isSeat(site)) {
    Log::i(kTag, "showZhuangIcon: no such seat", site);
    return;
  }
  if (m_zhuangIcon) m_zhuangIcon->removeFromParent();
  m_zhuangIcon = engine::Sprite::create(kZhuangIcon);
  m_zhuangIcon->setName("head_zhuang");
  const engine::Size bg = _bgSprite->getContentSize();
  const engine::Size icon = m_zhuangIcon->getContentSize();
  // Uses the argument, not m_site. With a 100 x 100 background and a 40 x 40 icon, seat 2 gives
  // (76, 120), seat 3 (-24, 80), seats 1 and 4 (24, 120).
  switch (site) {
    case 2: m_zhuangIcon->setPosition(bg.width - icon.width / 2 - 4, bg.height + icon.height / 2); break;
    case 3: m_zhuangIcon->setPosition(-icon.width / 2 - 4, bg.height - icon.height / 2); break;
    default: m_zhuangIcon->setPosition(icon.width / 2 + 4, bg.height + icon.height / 2); break;
  }
  _bgSprite->addChild(m_zhuangIcon);
}

void PlayerNode::xiapaozi(int n) {
  if (n < 0 || n > 2) {
    Log::i(kTag, "xiapaozi: not a pao count", n);
    return;
  }
  // The count is checked first, so a refused one keeps the old marks; an accepted one rebuilds
  // them all, and 0 just clears them.
  for (const auto& mark : m_paoMarks) mark->removeFromParent();
  m_paoMarks.clear();
  const engine::Size bg = _bgSprite->getContentSize();
  for (int i = 0; i < n; ++i) {
    auto mark = engine::Sprite::create(kPaoIcon);
    mark->setName("head_pao");
    const engine::Size icon = mark->getContentSize();
    const float x = m_site == 2 ? -icon.width / 2 : bg.width + icon.width / 2;
    mark->setPosition(x, 20 + icon.height * static_cast<float>(i));
    _bgSprite->addChild(mark);
    m_paoMarks.push_back(std::move(mark));
  }
}

void PlayerNode::showHeadSubstitute(bool show) {
  if (!m_substituteSprite) {
    m_substituteSprite = engine::Sprite::create(kOfflineMark);
    m_substituteSprite->setName("head_offline");
    const engine::Size bg = _bgSprite->getContentSize();
    m_substituteSprite->setPosition(bg.width / 2, bg.height / 2 + 10);
    _bgSprite->addChild(m_substituteSprite, kOfflineZ);
  }
  // Later calls only switch visibility; a first call with false still makes the mark, hidden.
  m_substituteSprite->setVisible(show);
}

void PlayerNode::setMoney(std::int64_t amount) {
  _jifenLabel->setString(ToolKit::formatMoney(amount));
  // The label is placed by its centre, so y is worked out again from the new text's height to keep
  // its lower edge 5 px below the background's.
  _jifenLabel->setPositionY(_jifenLabel->getContentSize().height / 2 - 5);
}

void PlayerNode::sendMagicFace(std::int64_t targetUserId, int prop) {
  const MjProxy* store = m_store;
  const Player* own = store->getPlayer(Define::site_self);
  // The sender is the own seat whichever badge is the target; without a record at seat 1, the
  // store's own user id stands in.
  const std::int64_t sender = own ? own->getUserId() : store->getMyUserId();
  SocketManager::getInstance().send(CODE_TYPE_GAME, msgSendId::msgSend_default_char,
                                    defaultCharBody(store->getGameId(), sender, 3, prop, targetUserId));
}

}  // namespace app::rizirave
