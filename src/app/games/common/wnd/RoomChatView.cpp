/*
 * Shows the table's chat window: a text field, a list of quick phrases and a grid of faces. onInit
 * binds the widgets and fills both lists, reusing rows the layout already holds and adding the
 * rest from row layouts. Each phrase strip and face button carries its 1-based number as its tag,
 * which the tap handlers send to the delegate as the choice. A choice or a sent text closes the
 * window, and onClose then tells the native side to close its edit box.
 */
#include "app/games/common/wnd/RoomChatView.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/common/DevicePlatform.h"
#include "app/common/NativeCall.h"
#include "app/common/Log.h"
#include "app/hall/common/SoundManager.h"
#include "app/hall/common/Toast.h"
#include "app/hall/common/UIManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace app {

using engine::ui::Widget;

namespace {

// A fresh copy of a row layout's root, or null (logged) when the layout cannot be loaded.
engine::ui::WidgetPtr loadRow(const char* layout) {
  engine::ui::LayoutLoad loaded = engine::ui::LayoutLoader::load(layout);
  if (!loaded) Log::i("RoomChatView", "no row layout", layout, loaded.reason);
  return loaded.root;
}

// A phrase longer than its strip shrinks its font until it fits between the strip's edges, with
// the same margin on the right as the layout gives it on the left.
void fitPhrase(engine::ui::Text& label, const engine::ui::Widget& strip) {
  // With a strip from 0 to 300 and the label at 20, room is 300 - 20 - 20 = 260. A text 400 wide
  // at size 24 goes to floor(24 * 260 / 400) = 15 and is measured again. The label's x is taken as
  // its left edge, and both boxes must be in the same parent's coordinates.
  const engine::Rect box = strip.getBoundingBox();
  const float left = label.getPosition().x;
  const float room = box.getMaxX() - (left - box.getMinX()) - left;
  // Without positive room no size could fit, so the font is left alone.
  if (room <= 0) return;
  float size = label.getFontSize();
  // Measured anew each time because text width need not shrink exactly with the font size.
  for (float width = label.getAutoRenderSize().width; width > room && size > 1;
       width = label.getAutoRenderSize().width) {
    const float smaller = std::floor(size * room / width);
    // If rounding down gives no smaller size, one is taken off instead, so each pass makes
    // progress; the floor of 1 ends the loop even when the text still does not fit.
    size = std::max(1.0f, smaller < size ? smaller : size - 1);
    label.setFontSize(size);
  }
}

}  // namespace

std::string RoomChatView::facePicture(int number) {
  return "hall/gameCommon/face/face_" + std::to_string(number) + ".png";
}

RoomChatView::RoomChatView(std::vector<std::string> phrases) : UIWndBase(kLayout), m_phrases(std::move(phrases)) {}

void RoomChatView::onInit() {
  m_root = bindWidget<Widget>("root");
  m_btnSend = bindWidget<engine::ui::Button>("btn_send");
  auto* panEdit = bindWidget<Widget>("pan_edit");
  m_lisTxt = bindWidget<engine::ui::ListView>("lis_txt");
  m_lisFace = bindWidget<engine::ui::ListView>("lis_face");
  // The casts give the list a single element type. Widgets the layout lacks are null and skipped.
  for (Widget* shown : {panEdit, static_cast<Widget*>(m_lisTxt), static_cast<Widget*>(m_lisFace)}) {
    if (shown) shown->setVisible(true);
  }
  auto click = [this](Widget* sender, Widget::TouchEventType type) { onClickButton(sender, type); };
  if (m_root) {
    m_root->setTouchEnabled(true);
    m_root->addTouchEventListener(click);
  }
  if (m_btnSend) m_btnSend->addTouchEventListener(click);

  // At most one of m_textField and m_editBox gets set, depending on the platform; getTypedText
  // relies on this to pick its source.
  if (devicePlatform() == DevicePlatform::IOS) {
    m_textField = bindWidget<engine::ui::TextField>("tf_chat");
  } else {
    m_editBox = dynamic_cast<engine::ui::EditBox*>(getWidget(nullptr, "tf_chat"));
    if (!m_editBox) bindWidget<engine::ui::TextField>("tf_chat");  // reports the missing field
  }

  buildPhrases();
  buildFaces();
}

void RoomChatView::buildPhrases() {
  // The strips are raw pointers into the list's rows, so they are dropped before the rows are gone
  // through again.
  m_phraseRows.clear();
  if (!m_lisTxt) return;
  engine::ui::WidgetPtr rowTemplate;
  for (std::size_t i = 0; i < m_phrases.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    Widget* row = m_lisTxt->getItem(static_cast<std::ptrdiff_t>(i));
    if (!row) {
      // Loaded only when the list has fewer rows than phrases, then cloned for each further row.
      // If it cannot be loaded, the phrases placed so far stay usable.
      if (!rowTemplate) rowTemplate = loadRow(kPhraseRowLayout);
      if (!rowTemplate) break;
      auto copy = std::dynamic_pointer_cast<Widget>(rowTemplate->clone());
      if (!copy) break;
      m_lisTxt->pushBackCustomItem(copy);
      row = copy.get();
    }
    // The driver names a phrase by its row ("phrase_3/img_bg").
    row->setName("phrase_" + std::to_string(number));
    auto* label = engine::ui::findWidget<engine::ui::Text>(row, "lb_txt");
    if (label) label->setString(m_phrases[i]);
    auto* bg = engine::ui::findWidget<engine::ui::ImageView>(row, "img_bg");
    // The fit compares positions directly, which only makes sense when label and strip share a
    // parent.
    if (label && bg && label->getParent() == bg->getParent()) fitPhrase(*label, *bg);
    if (!bg) {
      // A row without a strip still takes a place, so that phrase n stays at index n - 1 for
      // getPhraseRow.
      m_phraseRows.push_back(nullptr);
      continue;
    }
    // Odd rows drop the strip, so the list reads in bands.
    if (number % 2 == 1) bg->loadTexture(kOddRowBackground);
    // The tag is how onClickChatText learns which phrase was tapped.
    bg->setTag(number);
    bg->setTouchEnabled(true);
    bg->addTouchEventListener([this](Widget* sender, Widget::TouchEventType type) { onClickChatText(sender, type); });
    m_phraseRows.push_back(bg);
  }
  m_lisTxt->refreshView();
}

