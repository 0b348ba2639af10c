#pragma once
// The two timers of a window that asks for an SMS code (50034): the resend wait and the code's
// validity. One object per window; the window gives it its code button, its root and the way
// its own labels show the count (its Face).
//
//   onCountDown(seconds, kind)
//     seconds of 0 or less count as 60;
//     kind 1, the resend wait: runs on the code button and sets isNotTime;
//     kind 2, the validity: runs on the window's root and sets isValidity;
//     any other kind runs on the root and sets no flag.
//   A new timer of a kind replaces the running one of that kind. Starting shows the button
//   busy ("hall/Common/btn_green_gray.png", then Face::busy). A tick comes at once, then one a
//   second: above 0 the count drops by 1 and, for kind 1 only, Face::resendTick shows what is
//   left (59 down to 0, see resendText); at 0 or less the kind's flag is cleared and the button
//   looks ready again ("hall/Common/btn_green.png", then Face::ready) - whichever timer ends
//   first restores the look, even while the other still runs.
//
// So the resend wait ends 60 s after the tap and the validity after its length rounded up to
// whole seconds. The timers are the button's and the root's hosted timers: they end with the
// window.
#include <functional>
#include <optional>
#include <string>

#include "app/hall/common/SecondsCountdown.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Button;
}

namespace app {

class VerifyCodeCountdown {
 public:
  static constexpr int KIND_RESEND = 1;
  static constexpr int KIND_VALIDITY = 2;
  static constexpr double kDefaultSeconds = 60;
  static constexpr const char* kBusyFace = "hall/Common/btn_green_gray.png";
  static constexpr const char* kReadyFace = "hall/Common/btn_green.png";
  static constexpr const char* kWaitText = "请隔一分钟后再获取";
  static constexpr const char* kStillValidText = "验证码还未过期,请不要重复获取!";

  struct Face {
    std::function<void()> busy;                        // a timer started
    std::function<void(double remaining)> resendTick;  // a tick of the resend wait
    std::function<void()> ready;                       // a timer ended, or all were stopped
  };

  // "已发送" + the remaining whole seconds + "S", the count the windows show.
  static std::string resendText(double remaining);

  // The button and the root belong to the window, which outlives this object's use of them.
  VerifyCodeCountdown(engine::ui::Button* button, engine::Node* root, Face face);

  void onCountDown(double seconds, int kind);
  // Stops both timers, clears both flags and shows the button ready.
  void stopAll();

  // The toast that refuses a new code request while a timer runs: "请隔一分钟后再获取" during the
  // resend wait, else "验证码还未过期,请不要重复获取!" while the last code is valid; nothing when a
  // code may be asked for.
  std::optional<std::string> busyToast() const;

  bool isNotTime() const { return m_isNotTime; }
  bool isValidity() const { return m_isValidity; }

 private:
  void showBusy();
  void showReady();

  engine::ui::Button* m_button;
  engine::Node* m_root;
  Face m_face;
  bool m_isNotTime = false;
  bool m_isValidity = false;
  SecondsCountdown m_resend{"verify-code-resend"};
  SecondsCountdown m_validity{"verify-code-validity"};
  SecondsCountdown m_other{"verify-code-other"};
};

}  // namespace app
