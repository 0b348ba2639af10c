#pragma once
// The field rules of the password recovery and the appeal. Each check gives the toast of the
// first rule that fails, or nothing when the fields pass; lengths count bytes of the text as
// typed. A page shows the toast, sends nothing and keeps every field's text.
//
//   phone        empty "请输入手机号码"; not exactly 11 ASCII digits "请输入正确的手机号码"
//   code         empty "请输入验证码"; not exactly 4 ASCII digits "请输入四位数字的验证码"
//   new password empty "请输入密码"; not 6 to 12 bytes "请输入正确的密码";
//                confirmation differs "两次输入的密码不一致"
//   appeal 1     account: empty "请输入您的账号", not 6 to 12 bytes "账号位数不符，请重新输入",
//                reads as a number "账号不能为纯数字"; legal name: empty "请输入您的真实姓名",
//                reads as a number "姓名不能为数字"; ID card: empty "请输入您绑定的身份证号码",
//                not 15 or 18 bytes "请输入正确的身份证号码"
//   appeal 2     account empty "请输入账号"; registration date empty "请输入注册时间", not a date
//                "请输入正确的注册时间"; last login empty "请输入最后登陆时间", not a date
//                "请输入正确的登陆时间"; beans from or to empty "请输入金豆数"; ingots from or to
//                empty "请输入元宝数"; contact phone empty "请填入您的电话号码". The recharge
//                amount, the recharge time and the check boxes are not tested.
//
// "Reads as a number" is NumberReader's rule. A date is year-month-day by position: bytes 1 to 4
// read as a number, byte 5 is "-", bytes 6 and 7 read as a number from 1 to 12, byte 8 is "-",
// bytes 9 to the end read as a number from 1 to 31 ("2016-01-1" passes, "2016-1-01" fails). No
// calendar test is made: "2016-02-31" passes.
#include <optional>
#include <string>
#include <string_view>

namespace app::RetrieveFormRules {

using Toast = std::optional<std::string>;

Toast checkPhone(std::string_view phone);
Toast checkCode(std::string_view code);
Toast checkNewPassword(std::string_view password, std::string_view confirmation);

struct AppealAccount {
  std::string_view account;
  std::string_view legalName;
  std::string_view idCard;
};
Toast checkAppealAccount(const AppealAccount& fields);

struct AppealDetails {
  std::string_view account;
  std::string_view registered;
  std::string_view lastLogin;
  std::string_view beansFrom;
  std::string_view beansTo;
  std::string_view ingotsFrom;
  std::string_view ingotsTo;
  std::string_view contactPhone;
};
Toast checkAppealDetails(const AppealDetails& fields);

bool isDate(std::string_view text);

}  // namespace app::RetrieveFormRules
