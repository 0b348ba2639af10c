#include "app/hall/playerInfo/UserServiceRequest.h"

#include <nlohmann/json.hpp>

#include "app/common/config.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/network/socketCmd.h"

namespace app::UserServiceRequest {

using Json = nlohmann::json;

namespace {

Json modify(int ty) { return Json{{"ty", ty}}; }

}  // namespace

std::string verificationCode(std::string_view acceptedCode) {
  const std::string& placeholder = G().VERIFY_PLACEHOLDER;
  return placeholder.empty() ? std::string(acceptedCode) : placeholder;
}

Json modifyNickName(std::string_view nickName) {
  Json body = modify(TY_NICKNAME);
  body["neN"] = nickName;
  return body;
}

Json modifyGender(int gender) {
  Json body = modify(TY_GENDER);
  body["ge"] = gender;
  return body;
}

Json phoneActivation(std::string_view password, std::string_view phone, std::string_view acceptedCode,
                     std::string_view idCard, std::string_view fullName) {
  Json body = modify(TY_PHONE_ACTIVATION);
  body["pa"] = password;
  body["phN"] = phone;
  body["veC"] = verificationCode(acceptedCode);
  body["idC"] = idCard;
  body["co"] = fullName;
  return body;
}

Json commonActivation(std::string_view idCard, std::string_view password, std::string_view newAccount,
                      std::string_view fullName) {
  Json body = modify(TY_COMMON_ACTIVATION);
  body["idC"] = idCard;
  body["pa"] = password;
  body["neA"] = newAccount;
  body["co"] = fullName;
  return body;
}

Json modifyPassword(std::string_view password, std::string_view newPassword) {
  Json body = modify(TY_PASSWORD);
  body["pa"] = password;
  body["neP"] = newPassword;
  return body;
}

Json bindPhone(std::string_view idField, std::string_view phone, std::string_view acceptedCode) {
  Json body = modify(TY_BIND_PHONE);
  body["idC"] = idField;
  body["phN"] = phone;
  body["veC"] = verificationCode(acceptedCode);
  return body;
}

Json changePhone(std::string_view boundPhone, std::string_view boundCode) {
  Json body = modify(TY_CHANGE_PHONE);
  body["phN"] = boundPhone;
  body["veC"] = verificationCode(boundCode);
  return body;
}

Json changePhone(std::string_view boundPhone, std::string_view boundCode, std::string_view newCode,
                 std::string_view newPhone) {
  Json body = changePhone(boundPhone, boundCode);
  body["neVC"] = verificationCode(newCode);
  body["nePN"] = newPhone;
  return body;
}

Json bindIdCard(std::string_view idCard) {
  Json body = modify(TY_BIND_IDCARD);
  body["idC"] = idCard;
  return body;
}

Json changeDefaultHead(std::int64_t headId, int gender) { return Json{{"heI", headId}, {"ge", gender}}; }

Json codeRequest(std::string_view phone) { return Json{{"id", phone}}; }

Json codeCheck(std::string_view phone, std::string_view code) { return Json{{"id", phone}, {"auC", code}}; }

bool send(int cmd, const Json& body) {
  SocketManager& socket = SocketManager::getInstance();
  if (!socket.isConnected()) return false;
  socket.send(CODE_TYPE_USER, cmd, body);
  return true;
}

}  // namespace app::UserServiceRequest
