#include "app/games/rizirave/mediator/game/model/PlayerChat.h"

#include "app/games/common/wnd/RoomChatView.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/data/SeatTile.h"
#include "app/games/rizirave/mediator/game/sound/Sound.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/common/Log.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/util/Json.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace app::rizirave {
namespace {

constexpr const char* kTag = "PlayerChat";
constexpr int kKindFace = 1;
constexpr int kKindPhrase = 2;
constexpr float kWrapSlack = 4;


// The record's field as text for a log line ("" when absent).
std::string fieldText(const engine::Json& record, const char* key) {
  return record.is_object() && record.contains(key) ? engine::encodeJson(record[key]) : std::string();
}

// Bytes of the character that starts with `lead`, as widthSingle walks.
std::size_t stepOf(unsigned char lead) {
  if (lead >= 192 && lead <= 223) return 2;
  if (lead >= 224 && lead <= 239) return 3;
  if (lead >= 240 && lead <= 247) return 4;
  return 1;
}

struct SeatPoints {
  engine::Vec2 face;      // the face bubble's centre (seat 3: its y is H minus the face height)
  engine::Vec2 text;      // the text bubble's corner (seat 3: its y is H - 70 minus the label height)
  engine::Vec2 speaking;  // the voice indicator's lower-left corner
  engine::Vec2 icon;      // the icon's centre inside the indicator
  bool mirrored;          // bubbles mirrored (seats 2 and 3); the icon is mirrored on the others
};

SeatPoints pointsOf(int seat) {
  const float W = kDefine().visibleWidth;
  const float H = kDefine().visibleHeight;
  switch (seat) {
    case 1: return {{160, 330}, {100, 265}, {130, 208}, {36, 40}, false};
    case 2: return {{W - 150, H / 2 + 180}, {W - 95, H / 2 + 130}, {W - 296, H / 2 + 76}, {124, 40}, true};
    case 3: return {{W - 370, H}, {W - 315, H - 70}, {W - 482, H - 118}, {124, 40}, true};
    default: return {{150, H / 2 + 180}, {80, H / 2 + 130}, {130, H / 2 + 76}, {36, 40}, false};
  }
}

// Removes the bubble 2 s after it was made.
void expire(engine::Node& bubble) {
  bubble.runAction(engine::Sequence::create(engine::DelayTime::create(PlayerChat::kBubbleSeconds),
                                            engine::RemoveSelf::create()));
}

// Content centred across the bubble, its centre 30 + its height / 2 above the lower edge; in a
// mirrored bubble the content is mirrored back so it reads normally.
void putInBubble(engine::Scale9Sprite& bubble, const engine::NodePtr& content, const engine::Size& size, bool mirrored) {
  const engine::Size box = bubble.getContentSize();
  content->setAnchorPoint({0.5f, 0.5f});
  content->setPosition(box.width / 2, 30 + size.height / 2);
  if (mirrored) content->setScaleX(-content->getScaleX());
  bubble.addChild(content);
}

}  // namespace

std::shared_ptr<PlayerChat> PlayerChat::create(const MjProxy& store) {
  auto chat = std::make_shared<PlayerChat>(store);
  chat->setName("player_chat");
  return chat;
}

int PlayerChat::widthSingle(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); i += stepOf(static_cast<unsigned char>(text[i]))) ++count;
  return count;
}

std::string PlayerChat::cleanText(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) clean.push_back(c);
  }
  // Cut by the same walk that sizes the bubble, so a character is never split.
  std::size_t end = 0;
  for (int n = 0; n < kMaxTextCharacters && end < clean.size(); ++n) {
    end += stepOf(static_cast<unsigned char>(clean[end]));
  }
  clean.resize(std::min(end, clean.size()));
  return clean;
}

void PlayerChat::showDefaultChat(const engine::Json& record, int seat) {
  if (!isSeat(seat)) {
    Log::i(kTag, "default chat: no such seat", seat);
    return;
  }
  const int kind = engine::jsonInt(record, "ty", 0);
  const int number = engine::jsonInt(record, "emI", 0);
  if (kind == kKindFace) {
    if (number < 1 || number > RoomChatView::kFaceCount) {
      Log::i(kTag, "default chat: no such face", fieldText(record, "emI"));
      return;
    }
    showFace(number, seat);
    return;
  }
  if (kind != kKindPhrase) {
    Log::i(kTag, "default chat: kind not shown", kind);
    return;
  }
  if (number < 1 || number > kPhraseCount) {
    Log::i(kTag, "default chat: no such phrase", fieldText(record, "emI"));
    return;
  }
  const Player* sender = m_store->getPlayer(seat);
  if (!sender) {
    Log::i(kTag, "default chat: nobody at seat", seat);
    return;
  }
  Sound::effect_yongyu(sender->getSex(), number);
  const std::vector<std::string> phrases = m_phrases ? m_phrases(sender->getSex()) : std::vector<std::string>{};
  if (static_cast<std::size_t>(number) > phrases.size()) {
    Log::i(kTag, "default chat: no text for phrase", number);
    return;
  }
  showTextBubble(cleanText(phrases[static_cast<std::size_t>(number - 1)]), seat);
}

