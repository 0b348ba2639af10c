// The background layer's status bar: battery, time, network kind and signal, room number.
#include "app/common/NativeCall.h"
#include "app/common/Singletons.h"
#include "app/games/rizirave/mediator/game/BgLayer.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/util/Json.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace app::rizirave {

namespace {

constexpr const char* kFolder = "games/common/mj/common/";
constexpr engine::Color4B kRoomColor{187, 238, 168, 255};
constexpr engine::Size kPanelSize{200, 44};

// Returns a reference to one stored value, so that setWallClock can replace it and refreshTime
// sees the change at its next tick.
BgLayer::WallClock& wallClock() {
  static ProcessValue<BgLayer::WallClock> clock;
  return clock.get();
}

std::optional<std::tm> localNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the local struct and not the C library's shared buffer. If either call fails
  // the result is empty, and the label shows a blank.
  if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr) return std::nullopt;
  return local;
}

engine::SpritePtr picture(const std::string& file, const std::string& name) {
  auto sprite = engine::Sprite::create(kFolder + file);
  sprite->setName(name);
  return sprite;
}

}  // namespace

// An empty function brings back the system time, because refreshTime tests the clock before
// calling it.
void BgLayer::setWallClock(WallClock clock) { wallClock() = std::move(clock); }

// Order matters here: each update starts only after the nodes it changes exist, because the reply
// handlers use pro_bat, _signal and _xinhao_bg without a null check.
void BgLayer::showBattery() {
  const float h = kDefine().visibleHeight;
  auto panel = engine::Scale9Sprite::create(kStatusPanel);
  panel->setName("status_panel");
  panel->setPreferredSize(kPanelSize);
  panel->setPosition(110, h - 30);
  addChild(panel);
  const float middle = kPanelSize.height / 2;

  auto outline = picture("bat_bg.png", "status_battery");
  outline->setAnchorPoint({0, 0.5f});
  outline->setPosition(70, middle);
  panel->addChild(outline);
  pro_bat = engine::ProgressTimer::create(engine::Sprite::create(std::string(kFolder) + "bat_pro.png"));
  pro_bat->setName("status_battery_level");
  pro_bat->setType(engine::ProgressTimer::Type::BAR);
  // With the midpoint at the left edge and change along x only, the bar fills from left to right;
  // at 50 its left half shows.
  pro_bat->setMidpoint({0, 0.5f});
  pro_bat->setBarChangeRate({1, 0});
  pro_bat->setAnchorPoint({0, 0.5f});
  pro_bat->setPosition(4, outline->getContentSize().height / 2);
  // A starting value that stands until the first usable battery reply.
  pro_bat->setPercentage(80);
  outline->addChild(pro_bat);
  updateBattery();

  // Forgets the text of an earlier label. Otherwise a rebuilt bar could find the same minute
  // stored, skip the write and leave the new label blank until the minute changes.
  m_timeText = {};
  m_timeLabel = engine::Label::createWithTTF(" ", kFont, kLabelSize);
  m_timeLabel->setName("status_time");
  m_timeLabel->setTextColor({255, 255, 255, 255});
  m_timeLabel->setPosition(160, middle);
  panel->addChild(m_timeLabel);
  refreshTime();
  m_timeLabel->schedule([this] { refreshTime(); }, 1.0, "time_refresh");

  auto caption = engine::Label::createWithTTF(kRoomCaption, kFont, kLabelSize);
  caption->setName("room_caption");
  caption->setTextColor(kRoomColor);
  caption->setPosition(70, h - 70);
  addChild(caption);
  auto number = engine::Label::createWithTTF(std::to_string(m_store->getRoomId()), kFont, kLabelSize);
  number->setName("room_number");
  number->setTextColor(kRoomColor);
  number->setPosition(70, h - 95);
  addChild(number);

  _signal = picture("wifi.png", "wifi");
  _signal->setPosition(25, middle);
  _signal->setVisible(false);
  panel->addChild(_signal);
  for (std::size_t i = 0; i < _isSignal.size(); ++i) {
    auto bar = picture(fmt::format("wifi_{}.png", i + 1), fmt::format("wifi_{}", i + 1));
    // The Wi-Fi bars share one centre line and stack upwards, at heights 3, 9, 15 and so on.
    bar->setPosition(_signal->getContentSize().width / 2, static_cast<float>(i) * 6 + 3);
    _signal->addChild(bar);
    _isSignal[i] = bar;
  }

  _xinhao_bg = picture("xinhao_bg.png", "xinhao");
  _xinhao_bg->setPosition(30, middle);
  panel->addChild(_xinhao_bg);
  for (std::size_t i = 0; i < _xinhao.size(); ++i) {
    auto bar = picture(fmt::format("xinhao_{}.png", i + 1), fmt::format("xinhao_{}", i + 1));
    const engine::Size size = bar->getContentSize();
    // The mobile bars stand side by side, 13 apart, each raised by half its height so that their
    // feet share one line.
    bar->setPosition(static_cast<float>(i) * 13 + size.width / 2, size.height / 2);
    _xinhao_bg->addChild(bar);
    _xinhao[i] = bar;
  }
  updateSignal();
}

