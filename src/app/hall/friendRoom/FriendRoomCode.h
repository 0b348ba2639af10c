#pragma once
// The room-number keypad: the player types the six digits of a friend room, or taps the number
// of the last room entered, and the window asks the server to enter that room (22005).
//
// The entry holds at most six digits: the request goes out when the sixth is typed, and
// further digits are ignored until one is taken back (backButton) or the entry is cleared.
// The answers: -1 the room is full (toast, the digits stay), -2 no such room (the keypad closes
// and a dialog says so), 1 entered (the number is stored; the room itself follows as 22006,
// which closes the keypad and opens the waiting room with {isFirstEnter = true}).
//
// While it is open the window's own friend-room processor takes every friend-room command;
// the keypad handles 22005 and 22006 and drops the rest.
#include <memory>
#include <optional>
#include <string>

#include "app/hall/common/UIWndBase.h"

namespace engine::ui {
class Button;
class Text;
class Widget;
}  // namespace engine::ui

namespace app {

class FriendRoomSocketProcesser;

class FriendRoomCode : public UIWndBase {
 public:
  static constexpr const char* kClassName = "FriendRoomCode";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/friendRoomCode";
  static constexpr std::size_t kDigits = 6;
  static constexpr const char* kFindingText = "正在查找房间,请稍后......";

  explicit FriendRoomCode(const engine::Json* data = nullptr);
  explicit FriendRoomCode(const engine::Json& data) : FriendRoomCode(&data) {}
  ~FriendRoomCode() override;

  void onInit() override;
  void onClose() override;

  // The controls' actions (the buttons call these; tests may too).
  void onDigit(int digit);
  void onClear();
  void onBackDigit();
  void onStoredNumber();

  const std::string& getEntry() const { return m_strNum; }
  // The stored number offered by the window, when one of six characters or more is stored.
  const std::optional<std::string>& getLastRoomNumber() const { return last_roomNumber; }

 private:
  void showEntry();
  void sendEnter(const std::string& number);
  // 22005 {re}: the processor has stored the body as the room's options already.
  void recvRoomEnter(const engine::Json& body);
  // 22006: the room has been stored; open it.
  void recvRoomSceneInfo(const engine::Json& body);

  std::shared_ptr<FriendRoomSocketProcesser> m_socketProcesser;
  std::string m_strNum;
  std::optional<std::string> last_roomNumber;
  std::string m_requestedNumber;  // the number of the last enter request sent
  engine::ui::Text* m_numLabel = nullptr;
  engine::ui::Text* m_roomLabel = nullptr;
  engine::ui::Widget* m_panRecord = nullptr;
};

}  // namespace app
