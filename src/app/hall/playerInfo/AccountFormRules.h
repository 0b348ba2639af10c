#pragma once
// The field rules of the account windows (activation, binding, phone and password change).
// Each check gives the toast of the first rule that fails, or nothing when the text passes;
// lengths count bytes of the text as typed. A window shows the toast, sends nothing and keeps
// every field's text.
//
//   phone         empty "请输入手机号码"; not 11 bytes "手机号位数不符，请重新输入"; anything but
//                 the digits 0-9 "手机包含不合法符号，请重新输入"
//   code          empty "请输入验证码"; not 4 ASCII digits "请输入正确的验证码"
//   password      empty "请输入密码"; under 6 or over 12 bytes "密码位数不符，请重新输入";
//                 anything but ASCII letters and digits "密码带有不合法的符号，请重新输入"
//   confirmation  differs from the password "两次输入的密码不相同，请重新输入"
//   account       empty "请输入账号"; under 6 or over 12 bytes "账号位数不符，请重新输入";
//                 reads as a number (NumberReader) "账号不能为纯数字"
//   account and password equal "账号跟密码不能相同，请重新输入"
//   ID card       empty "请输入身份证"; under 18 bytes "身份证位数不符，请重新输入" (longer
//                 passes); anything but ASCII letters and digits "身份证不存在，请重新输入"
//   name          empty "请输入姓名"; a byte outside 0x80-0xFE "姓名有误，请重新输入" (only the
//                 bytes of multi-byte characters pass)
//
// The password change tests its old and its new password with the password rule under texts
// of their own ("原密码..." and "新密码..."), then the confirmation, then that the new one
// differs from the old: "您的新密码与原密码相同".
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace app::AccountFormRules {

using Toast = std::optional<std::string>;

Toast checkPhone(std::string_view phone);
Toast checkCode(std::string_view code);
Toast checkPassword(std::string_view password);
Toast checkConfirmation(std::string_view password, std::string_view confirmation);
Toast checkAccount(std::string_view account);
Toast checkAccountAndPassword(std::string_view account, std::string_view password);
Toast checkIdCard(std::string_view idCard);
Toast checkName(std::string_view name);
Toast checkPasswordChange(std::string_view oldPassword, std::string_view newPassword, std::string_view confirmation);

// The first toast of a list of checks, in their order.
Toast firstOf(std::initializer_list<Toast> checks);

}  // namespace app::AccountFormRules
