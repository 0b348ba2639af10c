#include "app/hall/retrievepassword/RetrieveFormRules.h"

#include "app/hall/common/NumberReader.h"

namespace app::RetrieveFormRules {
namespace {

constexpr std::size_t kPhoneDigits = 11;
constexpr std::size_t kCodeDigits = 4;

bool numberBetween(std::string_view text, double low, double high) {
  const std::optional<double> value = NumberReader::read(text);
  return value && *value >= low && *value <= high;
}

}  // namespace

Toast checkPhone(std::string_view phone) {
  if (phone.empty()) return "请输入手机号码";
  if (!NumberReader::isDigits(phone, kPhoneDigits)) return "请输入正确的手机号码";
  return std::nullopt;
}

Toast checkCode(std::string_view code) {
  if (code.empty()) return "请输入验证码";
  if (!NumberReader::isDigits(code, kCodeDigits)) return "请输入四位数字的验证码";
  return std::nullopt;
}

Toast checkNewPassword(std::string_view password, std::string_view confirmation) {
  if (password.empty()) return "请输入密码";
  if (password.size() < 6 || password.size() > 12) return "请输入正确的密码";
  if (confirmation != password) return "两次输入的密码不一致";
  return std::nullopt;
}

Toast checkAppealAccount(const AppealAccount& f) {
  if (f.account.empty()) return "请输入您的账号";
  if (f.account.size() < 6 || f.account.size() > 12) return "账号位数不符，请重新输入";
  if (NumberReader::isNumber(f.account)) return "账号不能为纯数字";
  if (f.legalName.empty()) return "请输入您的真实姓名";
  if (NumberReader::isNumber(f.legalName)) return "姓名不能为数字";
  if (f.idCard.empty()) return "请输入您绑定的身份证号码";
  if (f.idCard.size() != 15 && f.idCard.size() != 18) return "请输入正确的身份证号码";
  return std::nullopt;
}

Toast checkAppealDetails(const AppealDetails& f) {
  if (f.account.empty()) return "请输入账号";
  if (f.registered.empty()) return "请输入注册时间";
  if (!isDate(f.registered)) return "请输入正确的注册时间";
  if (f.lastLogin.empty()) return "请输入最后登陆时间";
  if (!isDate(f.lastLogin)) return "请输入正确的登陆时间";
  if (f.beansFrom.empty() || f.beansTo.empty()) return "请输入金豆数";
  if (f.ingotsFrom.empty() || f.ingotsTo.empty()) return "请输入元宝数";
  if (f.contactPhone.empty()) return "请填入您的电话号码";
  return std::nullopt;
}

bool isDate(std::string_view text) {
  if (text.size() < 9) return false;
  return NumberReader::isNumber(text.substr(0, 4)) && text[4] == '-' && numberBetween(text.substr(5, 2), 1, 12) &&
         text[7] == '-' && numberBetween(text.substr(8), 1, 31);
}

}  // namespace app::RetrieveFormRules
