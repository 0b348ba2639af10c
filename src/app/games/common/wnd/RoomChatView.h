#pragma once
// The table's chat panel: a text line with a send button, the quick phrases and a grid of 24
// faces, on the layout "hall/chat". Whatever the player picks goes to the delegate (the table's
// game layer), which sends it; the window then closes.
//
// The table opens it with the quick phrases of the moment (the store's list for the own sex),
// and sets itself as the delegate. Every opening builds the lists again from the list given.
//
//   backdrop (`root`)   closes the window
//   btn_send            the typed text, blanks included, to sendUserChat; an empty text shows
//                       the toast "请输入聊天内容" and the window stays
//   phrase n (1..11)    sendDefaultChat(2, n)
//   face n (1..24)      sendDefaultChat(1, n)
// Each of these acts on touch end and plays the button sound "btn" first. A delegate that is not
// a RoomChatTarget hears nothing; the window closes all the same. Closing the window, however it
// closes, asks the host to put its edit box away (native command 1021), so the soft keyboard
// never outlives the panel.
//
// Typed text: on every platform but iOS the layout's field `tf_chat` becomes an edit box of the
// same size, place, placeholder and maximum length; on iOS the field itself takes the text.
#include <string>
#include <vector>

#include "app/games/common/wnd/RoomChatTarget.h"
#include "app/hall/common/UIWndBase.h"

namespace engine::ui {
class EditBox;
class ListView;
class TextField;
}  // namespace engine::ui

namespace app {

class RoomChatView : public UIWndBase {
 public:
  static constexpr const char* kClassName = "RoomChatView";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/chat";
  static constexpr const char* kPhraseRowLayout = "hall/chat_txt_item";
  static constexpr const char* kFaceRowLayout = "hall/null_layer";
  static constexpr const char* kFaceCellLayout = "hall/face_item";
  static constexpr const char* kOddRowBackground = "games/ddz/common/blank.png";
  static constexpr const char* kEmptyText = "请输入聊天内容";
  static constexpr int kFaceCount = 24;
  static constexpr int kFacesPerRow = 4;
  static constexpr float kFaceCell = 123;

  static constexpr int kKindFace = 1;
  static constexpr int kKindPhrase = 2;

  // "hall/gameCommon/face/face_<n>.png".
  static std::string facePicture(int number);

  // `phrases`: the quick phrases in their order; phrase n is phrases[n - 1].
  explicit RoomChatView(std::vector<std::string> phrases = {});

  void onInit() override;
  void onClose() override;

  // Touch handlers (they act on touch end only).
  void onClickButton(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
  void onClickChatText(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
  void onClickChatFace(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);

  // --- what the window shows (tests and the driver) -----------------------------------------
  // The text the send button would send.
  std::string getTypedText() const;
  engine::ui::ListView* getPhraseList() const { return m_lisTxt; }
  engine::ui::ListView* getFaceList() const { return m_lisFace; }
  // The row background of phrase n and the button of face n, or null.
  engine::ui::Widget* getPhraseRow(int number) const;
  engine::ui::Widget* getFaceButton(int number) const;

 private:
  void buildPhrases();
  void buildFaces();
  void closeSelf();
  RoomChatTarget* target() const;

  std::vector<std::string> m_phrases;
  engine::ui::Widget* m_root = nullptr;
  engine::ui::Widget* m_btnSend = nullptr;
  engine::ui::EditBox* m_editBox = nullptr;
  engine::ui::TextField* m_textField = nullptr;
  engine::ui::ListView* m_lisTxt = nullptr;
  engine::ui::ListView* m_lisFace = nullptr;
  std::vector<engine::ui::Widget*> m_phraseRows;  // img_bg of phrase n at n - 1
  std::vector<engine::ui::Widget*> m_faceButtons;  // btn_face of face n at n - 1
};

}  // namespace app