void RoomChatView::buildFaces() {
  // All places start as null, so a face that cannot be built reads as missing and does not shift
  // the others.
  m_faceButtons.assign(kFaceCount, nullptr);
  if (!m_lisFace) return;
  engine::ui::WidgetPtr cellTemplate;
  for (int i = 0; i < kFaceCount; ++i) {
    const int number = i + 1;
    // Faces run left to right, then down: index 0 is row 0, column 0, and index kFacesPerRow is
    // row 1, column 0.
    const int rowIndex = i / kFacesPerRow;
    const int column = i % kFacesPerRow;
    Widget* row = m_lisFace->getItem(rowIndex);
    if (!row) {
      engine::ui::WidgetPtr fresh = loadRow(kFaceRowLayout);
      if (!fresh) return;
      // The row is sized to a full line of cells, since the cells are placed by hand at multiples
      // of kFaceCell.
      fresh->setContentSize(engine::Size{kFaceCell * kFacesPerRow, kFaceCell});
      m_lisFace->pushBackCustomItem(fresh);
      row = fresh.get();
    }
    // A cell is found by its column as tag, so cells already in the row are reused; new ones get
    // the same tag below.
    Widget* cell = dynamic_cast<Widget*>(row->getChildByTag(column));
    if (!cell) {
      if (!cellTemplate) cellTemplate = loadRow(kFaceCellLayout);
      if (!cellTemplate) return;
      auto copy = std::dynamic_pointer_cast<Widget>(cellTemplate->clone());
      if (!copy) return;
      copy->setPosition(static_cast<float>(column) * kFaceCell, 0);
      copy->setTag(column);
      row->addChild(copy);
      cell = copy.get();
    }
    auto* button = engine::ui::findWidget<engine::ui::Button>(cell, "btn_face");
    if (!button) continue;
    button->setTag(number);
    button->loadTextureNormal(facePicture(number));
    button->addTouchEventListener([this](Widget* sender, Widget::TouchEventType type) { onClickChatFace(sender, type); });
    m_faceButtons[static_cast<std::size_t>(i)] = button;
  }
  m_lisFace->refreshView();
}

RoomChatTarget* RoomChatView::target() const { return dynamic_cast<RoomChatTarget*>(getDelegate()); }

void RoomChatView::closeSelf() { UIManager::getInstance().popWnd(*this); }

// With neither field bound the result is empty, so a tap on send shows the toast and sends
// nothing.
std::string RoomChatView::getTypedText() const {
  if (m_editBox) return m_editBox->getText();
  if (m_textField) return m_textField->getString();
  return {};
}

void RoomChatView::onClickButton(Widget* sender, Widget::TouchEventType type) {
  if (type != Widget::TouchEventType::ENDED || !isOpen()) return;
  SoundManager::playEffect("btn");
  // A tap on the root closes the window and discards what was typed.
  if (sender == m_root) {
    closeSelf();
    return;
  }
  if (sender != m_btnSend) return;
  const std::string text = getTypedText();
  // The window stays open so the player can still type. Only a text of no characters counts as
  // empty; spaces alone are sent.
  if (text.empty()) {
    Toast::getInstance().show(kEmptyText);
    return;
  }
  // Without a delegate of the right kind the text is dropped, yet the window still closes.
  if (RoomChatTarget* to = target()) to->sendUserChat(text);
  closeSelf();
}

void RoomChatView::onClickChatText(Widget* sender, Widget::TouchEventType type) {
  if (type != Widget::TouchEventType::ENDED || !isOpen() || !sender) return;
  SoundManager::playEffect("btn");
  // The choice is sent before closing, while the window and the sender's tag are still there to be
  // read.
  if (RoomChatTarget* to = target()) to->sendDefaultChat(kKindPhrase, sender->getTag());
  closeSelf();
}

void RoomChatView::onClickChatFace(Widget* sender, Widget::TouchEventType type) {
  if (type != Widget::TouchEventType::ENDED || !isOpen() || !sender) return;
  SoundManager::playEffect("btn");
  if (RoomChatTarget* to = target()) to->sendDefaultChat(kKindFace, sender->getTag());
  closeSelf();
}

void RoomChatView::onClose() {
  // Sent on every platform, also where onInit bound the text field instead of an edit box.
  NativeCall::getInstance().callNative(nlohmann::json{{"cmd", NativeCall::CMD_CLOSEEDITBOX}});
}

Widget* RoomChatView::getPhraseRow(int number) const {
  // The test for numbers below 1 must come first: a negative number cast to size_t would become
  // huge. The result may also be null for a row without a strip.
  if (number < 1 || static_cast<std::size_t>(number) > m_phraseRows.size()) return nullptr;
  return m_phraseRows[static_cast<std::size_t>(number) - 1];
}

Widget* RoomChatView::getFaceButton(int number) const {
  // The vector is empty until buildFaces has run; after that it holds kFaceCount entries, so the
  // range test is enough.
  if (number < 1 || number > kFaceCount || m_faceButtons.empty()) return nullptr;
  return m_faceButtons[static_cast<std::size_t>(number) - 1];
}

}  // namespace app
