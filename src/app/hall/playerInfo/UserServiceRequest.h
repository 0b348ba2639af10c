#pragma once
// The account-change requests of the user services, and their one way out.
//
// Every change of the account goes out as 50007 (CODE_SEND_MODIFYUSERINFO), selected by `ty`;
// a built-in head goes out as 50206. The builders below give the bodies; the caller sends them
// with `send`. `ty` and `ge` are numbers, every other value a text as the window holds it.
//
//   ty  builder             keys
//   1   modifyNickName      neN
//   2   modifyGender        ge (0 male, 1 female)
//   4   phoneActivation     pa, phN, veC, idC, co
//   5   commonActivation    idC, pa, neA, co
//   6   modifyPassword      pa, neP
//   7   bindPhone           idC, phN, veC
//   8   changePhone         phN, veC                       (first step, the bound number)
//   8   changePhone         phN, veC, neVC, nePN           (second step, the new number)
//   9   bindIdCard          idC
//   50206 changeDefaultHead heI, ge
//
// `veC` and `neVC` repeat a code that 50036 has just accepted (verificationCode): the code as
// typed, or the build setting VERIFY_PLACEHOLDER in its place when that is set. No request
// uses ty 3. The replies (50007 {ty, seRT, seRI, ca, seRAN, seRP, phN, nePN} and 50206 {re,
// reM}) are the player-info centre's to handle.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace app::UserServiceRequest {

// The toast of a request that could not go out for want of a connection.
inline constexpr const char* kOfflineText = "网络未连接，发送失败";

// `ty` values of 50007.
inline constexpr int TY_NICKNAME = 1;
inline constexpr int TY_GENDER = 2;
inline constexpr int TY_PHONE_ACTIVATION = 4;
inline constexpr int TY_COMMON_ACTIVATION = 5;
inline constexpr int TY_PASSWORD = 6;
inline constexpr int TY_BIND_PHONE = 7;
inline constexpr int TY_CHANGE_PHONE = 8;
inline constexpr int TY_BIND_IDCARD = 9;

// What `veC` and `neVC` carry for a code that 50036 accepted.
std::string verificationCode(std::string_view acceptedCode);

nlohmann::json modifyNickName(std::string_view nickName);
nlohmann::json modifyGender(int gender);
nlohmann::json phoneActivation(std::string_view password, std::string_view phone, std::string_view acceptedCode,
                               std::string_view idCard, std::string_view fullName);
nlohmann::json commonActivation(std::string_view idCard, std::string_view password, std::string_view newAccount,
                                std::string_view fullName);
nlohmann::json modifyPassword(std::string_view password, std::string_view newPassword);
// `idField` is the binding window's ID field as typed (it is sent untested).
nlohmann::json bindPhone(std::string_view idField, std::string_view phone, std::string_view acceptedCode);
// First step: the code sent to the bound number was accepted.
nlohmann::json changePhone(std::string_view boundPhone, std::string_view boundCode);
// Second step: the code sent to the new number was accepted; `boundCode` is the one the first
// step sent (a window that no longer holds it may pass the new one).
nlohmann::json changePhone(std::string_view boundPhone, std::string_view boundCode, std::string_view newCode,
                           std::string_view newPhone);
nlohmann::json bindIdCard(std::string_view idCard);
nlohmann::json changeDefaultHead(std::int64_t headId, int gender);

// The verification-code flow: 50034 asks for an SMS code to the number, 50036 checks a typed
// code; both carry the number as typed in `id`, 50036 the code in `auC`.
nlohmann::json codeRequest(std::string_view phone);
nlohmann::json codeCheck(std::string_view phone, std::string_view code);

// Sends the body with code type 5 (user services) when the connection is up, and says
// whether it went out. Without a connection nothing is sent (the socket manager would drop
// it silently); the caller shows kOfflineText and keeps what the player typed.
bool send(int cmd, const nlohmann::json& body);

}  // namespace app::UserServiceRequest
