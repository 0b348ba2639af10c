#include "app/hall/playerInfo/UploadHeadWnd.h"

#include "app/hall/common/ReleaseAction.h"

namespace app {

UploadHeadWnd::UploadHeadWnd() : AccountWndBase(kLayout, nullptr, nullptr) {}

void UploadHeadWnd::onInit() {
  bindButton("btn_photo", [] {});
  bindButton("btn_album", [] {});
  // The background closes the window; the buttons above it take their own touches.
  onRelease(*this, getRoot().get(), [this] { keyBack(); });
}

}  // namespace app
