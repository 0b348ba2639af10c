#pragma once
// The head-upload choice (layout "hall/uploadHead"): `btn_photo` and `btn_album` play the click
// sound and do nothing more (the centre uploads through the host); a tap on the background `root`
// and the back key close it. No code pushes it.
#include "app/hall/playerInfo/AccountWndBase.h"

namespace app {

class UploadHeadWnd : public AccountWndBase {
 public:
  static constexpr const char* kClassName = "UploadHeadWnd";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/uploadHead";

  UploadHeadWnd();

  void onInit() override;
};

}  // namespace app
