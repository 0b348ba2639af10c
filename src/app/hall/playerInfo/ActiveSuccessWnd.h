#pragma once
// The activation result (layout "hall/activeSuccess"), opened by the centre with {account, pwd}:
// `lab_id` reads "账号为：" + the account; `lab_pwd` reads "密码为：" and one asterisk for each
// character of the password, so the password itself never shows.
#include <string>
#include <string_view>

#include "app/hall/playerInfo/AccountWndBase.h"

namespace app {

class ActiveSuccessWnd : public AccountWndBase {
 public:
  static constexpr const char* kClassName = "ActiveSuccessWnd";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/activeSuccess";

  explicit ActiveSuccessWnd(const engine::Json& data);

  void onInit() override;

  // One asterisk for each UTF-8 character of the text.
  static std::string masked(std::string_view password);
};

}  // namespace app
