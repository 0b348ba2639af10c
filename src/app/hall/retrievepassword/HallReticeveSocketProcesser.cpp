#include "app/hall/retrievepassword/HallReticeveSocketProcesser.h"

#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/hall/common/LoadingView.h"
#include "app/common/Log.h"
#include "app/hall/common/NumberReader.h"
#include "app/hall/common/Toast.h"
#include "app/hall/data/LoginInfo.h"
#include "app/hall/network/JsonBody.h"
#include "app/hall/playerInfo/UserServiceRequest.h"
#include "app/hall/retrievepassword/HallPhoneRetrieve.h"
#include "app/hall/retrievepassword/HallRetrievePassword.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "engine/util/Json.h"

namespace app {

using Json = nlohmann::json;
using namespace HallSocketCmd;

namespace {

constexpr const char* kTag = "HallReticeveSocketProcesser";

// A value the server may send as a text or as a number, as text ("" for anything else).
std::string textOf(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (const std::optional<std::int64_t> n = engine::jsonAsInt64(value)) return std::to_string(*n);
  return {};
}

// The number a typed text reads as, for the appeal: 0 when it reads as none (or as a number
// too large to send).
Json numberOf(const std::string& text) {
  const std::optional<double> value = NumberReader::read(text);
  if (!value || !std::isfinite(*value)) return 0;
  const double whole = std::trunc(*value);
  if (whole == *value && std::fabs(whole) < 9.0e15) return static_cast<std::int64_t>(whole);
  return *value;
}

void toast(const char* text) { Toast::getInstance().show(std::string(text)); }

}  // namespace

HallReticeveSocketProcesser::HallReticeveSocketProcesser(SocketProcesserDelegate* window) : SocketProcesser(window) {
  bindCmd(CODE_REC_VERIFYBACK, &HallReticeveSocketProcesser::onVerifyNumber);
  bindCmd(CODE_REC_VERIFYCODE, &HallReticeveSocketProcesser::onVerifyIsYes);
  bindCmd(CODE_REC_RESETPASSWORD, &HallReticeveSocketProcesser::onSendPassword);
}

bool HallReticeveSocketProcesser::sendPhoneRetrieve(const std::string& phone) {
  return UserServiceRequest::send(CODE_SEND_BEGVERIFY, UserServiceRequest::codeRequest(phone));
}

bool HallReticeveSocketProcesser::sendVerifyNumber(const std::string& phone, const std::string& code) {
  if (!UserServiceRequest::send(CODE_SEND_VERIFYCODE, UserServiceRequest::codeCheck(phone, code))) return false;
  m_verifyPhone = phone;
  return true;
}

bool HallReticeveSocketProcesser::sendNewPassword(std::int64_t userId, const std::string& newPassword,
                                                 const std::string& phone) {
  if (!UserServiceRequest::send(CODE_SEND_RESETPASSWORD, Json{{"loN", userId}, {"phN", phone}, {"neP", newPassword}})) {
    return false;
  }
  m_newPassword = newPassword;
  return true;
}

bool HallReticeveSocketProcesser::sendComplaintInfo(const Complaint& complaint) {
  return UserServiceRequest::send(CODE_SEND_COMPLAINT, complaintBody(complaint));
}

Json HallReticeveSocketProcesser::complaintBody(const Complaint& c) {
  return Json{{"loN", c.account},        {"reN", c.legalName},         {"reID", c.idCard},
              {"reT", c.registered},     {"laLT", c.lastLogin},        {"caV", numberOf(c.beansFrom)},
              {"caV0", numberOf(c.beansTo)}, {"poV", numberOf(c.ingotsFrom)}, {"poV1", numberOf(c.ingotsTo)},
              {"reV", numberOf(c.recharge)}, {"laRT", c.rechargeTime},    {"coN", c.contactPhone}};
}

HallRetrievePassword* HallReticeveSocketProcesser::hub(int cmd) const {
  auto* hub = dynamic_cast<HallRetrievePassword*>(getDelegate());
  if (!hub) Log::i(kTag, "drops", cmd, "(no recovery step on this page)");
  return hub;
}

void HallReticeveSocketProcesser::onVerifyNumber(int cmd, const Json& body) {
  HallRetrievePassword* recovery = hub(cmd);
  if (!recovery) return;
  LoadingView::getInstance().hide();
  if (engine::jsonInt(body, "re", 0) == -2) {
    toast(kStillValidText);
    return;
  }
  const Json& validity = jsonField(body, "exT");
  std::optional<double> ms = engine::jsonAsDouble(validity);
  if (!ms && validity.is_string()) ms = NumberReader::read(validity.get<std::string>());
  if (!ms) return;
  if (std::shared_ptr<HallPhoneRetrieve> page = recovery->getPhoneRetrieve()) {
    page->onCountDown(std::ceil(*ms / 1000.0), VerifyCodeCountdown::KIND_VALIDITY);
  }
}

void HallReticeveSocketProcesser::onVerifyIsYes(int cmd, const Json& body) {
  HallRetrievePassword* recovery = hub(cmd);
  if (!recovery) return;
  LoadingView::getInstance().hide();
  if (engine::jsonInt(body, "re", 0) != 1) {
    toast(kCodeRefusedText);
    return;
  }
  Json record = asRecord(body);
  std::string phone = textOf(jsonField(record, "id"));
  if (phone.empty()) phone = m_verifyPhone;
  record["id"] = phone;
  recovery->nextStepPhoneNewPassword(record);
}

void HallReticeveSocketProcesser::onSendPassword(int cmd, const Json& body) {
  HallRetrievePassword* recovery = hub(cmd);
  if (!recovery) return;
  LoadingView::getInstance().hide();
  const int result = engine::jsonInt(body, "re", -1);
  if (result == 0) {
    toast(kWrongIdText);
    return;
  }
  if (result != 1) {
    toast(kNotBoundText);
    return;
  }
  const std::string password = std::move(m_newPassword);
  m_newPassword.clear();
  const std::string account = textOf(jsonField(body, "loN"));
  recovery->nextStepPhoneOperationYes();
  if (!account.empty() && !password.empty()) kLoginInfo().changeAccountPwd(Json{{"act", account}, {"pwd", password}});
}

}  // namespace app
