/*
 * Fills a player's card from the JSON given to the constructor and passes a tapped prop on to the
 * delegate. fieldText and fieldCount first bring each field, sent as number or text, into one
 * form. onInit binds the widgets and fills them, then either hides the prop area or has fillProps
 * build it. onShow starts the short pause that onClickProp checks. The delegate is looked up at
 * the tap, so it can be set after the card is built.
 */
#include "app/games/common/wnd/RoomPlayerInfoView.h"

#include <fmt/format.h>

#include "app/common/Log.h"
#include "app/hall/common/SoundManager.h"
#include "app/hall/common/Toast.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/data/ServerInfo.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/network/HttpManager.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/files/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/util/Json.h"

namespace app {

using engine::Json;
using engine::ui::Widget;

namespace {

constexpr const char* kTag = "RoomPlayerInfoView";
constexpr std::size_t kMaxHeadNumberChars = 3;

// A field as text: a text as it stands, a whole number in digits, another number as JSON
// writes it; "" for anything else.
std::string fieldText(const Json& data, const char* key) {
  if (!data.is_object() || !data.contains(key)) return {};
  const Json& value = data.at(key);
  // Texts are taken before any number conversion, so leading zeros survive: "007" stays "007".
  if (value.is_string()) return value.get<std::string>();
  if (auto whole = engine::jsonAsInt64(value)) return std::to_string(*whole);
  if (value.is_number()) return value.dump();
  return {};
}

// Refuses the empty text and any sign. The plain range comparison also copes with the bytes of
// non-ASCII text, which may be negative as char and must not go to isdigit as they are.
bool allDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A count field: a whole number, or a text of digits; 0 otherwise.
std::int64_t fieldCount(const Json& data, const char* key) {
  const std::string text = fieldText(data, key);
  if (text.empty()) return 0;
  // One leading minus is allowed: "-5" gives -5, while "-" leaves an empty rest and gives 0. A
  // fraction such as 12.5 becomes the text "12.5", fails on the point and gives 0 as well.
  if (text[0] == '-' ? allDigits(text.substr(1)) : allDigits(text)) {
    try {
      // The text is known to be digits here, so what stoll can still throw is out_of_range, for a
      // number too long for 64 bits; it then counts as 0.
      return std::stoll(text);
    } catch (...) {
      return 0;
    }
  }
  return 0;
}

}  // namespace

std::string RoomPlayerInfoView::propPicture(int number) {
  return "hall/gameCommon/playerInfo/prop_" + std::to_string(number) + ".png";
}

std::string RoomPlayerInfoView::sexPicture(int sex) {
  return sex == 0 ? "hall/gameCommon/playerInfo/sex_1.png" : "hall/gameCommon/playerInfo/sex_2.png";
}

std::pair<std::string, std::string> RoomPlayerInfoView::winRateTexts(std::int64_t won, std::int64_t played) {
  if (played <= 0) return {kNoGames, kNoGames};
  const std::string games = fmt::format("{}/{}局", won, played);
  // Hundredths of a percent, rounded down, in integers: no float makes 1/3 read 33.32%.
  const std::int64_t scaled = won * 10000;
  std::int64_t hundredths = scaled / played;
  // Integer division cuts toward zero, so a negative quotient with a remainder must go one lower
  // to be rounded down. For -1 won of 3, -10000 / 3 gives -3333, which becomes -3334 and reads
  // "-33.34%".
  if (scaled % played != 0 && scaled < 0) --hundredths;
  const bool negative = hundredths < 0;
  const std::int64_t magnitude = negative ? -hundredths : hundredths;
  std::string rate = std::to_string(magnitude / 100);
  if (const std::int64_t cents = magnitude % 100; cents != 0) {
    // Drops a trailing zero but keeps a leading one. 1 of 8 is 1250 hundredths, cents 50, "12.5%";
    // 1 of 2000 is 5 hundredths, cents 5, "0.05%"; 1 of 2 has no cents and reads "50%".
    rate += cents % 10 == 0 ? fmt::format(".{}", cents / 10) : fmt::format(".{:02}", cents);
  }
  return {games, (negative ? "-" : "") + rate + "%"};
}

RoomPlayerInfoView::RoomPlayerInfoView(const Json& data) : UIWndBase(kLayout, &data) {}

void RoomPlayerInfoView::onInit() {
  const Json& data = getData();
  m_userId = fieldCount(data, "plI");
  m_root = bindWidget<Widget>("root");
  m_btnClose = bindWidget<engine::ui::Button>("btn_close");
  auto click = [this](Widget* sender, Widget::TouchEventType type) { onClickButton(sender, type); };
  for (Widget* w : {m_root, m_btnClose}) {
    if (!w) continue;
    w->setTouchEnabled(true);
    w->addTouchEventListener(click);
  }

  showHead();
  if (auto* name = bindWidget<engine::ui::Text>("lb_name")) name->setString(fieldText(data, "plN"));
  // The id is shown from its text form, not from m_userId, so an id that is no number still
  // appears as it was sent.
  if (auto* id = bindWidget<engine::ui::Text>("lb_id")) id->setString("ID:" + fieldText(data, "plI"));
  // A missing or unreadable sex counts as 0 and therefore shows sex_1.png.
  if (auto* sex = bindWidget<engine::ui::ImageView>("img_sex")) sex->loadTexture(sexPicture(static_cast<int>(fieldCount(data, "se"))));
  if (auto* money = bindWidget<engine::ui::Text>("lb_money")) money->setString(fieldText(data, "fo"));
  if (auto* power = bindWidget<engine::ui::Text>("lab_power")) power->setString(fieldText(data, "le"));
  const auto [games, rate] = winRateTexts(fieldCount(data, "wi"), fieldCount(data, "to"));
  if (auto* win = bindWidget<engine::ui::Text>("lab_win")) win->setString(games);
  if (auto* percent = bindWidget<engine::ui::Text>("lab_0_1")) percent->setString(rate);

  auto* tips = bindWidget<Widget>("lb_tips");
  auto* panProp = bindWidget<Widget>("pan_prop");
  auto* line1 = bindWidget<Widget>("img_line1");
  auto* line2 = bindWidget<Widget>("img_line2");
  // Returning before fillProps leaves m_propButtons empty, which is why getPropButton answers null
  // for every number on the own card.
  if (m_userId == kUserInfo().getUserId()) {
    for (Widget* w : {tips, panProp, line1, line2}) {
      if (w) w->setVisible(false);
    }
    return;
  }
  fillProps();
}

void RoomPlayerInfoView::showHead() {
  auto* image = bindWidget<engine::ui::ImageView>("img_head");
  if (!image) return;
  const std::string value = fieldText(getData(), "heU");
  auto& files = engine::FileUtils::getInstance();
  // Length alone decides between file name and head number, so "1234" is treated as a file name
  // although it is all digits.
  if (value.size() > kMaxHeadNumberChars) {
    // The value serves both as a local file name and as the tail of the download address, so it is
    // checked before either use.
    if (engine::checkBareName(value) != engine::PathError::None) {
      Log::i(kTag, "head value is no file name; the layout's head stays");
      return;
    }
    if (files.isFileExist(value)) {
      image->loadTexture(value);
      return;
    }
    // Shown when the download is announced.
    addNetImg(value, std::static_pointer_cast<engine::ui::ImageView>(image->shared_from_this()));
    // Requested after addNetImg has registered the picture, so that even an announcement arriving
    // at once finds it waiting.
    HttpManager::getNetworkImage(kServerInfo().getHeadUrl() + value, value);
    return;
  }
  // An empty value, as from a missing field, ends here too, because allDigits refuses it.
  if (!allDigits(value)) {
    Log::i(kTag, "head value is no head number; the layout's head stays");
    return;
  }
  // Zeros alone, "0" to "000", become "1". Other numbers keep their leading zeros, so "012" looks
  // for default_head_012.png.
  const std::string number = value.find_first_not_of('0') == std::string::npos ? "1" : value;
  const std::string file = "hall/Common/default_head_" + number + ".png";
  if (files.isFileExist(file)) image->loadTexture(file);
}

void RoomPlayerInfoView::fillProps() {
  // Sized before anything can fail, so each prop number has a slot at number - 1; a slot stays
  // null when the layout or its button is missing.
  m_propButtons.assign(kPropCount, nullptr);
  auto* list = bindWidget<engine::ui::ListView>("lis_prop");
  if (!list) return;
  list->removeAllItems();
  // The row layout is loaded once and cloned for each prop, so the loaded root itself never enters
  // the list.
  engine::ui::LayoutLoad loaded = engine::ui::LayoutLoader::load(kPropLayout);
  if (!loaded) {
    Log::i(kTag, "no prop layout", loaded.reason);
    return;
  }
  for (int number = 1; number <= kPropCount; ++number) {
    auto item = std::dynamic_pointer_cast<Widget>(loaded.root->clone());
    if (!item) return;
    list->pushBackCustomItem(item);
    auto* button = bindWidgetIn<engine::ui::Button>(item.get(), "btn_prop");
    if (auto* picture = bindWidgetIn<engine::ui::ImageView>(item.get(), "img")) picture->loadTexture(propPicture(number));
    if (!button) continue;
    // The tag carries the prop number to onClickProp, which reads it back from the tapped widget
    // and sends it.
    button->setTag(number);
    button->addTouchEventListener([this](Widget* sender, Widget::TouchEventType type) { onClickProp(sender, type); });
    m_propButtons[static_cast<std::size_t>(number) - 1] = button;
  }
  list->refreshView();
}

void RoomPlayerInfoView::onShow() {
  m_isPause = true;
  // Without a widget there is nothing to run the delay on, and m_isPause stays true.
  if (!m_pWidget) return;
  m_pWidget->runAction(engine::Sequence::create(
      engine::DelayTime::create(kPropPause),
      engine::CallFunc::create(whileOpen(std::function<void()>([this] { m_isPause = false; })))));
}

// Tests against the vector's real size, not kPropCount, because the vector is empty until
// fillProps has run.
Widget* RoomPlayerInfoView::getPropButton(int number) const {
  if (number < 1 || static_cast<std::size_t>(number) > m_propButtons.size()) return nullptr;
  return m_propButtons[static_cast<std::size_t>(number) - 1];
}

void RoomPlayerInfoView::closeSelf() { UIManager::getInstance().popWnd(*this); }

void RoomPlayerInfoView::onClickButton(Widget* sender, Widget::TouchEventType type) {
  if (type != Widget::TouchEventType::ENDED || !isOpen()) return;
  SoundManager::playEffect("btn");
  if (sender == m_root || sender == m_btnClose) closeSelf();
}

void RoomPlayerInfoView::onClickProp(Widget* sender, Widget::TouchEventType type) {
  if (type != Widget::TouchEventType::ENDED || !isOpen() || !sender || m_isPause) return;
  SoundManager::playEffect("btn");
  if (kUserInfo().getBagMoney() <= 0) {
    Toast::getInstance().show(kNoBeansText);
    return;
  }
  auto* target = dynamic_cast<RoomPlayerInfoTarget*>(getDelegate());
  const int prop = sender->getTag();
  const std::int64_t userId = m_userId;
  // The delegate may close this window from inside sendMagicFace. The reference keeps the object
  // alive so that closeSelf below still has a valid window to work on.
  auto keep = shared_from_this();
  if (target) {
    target->sendMagicFace(userId, prop);
  } else {
    Log::i(kTag, "the delegate throws no props");
  }
  closeSelf();
}

}  // namespace app