void BgLayer::refreshTime() {
  if (!m_timeLabel) return;
  const WallClock& clock = wallClock();
  const std::optional<std::tm> now = clock ? clock() : localNow();
  // Zero-filled because the whole array is compared below: "09:05" and its terminator take six of
  // the eight bytes, and the last two must match as well.
  std::array<char, 8> text{};
  if (now) {
    std::snprintf(text.data(), text.size(), "%02d:%02d", now->tm_hour, now->tm_min);
  } else {
    // A space, not an empty text, so it differs from the cleared m_timeText and does get written.
    text[0] = ' ';
  }
  // Rewritten only when the minute changed, so the label is not rendered again each second.
  if (text == m_timeText) return;
  m_timeText = text;
  m_timeLabel->setString(text.data());
}

// The reply is bound to a shared pointer to this layer, so the layer must already be owned by one
// when this runs.
void BgLayer::updateBattery() {
  NativeCall::getInstance().callNative(engine::Json{{"cmd", NativeCall::CMD_GETBATTERY}},
                                       std::static_pointer_cast<BgLayer>(shared_from_this()),
                                       &BgLayer::onUpdateBattery);
}

void BgLayer::onUpdateBattery(const engine::Json& reply) {
  // The lookup is made only on an object; any other reply takes the end iterator and leaves the
  // bar as it was.
  const auto level = reply.is_object() ? reply.find("baPro") : reply.end();
  if (reply.is_object() && level != reply.end() && level->is_number()) {
    // Out-of-range levels are pulled in: 130 shows as 100 and -1 as 0.
    const float percent = std::clamp(level->get<float>(), 0.0f, 100.0f);
    scheduleOnce([this, percent] { pro_bat->setPercentage(percent); }, kAnswerDelay, "battery_level");
  }
  // Armed for every reply, usable or not, so one bad answer does not end the polling.
  scheduleOnce([this] { updateBattery(); }, kQueryInterval, "battery_query");
}

void BgLayer::updateSignal() {
  NativeCall::getInstance().callNative(engine::Json{{"cmd", NativeCall::CMD_WECHAT_SIGNAL}},
                                       std::static_pointer_cast<BgLayer>(shared_from_this()),
                                       &BgLayer::onUpdateSignal);
}

void BgLayer::onUpdateSignal(const engine::Json& reply) {
  // Comes before the reply is looked at, so polling goes on whatever it holds.
  scheduleOnce([this] { updateSignal(); }, kQueryInterval, "signal_query");
  // Only the exact text "Wi-Fi" counts; a missing type or any other value shows the mobile icon.
  const bool wifi = reply.is_object() && reply.contains("type") && reply["type"].is_string() &&
                    reply["type"].get<std::string>() == "Wi-Fi";
  // Bars only for a whole level of 1 to 4; any other level shows the icon without bars.
  int level = 0;
  if (reply.is_object() && reply.contains("rssi") && reply["rssi"].is_number_integer()) {
    // Read at 64 bits and range-checked before narrowing. Cut to 32 bits first, 4294967298 would
    // pass for level 2.
    const auto rssi = reply["rssi"].get<std::int64_t>();
    if (rssi >= 1 && rssi <= 4) level = static_cast<int>(rssi);
  }
  // The callback runs after this method has returned, so it takes the two plain values and not the
  // reply, which is only a reference.
  scheduleOnce(
      [this, wifi, level] {
        if (!wifi) {
          // The mobile icon always shows its four bars; the Wi-Fi bars are left as they were.
          _signal->setVisible(false);
          _xinhao_bg->setVisible(true);
          return;
        }
        _signal->setVisible(true);
        _xinhao_bg->setVisible(false);
        // Bar i is lit while i is below the level: level 2 shows wifi_1 and wifi_2, level 0 none.
        for (std::size_t i = 0; i < _isSignal.size(); ++i) _isSignal[i]->setVisible(static_cast<int>(i) < level);
      },
      kAnswerDelay, "signal_level");
}

}  // namespace app::rizirave
