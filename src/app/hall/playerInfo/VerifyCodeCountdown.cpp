#include "app/hall/playerInfo/VerifyCodeCountdown.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/ui/Button.h"

namespace app {

std::string VerifyCodeCountdown::resendText(double remaining) {
  return fmt::format("已发送{}S", static_cast<long long>(std::ceil(remaining)));
}

VerifyCodeCountdown::VerifyCodeCountdown(engine::ui::Button* button, engine::Node* root, Face face)
    : m_button(button), m_root(root), m_face(std::move(face)) {}

void VerifyCodeCountdown::showBusy() {
  if (m_button) m_button->loadTextureNormal(kBusyFace);
  if (m_face.busy) m_face.busy();
}

void VerifyCodeCountdown::showReady() {
  if (m_button) m_button->loadTextureNormal(kReadyFace);
  if (m_face.ready) m_face.ready();
}

void VerifyCodeCountdown::onCountDown(double seconds, int kind) {
  if (seconds <= 0) seconds = kDefaultSeconds;
  engine::Node* host = kind == KIND_RESEND ? static_cast<engine::Node*>(m_button) : m_root;
  if (!host) return;
  showBusy();
  if (kind == KIND_RESEND) {
    m_isNotTime = true;
    m_resend.start(
        *host, seconds,
        [this](double remaining) {
          if (m_face.resendTick) m_face.resendTick(remaining);
        },
        [this] {
          m_isNotTime = false;
          showReady();
        });
  } else if (kind == KIND_VALIDITY) {
    m_isValidity = true;
    m_validity.start(*host, seconds, {}, [this] {
      m_isValidity = false;
      showReady();
    });
  } else {
    m_other.start(*host, seconds, {}, [this] { showReady(); });
  }
}

std::optional<std::string> VerifyCodeCountdown::busyToast() const {
  if (m_isNotTime) return std::string(kWaitText);
  if (m_isValidity) return std::string(kStillValidText);
  return std::nullopt;
}

void VerifyCodeCountdown::stopAll() {
  m_resend.stop();
  m_validity.stop();
  m_other.stop();
  m_isNotTime = false;
  m_isValidity = false;
  showReady();
}

}  // namespace app