void PlayerChat::showChat(const engine::Json& record, int seat) {
  if (!isSeat(seat)) {
    Log::i(kTag, "chat: no such seat", seat);
    return;
  }
  if (!record.is_object() || !record.contains("co") || !record["co"].is_string()) {
    Log::i(kTag, "chat: no text", fieldText(record, "co"));
    return;
  }
  showTextBubble(cleanText(record["co"].get_ref<const std::string&>()), seat);
}

std::shared_ptr<engine::Scale9Sprite> PlayerChat::showTextBubble(std::string_view text, int seat) {
  if (!isSeat(seat)) return nullptr;
  const int n = widthSingle(text);
  const engine::Size box = n < 15 ? engine::Size{static_cast<float>(n) * 20, 40}
                                  : engine::Size{300, 30 * static_cast<float>((n + 14) / 15)};
  const SeatPoints points = pointsOf(seat);

  auto bubble = engine::Scale9Sprite::create(kBubbleImage, {51, 42, 1, 1});
  bubble->setName(fmt::format("chat_bubble_{}", seat));
  bubble->setPreferredSize({std::max(box.width, 102.0f) + 30, box.height + 45});
  bubble->setAnchorPoint({0, 0});
  engine::Vec2 corner = points.text;
  if (seat == 3) corner.y -= box.height;
  bubble->setPosition(corner);
  if (points.mirrored) bubble->setScaleX(-1);
  if (n > 0) {
    // The box holds 20 px a character, and a font may measure a line of n characters a pixel
    // or two wider: the label wraps within a little more, so such a line stays one line.
    auto holder = engine::Node::create();
    holder->setName("chat_text_box");
    holder->setContentSize(box);
    auto label = engine::Label::createWithTTF(std::string(text), kFont, 20, {box.width + kWrapSlack, box.height},
                                              engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    label->setName("chat_text");
    label->setTextColor({0, 0, 0, 255});
    label->setAnchorPoint({0, 1});
    label->setPosition(0, box.height);
    holder->addChild(label);
    putInBubble(*bubble, holder, box, points.mirrored);
  }
  expire(*bubble);
  addChild(bubble);
  return bubble;
}

void PlayerChat::showFace(int face, int seat) {
  const std::string path = RoomChatView::facePicture(face);
  if (!engine::FileUtils::getInstance().isFileExist(path)) {
    Log::i(kTag, "default chat: no picture", path);
    return;
  }
  auto picture = engine::Sprite::create(path);
  picture->setName("chat_face");
  // A face taller than the bubble's body is shown smaller, so it sits inside the bubble.
  const engine::Size full = picture->getContentSize();
  if (full.height > kFaceMaxHeight) picture->setScale(kFaceMaxHeight / full.height);
  const engine::Size size{full.width * picture->getScaleY(), full.height * picture->getScaleY()};
  const SeatPoints points = pointsOf(seat);

  auto bubble = engine::Scale9Sprite::create(kBubbleImage);
  bubble->setName(fmt::format("chat_bubble_{}", seat));
  bubble->setPreferredSize({std::max(size.width, 102.0f), std::max(size.height, 91.0f) + 20});
  engine::Vec2 centre = points.face;
  if (seat == 3) centre.y -= size.height;
  bubble->setPosition(centre);
  if (points.mirrored) bubble->setScaleX(-1);
  putInBubble(*bubble, picture, size, points.mirrored);
  expire(*bubble);
  addChild(bubble);
}

void PlayerChat::showSpeaking(int seat) {
  if (!isSeat(seat)) {
    Log::i(kTag, "speaking: no such seat", seat);
    return;
  }
  if (speakingBgs.contains(seat)) return;
  const SeatPoints points = pointsOf(seat);
  auto indicator = engine::Scale9Sprite::create(kSpeakingImage, {42, 40, 1, 1});
  indicator->setName(fmt::format("speaking_{}", seat));
  indicator->setPreferredSize({160, 80});
  indicator->setAnchorPoint({0, 0});
  indicator->setPosition(points.speaking);
  auto icon = engine::Sprite::create(kSpeakingIcon);
  icon->setName("speaking_icon");
  icon->setPosition(points.icon);
  if (!points.mirrored) icon->setScaleX(-1);  // the icon's waves point left; the left seats face right
  indicator->addChild(icon);
  addChild(indicator);
  speakingBgs[seat] = indicator;
}

void PlayerChat::hideSpeaking(int seat) {
  auto found = speakingBgs.find(seat);
  if (found == speakingBgs.end()) return;
  found->second->removeFromParent();
  speakingBgs.erase(found);
}

}  // namespace app::rizirave
