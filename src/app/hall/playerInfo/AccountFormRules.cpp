#include "app/hall/playerInfo/AccountFormRules.h"

#include <algorithm>
#include <initializer_list>

#include "app/hall/common/NumberReader.h"

namespace app::AccountFormRules {
namespace {

constexpr std::size_t kPhoneBytes = 11;
constexpr std::size_t kCodeDigits = 4;
constexpr std::size_t kMinPassword = 6;
constexpr std::size_t kMaxPassword = 12;
constexpr std::size_t kMinIdCard = 18;

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool isAsciiAlnum(char c) { return isAsciiDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool allAlnum(std::string_view text) { return std::all_of(text.begin(), text.end(), isAsciiAlnum); }

// The password rule under the texts of one field.
struct PasswordTexts {
  const char* empty;
  const char* length;
  const char* symbols;
};

Toast passwordRule(std::string_view password, const PasswordTexts& texts) {
  if (password.empty()) return texts.empty;
  if (password.size() < kMinPassword || password.size() > kMaxPassword) return texts.length;
  if (!allAlnum(password)) return texts.symbols;
  return std::nullopt;
}

}  // namespace

Toast checkPhone(std::string_view phone) {
  if (phone.empty()) return "请输入手机号码";
  if (phone.size() != kPhoneBytes) return "手机号位数不符，请重新输入";
  if (!std::all_of(phone.begin(), phone.end(), isAsciiDigit)) return "手机包含不合法符号，请重新输入";
  return std::nullopt;
}

Toast checkCode(std::string_view code) {
  if (code.empty()) return "请输入验证码";
  if (!NumberReader::isDigits(code, kCodeDigits)) return "请输入正确的验证码";
  return std::nullopt;
}

Toast checkPassword(std::string_view password) {
  return passwordRule(password, {"请输入密码", "密码位数不符，请重新输入", "密码带有不合法的符号，请重新输入"});
}

Toast checkConfirmation(std::string_view password, std::string_view confirmation) {
  if (confirmation != password) return "两次输入的密码不相同，请重新输入";
  return std::nullopt;
}

Toast checkAccount(std::string_view account) {
  if (account.empty()) return "请输入账号";
  if (account.size() < kMinPassword || account.size() > kMaxPassword) return "账号位数不符，请重新输入";
  if (NumberReader::isNumber(account)) return "账号不能为纯数字";
  return std::nullopt;
}

Toast checkAccountAndPassword(std::string_view account, std::string_view password) {
  if (account == password) return "账号跟密码不能相同，请重新输入";
  return std::nullopt;
}

Toast checkIdCard(std::string_view idCard) {
  if (idCard.empty()) return "请输入身份证";
  if (idCard.size() < kMinIdCard) return "身份证位数不符，请重新输入";
  if (!allAlnum(idCard)) return "身份证不存在，请重新输入";
  return std::nullopt;
}

Toast checkName(std::string_view name) {
  if (name.empty()) return "请输入姓名";
  const bool wide = std::all_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 && byte <= 0xFE;
  });
  if (!wide) return "姓名有误，请重新输入";
  return std::nullopt;
}

Toast checkPasswordChange(std::string_view oldPassword, std::string_view newPassword, std::string_view confirmation) {
  return firstOf({
      passwordRule(oldPassword, {"请输入原密码", "原密码位数不符，请重新输入", "原密码带有不合法的符号，请重新输入"}),
      passwordRule(newPassword, {"请输入新密码", "新密码位数不符，请重新输入", "新密码带有不合法的符号，请重新输入"}),
      checkConfirmation(newPassword, confirmation),
      newPassword == oldPassword ? Toast("您的新密码与原密码相同") : std::nullopt,
  });
}

Toast firstOf(std::initializer_list<Toast> checks) {
  for (const Toast& toast : checks) {
    if (toast) return toast;
  }
  return std::nullopt;
}

}  // namespace app::AccountFormRules
