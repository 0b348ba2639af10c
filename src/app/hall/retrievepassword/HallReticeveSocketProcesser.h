#pragma once
// The processor of the password recovery: it sends the recovery's requests and takes their
// replies, all with code type 5 (user services).
//
//   request                        body                               reply handler
//   50034 sendPhoneRetrieve        {id}: the phone as typed           50035 onVerifyNumber
//   50036 sendVerifyNumber         {id, auC}: phone and code as typed 50036 onVerifyIsYes
//   50037 sendNewPassword          {loN, phN, neP}                    50037 onSendPassword
//   50038 sendComplaintInfo        the appeal (complaintBody)         none: nothing takes it
//
// Each send goes out only while the connection is up and says whether it did; the pages show
// "网络未连接，发送失败" otherwise and keep their fields.
//
// Replies, with the recovery hub as delegate (every reply first hides the loading view):
//   50035  re -2: toast "验证码还未过期,请使用上一条验证码验证!"; otherwise, with a numeric
//          `exT` and the phone page open, the page's validity timer for exT / 1000 s
//   50036  re 1: the hub's nextStepPhoneNewPassword with the reply, whose `id` (as text) is the
//          number the code was accepted for, or the number sent when the reply has none;
//          otherwise toast "验证码验证失败，请重新提交!"
//   50037  re 0: toast "请填入正确的ID"; re 1: the hub's nextStepPhoneOperationYes, then the
//          saved account named by the reply's `loN` takes the password the player typed (the
//          echoed `neP` is not trusted for that); any other re: toast
//          "请确认账号是否绑定了该手机"
// The second appeal page registers one of these with itself as delegate; with a delegate that
// is not the hub the replies are taken, logged and dropped.
//
// 50037's `loN` is the signed-in user's id (0 before a sign-in: the server finds the account by
// the verified phone and names it in the reply), `phN` the number of the accepted code. The
// typed password is held only from the request to its reply and never logged.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "app/hall/network/SocketProcesser.h"

namespace app {

class HallRetrievePassword;

class HallReticeveSocketProcesser : public SocketProcesser {
 public:
  static constexpr const char* kStillValidText = "验证码还未过期,请使用上一条验证码验证!";
  static constexpr const char* kCodeRefusedText = "验证码验证失败，请重新提交!";
  static constexpr const char* kWrongIdText = "请填入正确的ID";
  static constexpr const char* kNotBoundText = "请确认账号是否绑定了该手机";

  // The appeal's twelve values, texts as typed.
  struct Complaint {
    std::string account;
    std::string legalName;
    std::string idCard;
    std::string registered;
    std::string lastLogin;
    std::string beansFrom;
    std::string beansTo;
    std::string ingotsFrom;
    std::string ingotsTo;
    std::string recharge;
    std::string rechargeTime;
    std::string contactPhone;
  };

  explicit HallReticeveSocketProcesser(SocketProcesserDelegate* window);

  bool sendPhoneRetrieve(const std::string& phone);
  bool sendVerifyNumber(const std::string& phone, const std::string& code);
  bool sendNewPassword(std::int64_t userId, const std::string& newPassword, const std::string& phone);
  bool sendComplaintInfo(const Complaint& complaint);

  // 50038: loN the account as typed; reN, reID, reT, laLT, laRT and coN texts as typed; caV,
  // caV0, poV, poV1 and reV the numbers their texts read as (NumberReader), 0 when they read
  // as none. A whole number goes out as an integer.
  static nlohmann::json complaintBody(const Complaint& complaint);

 private:
  // The hub, or null (logged) when the delegate is another window.
  HallRetrievePassword* hub(int cmd) const;

  void onVerifyNumber(int cmd, const nlohmann::json& body);
  void onVerifyIsYes(int cmd, const nlohmann::json& body);
  void onSendPassword(int cmd, const nlohmann::json& body);

  std::string m_verifyPhone;
  std::string m_newPassword;
};

}  // namespace app
