// The background layer's overlays that do not belong to the hand: the magic faces the server
// relays, the marquee and the dismiss notice.
#include "app/games/rizirave/mediator/game/BgLayer.h"
#include "app/games/rizirave/mediator/game/GameLayer.h"
#include "app/games/rizirave/mediator/game/TableWidgets.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/model/PlayerNode.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/common/Log.h"
#include "app/hall/common/SoundManager.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/anim/Armature.h"

#include <array>
#include <fmt/format.h>

namespace app::rizirave {

namespace {

constexpr const char* kTag = "BgLayer";

// Face n at index n - 1: name, y offset, flight for a pair that is not short, hold time.
constexpr std::array<BgLayer::MagicFace, 5> kFaces = {{
    {"mf_rose", 0, 0.8, 1.0},
    {"mf_kiss", 0, 1.1, 2.25},
    {"mf_egg", 30, 0.8, 1.9},
    {"mf_beer", 50, 0.8, 2.67},
    {"mf_bomb", 20, 0.8, 2.67},
}};

}  // namespace

// --- dismiss notice -----------------------------------------------------------------------------

void BgLayer::on_dismissDesk() {
  // The overlay pointer doubles as the state: with no continue-ready overlay up, a dismissal
  // changes nothing here.
  if (!m_continueReadyLayer) return;
  removeContinueReadyUi();
  showMatchLoading();
}

// --- magic faces --------------------------------------------------------------------------------

const BgLayer::MagicFace* BgLayer::magicFace(int face) {
  // The range test comes before the index: face 3 reads entry 2, "mf_egg", while 0 or 6 gives
  // null, which the callers take as "no such face".
  return face >= 1 && face <= 5 ? &kFaces[static_cast<std::size_t>(face - 1)] : nullptr;
}

// The name serves as both folder and file, so face 4 gives "mf_beer/mf_beer.csb" under
// kMagicFaceFolder. An unknown face gives an empty string.
std::string BgLayer::magicFaceFile(int face) {
  const MagicFace* entry = magicFace(face);
  return entry ? fmt::format("{}{}/{}.csb", kMagicFaceFolder, entry->name, entry->name) : std::string();
}

// The order of the two seats does not matter: (4, 1) matches as (1, 4). A pair such as 1 and 3 is
// not short and takes the flight time from the table.
bool BgLayer::isShortPair(int a, int b) {
  auto pair = [a, b](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
  return pair(1, 4) || pair(2, 3);
}

// Picks the opening clip of face 1 from both seats. Sender 3 plays "Animation1" towards seat 2 but
// "Animation2" towards 1 or 4; sender 4 plays "Animation2" only towards seat 1.
const char* BgLayer::faceOneStart(int senderSeat, int receiverSeat) {
  switch (senderSeat) {
    case 2: return "Animation2";
    case 3: return receiverSeat == 2 ? "Animation1" : "Animation2";
    case 4: return receiverSeat == 1 ? "Animation2" : "Animation1";
    default: return "Animation1";
  }
}

// The receiver comes first and the sender last in the arguments; swapping them would send the face
// backwards.
void BgLayer::showMoFaBiaoQing(int receiverSeat, int face, int senderSeat) {
  if (!magicFace(face)) {
    Log::i(kTag, "a magic face without a picture; dropped", face);
    return;
  }
  PlayerNode* receiver = headNode(receiverSeat);
  PlayerNode* sender = headNode(senderSeat);
  // Before the hand's badges exist (or for a user at no seat) nothing flies.
  if (!receiver || !sender) return;
  // The positions are read once, here. A badge that moves during the flight does not change where
  // the face lands.
  showMFAnim(face, receiverSeat, receiver->getPosition(), senderSeat, sender->getPosition());
}

void BgLayer::showMFAnim(int face, int receiverSeat, engine::Vec2 receiver, int senderSeat, engine::Vec2 sender) {
  // Tested again before any sound, so an unknown face handed straight to this method stays silent.
  if (!magicFace(face)) return;
  if (face == 4) {
    const Player* player = m_store->getPlayer(senderSeat);
    // A sender with no player record counts as sex 0 and plays "magic_face_40"; sex 1 plays
    // "magic_face_41".
    const int sex = player ? player->getSex() : 0;
    // A sex other than 0 or 1 names no sound; the face still flies.
    if (sex == 0 || sex == 1) SoundManager::playEffect(fmt::format("magic_face_4{}", sex));
  } else {
    SoundManager::playEffect(fmt::format("magic_face_{}", face));
  }
  showMagicFace(face, receiverSeat, receiver, senderSeat, sender);
}

void BgLayer::showMagicFace(int face, int receiverSeat, engine::Vec2 receiver, int senderSeat, engine::Vec2 sender) {
  const MagicFace* entry = magicFace(face);
  // The clip is added to this layer's parent, so without a parent there is nowhere to show it.
  engine::Node* root = getParent();
  if (!entry || !root) return;
  const std::string file = magicFaceFile(face);
  // Face 1 has two opening clips, so its arrival clip is "Animation3"; the other faces open with
  // "Animation1" and arrive with "Animation2".
  const std::string start = face == 1 ? faceOneStart(senderSeat, receiverSeat) : "Animation1";
  const std::string end = face == 1 ? "Animation3" : "Animation2";
  auto armature = makeClip({file.c_str(), entry->name, start, fmt::format("{}{}/{}.png", kMagicFaceFolder, entry->name, entry->name)}, 0);
  const bool shortPair = isShortPair(senderSeat, receiverSeat);
  // A short pair ignores the table's flight: face 2 from seat 1 to seat 4 takes kShortFlight, from
  // seat 1 to seat 3 it takes 1.1.
  const double flight = shortPair ? kShortFlight : entry->otherFlight;
  // The move below is relative, so this offset also holds at the far end: "mf_beer" starts 50
  // above the sender and lands 50 above the receiver.
  armature->setPosition(sender.x, sender.y + entry->yOffset);
  if (face == 2) {
    // Mirrored when it flies the long way from any sender but the right seat.
    const bool mirrored = !shortPair && senderSeat != 2;
    armature->setScaleX(mirrored ? -kFaceTwoScale : kFaceTwoScale);
    armature->setScaleY(kFaceTwoScale);
  }
  armature->setCascadeOpacityEnabled(true);
  // Starts unseen, since the fade-in raises the opacity from here. It runs as an action of its
  // own, beside the move.
  armature->setOpacity(0);
  root->addChild(armature, kMagicFaceZ);
  armature->runAction(engine::FadeIn::create(kFaceFadeIn));
  engine::Armature* raw = armature.get();
  const double hold = entry->hold;
  // The arrival clip starts when the move ends, then the hold keeps it on screen before it is
  // removed. Face 1 on a long flight lasts 0.8 + 1.0 = 1.8 seconds; a hold shorter than the clip
  // would cut it off.
  armature->runAction(engine::Sequence::create(
      engine::MoveBy::create(flight, {receiver.x - sender.x, receiver.y - sender.y}),
      engine::CallFunc::create([raw, end] { raw->getAnimation()->play(end); }), engine::DelayTime::create(hold),
      engine::RemoveSelf::create()));
}

// --- marquee ------------------------------------------------------------------------------------

void BgLayer::on_showPaoMaDeng(const std::optional<std::string>& text) {
  if (!text) return;
  // Built on the first text and then kept, hidden between texts.
  if (!pan_notice) {
    pan_notice = engine::Sprite::create(kNoticeBanner);
    pan_notice->setName("notice_banner");
    const engine::Size banner = pan_notice->getContentSize();
    pan_notice->setPosition(kDefine().visibleWidth / 2, kDefine().visibleHeight - banner.height / 2);
    pan_notice->setScaleX(kNoticeWidth / kNoticeBannerWidth);
    // Must start hidden, because visibility is the busy flag below. A banner visible from the
    // start would queue the first text with no scroll running to take it out.
    pan_notice->setVisible(false);
    addChild(pan_notice, 0);
    lb_notice = engine::Label::createWithTTF("", kFont, kNoticeFontSize);
    lb_notice->setName("notice_text");
    lb_notice->setColor({255, 255, 255});
    lb_notice->setAnchorPoint({0, 0.5f});
    lb_notice->setPosition(kNoticeWidth, banner.height / 2);
    pan_notice->addChild(lb_notice);
  }
  // A visible banner means a text is still scrolling, so the new one waits its turn; texts come
  // out in the order they came in.
  if (pan_notice->isVisible()) {
    m_brocastContent.push_back(*text);
    return;
  }
  scrollNotice(*text);
}

void BgLayer::scrollNotice(const std::string& text) {
  pan_notice->setVisible(true);
  lb_notice->setString(text);
  // Read only after the new string is set, as both the distance and the duration depend on this
  // text's width.
  const float width = lb_notice->getContentSize().width;
  lb_notice->runAction(engine::Sequence::create(
      engine::MoveBy::create(scrollSeconds(width), {-(kNoticeWidth + width), 0}), engine::CallFunc::create([this] {
        // The move is relative, so the label must go back to its start; otherwise the next text
        // would begin where this one ended, off the left edge.
        lb_notice->setPosition(kNoticeWidth, pan_notice->getContentSize().height / 2);
        pan_notice->setVisible(false);
        if (m_brocastContent.empty()) return;
        // The next text starts in the same step, so the banner never blinks between texts.
        std::string next = std::move(m_brocastContent.front());
        // Taken off the queue before the next scroll starts, so no text is shown twice.
        m_brocastContent.pop_front();
        scrollNotice(next);
      })));
}

}  // namespace app::rizirave
