// The password recovery and the appeal: the field rules with their toasts, the phone road's
// timers and replies, the notices, and both roads against the scripted game server on
// 127.0.0.1, before any login.
#include <memory>
#include <string>
#include <vector>

#include "LobbyTestSupport.h"
#include "app/hall/playerInfo/UserServiceRequest.h"
#include "app/hall/retrievepassword/HallComplaintDetailed.h"
#include "app/hall/retrievepassword/HallComplaintInputInfo.h"
#include "app/hall/retrievepassword/HallComplaintOperationYes.h"
#include "app/hall/retrievepassword/HallPhoneNewPassword.h"
#include "app/hall/retrievepassword/HallPhoneOperationYes.h"
#include "app/hall/retrievepassword/HallPhoneRetrieve.h"
#include "app/hall/retrievepassword/HallReticeveSocketProcesser.h"
#include "app/hall/retrievepassword/HallRetrievePassword.h"
#include "app/hall/retrievepassword/RetrieveFormRules.h"
#include "engine/ui/EditBox.h"
#include "../support/LoopbackSockets.h"

namespace app::test {
namespace {

using engine::ui::EditBox;
namespace rules = RetrieveFormRules;

constexpr const char* kPhone = "13800138000";
// A text that no rule or reply here produces. Shown before a step that should stay silent, it is
// still on screen afterwards if no other toast has replaced it.
constexpr const char* kSentinel = "-";

// --- the field rules ----------------------------------------------------------------------------

struct RuleCase {
  // Names the row in the failure message, since one loop checks the whole table.
  const char* what;
  // The result of the rule call itself. The call runs while the table is being built, so a row
  // holds a finished answer and not something to run later.
  rules::Toast toast;
  const char* expected;  // null: the fields pass
};

// Rows that expect a toast mostly change one field of an input that otherwise passes, so the toast
// can only come from that field. Rows with a null expectation mark where the rules let go: a
// password fails at 5 and at 13 bytes but passes at 6, and an ID card fails at 16 characters but
// passes at 15 and at 18.
TEST(RetrieveFormRulesTest, TheFirstRuleThatFailsGivesItsToast) {
  const rules::AppealAccount account{"player01", "张三", "110101199001011234"};
  // Swaps in one field and keeps the two valid ones. For example, "12345678" is long enough to get
  // past the length rule, so the toast it draws is the one about digits only.
  auto withAccount = [&](std::string_view a) { return rules::AppealAccount{a, account.legalName, account.idCard}; };
  auto withName = [&](std::string_view n) { return rules::AppealAccount{account.account, n, account.idCard}; };
  auto withId = [&](std::string_view id) { return rules::AppealAccount{account.account, account.legalName, id}; };
  // The fourth text, "abc", stands where an amount belongs, and the row "second appeal page" still
  // expects a pass: the amounts must be filled in, but they need not read as numbers.
  const rules::AppealDetails details{"player01", "2016-01-01", "2016-02-01", "abc", "100", "1", "2", "13800138000"};
  auto detailsWith = [&](std::string_view registered, std::string_view lastLogin) {
    rules::AppealDetails d = details;
    d.registered = registered;
    d.lastLogin = lastLogin;
    return d;
  };
  // The two amount copies blank opposite ends, the upper one for beans and the lower one for
  // ingots, so between them both ends of a range are seen to be required.
  rules::AppealDetails noBeans = details;
  noBeans.beansTo = "";
  rules::AppealDetails noIngots = details;
  noIngots.ingotsFrom = "";
  rules::AppealDetails noPhone = details;
  noPhone.contactPhone = "";

  // The hex phone and the phone with a leading blank both have 11 characters, so a length check
  // alone would let them through; they prove that the characters are looked at too. The dates are
  // matched by shape and range, not against a calendar: "2016-02-31" passes, "2016-01-32" does
  // not, and a one-digit day is taken while a one-digit month is refused.
  const std::vector<RuleCase> cases = {
      {"phone empty", rules::checkPhone(""), "请输入手机号码"},
      {"phone of 10 digits", rules::checkPhone("1380013800"), "请输入正确的手机号码"},
      {"phone in hex", rules::checkPhone("0x123456789"), "请输入正确的手机号码"},
      {"phone with a blank", rules::checkPhone(" 3800138000"), "请输入正确的手机号码"},
      {"phone", rules::checkPhone(kPhone), nullptr},
      {"code empty", rules::checkCode(""), "请输入验证码"},
      {"code with a letter", rules::checkCode("12a4"), "请输入四位数字的验证码"},
      {"code with a blank", rules::checkCode(" 123"), "请输入四位数字的验证码"},
      {"code of two digits", rules::checkCode("12"), "请输入四位数字的验证码"},
      {"code", rules::checkCode("0123"), nullptr},
      {"password empty", rules::checkNewPassword("", ""), "请输入密码"},
      {"password of 5 bytes", rules::checkNewPassword("abc12", "abc12"), "请输入正确的密码"},
      {"password of 13 bytes", rules::checkNewPassword("abcdefgh12345", "abcdefgh12345"), "请输入正确的密码"},
      {"confirmation differs", rules::checkNewPassword("abc123", "abc124"), "两次输入的密码不一致"},
      {"password", rules::checkNewPassword("abc123", "abc123"), nullptr},
      {"account empty", rules::checkAppealAccount(withAccount("")), "请输入您的账号"},
      {"account of three letters", rules::checkAppealAccount(withAccount("abc")), "账号位数不符，请重新输入"},
      {"account of eight digits", rules::checkAppealAccount(withAccount("12345678")), "账号不能为纯数字"},
      {"account as a decimal", rules::checkAppealAccount(withAccount("1234.5")), "账号不能为纯数字"},
      {"name empty", rules::checkAppealAccount(withName("")), "请输入您的真实姓名"},
      {"name of three digits", rules::checkAppealAccount(withName("123")), "姓名不能为数字"},
      {"ID card empty", rules::checkAppealAccount(withId("")), "请输入您绑定的身份证号码"},
      {"ID card of 16", rules::checkAppealAccount(withId("1101011990010112")), "请输入正确的身份证号码"},
      {"ID card of 15", rules::checkAppealAccount(withId("110101900101123")), nullptr},
      {"first appeal page", rules::checkAppealAccount(account), nullptr},
      {"appeal account empty", rules::checkAppealDetails({"", "2016-01-01", "2016-01-01", "1", "2", "1", "2", "1"}),
       "请输入账号"},
      {"registration date empty", rules::checkAppealDetails(detailsWith("", "2016-01-01")), "请输入注册时间"},
      {"registration month 13", rules::checkAppealDetails(detailsWith("2016-13-01", "2016-01-01")), "请输入正确的注册时间"},
      {"registration one-digit month", rules::checkAppealDetails(detailsWith("2016-1-01", "2016-01-01")),
       "请输入正确的注册时间"},
      {"login date empty", rules::checkAppealDetails(detailsWith("2016-01-01", "")), "请输入最后登陆时间"},
      {"login day 32", rules::checkAppealDetails(detailsWith("2016-01-01", "2016-01-32")), "请输入正确的登陆时间"},
      {"one-digit day, 31st of February", rules::checkAppealDetails(detailsWith("2016-01-1", "2016-02-31")), nullptr},
      {"beans missing", rules::checkAppealDetails(noBeans), "请输入金豆数"},
      {"ingots missing", rules::checkAppealDetails(noIngots), "请输入元宝数"},
      {"contact phone missing", rules::checkAppealDetails(noPhone), "请填入您的电话号码"},
      {"second appeal page", rules::checkAppealDetails(details), nullptr},
  };
  for (const RuleCase& c : cases) {
    // The branch is needed because building a std::string from a null pointer is undefined
    // behaviour.
    if (c.expected) {
      // Wrapping the expected text in an optional string compares contents, not pointers, and
      // makes a missing toast a plain mismatch.
      EXPECT_EQ(c.toast, std::optional<std::string>(c.expected)) << c.what;
    } else {
      EXPECT_EQ(c.toast, std::nullopt) << c.what;
    }
  }
}

// Calls complaintBody directly, without the field rules in front of it, so it can be given texts
// that the form would refuse.
TEST(RetrieveFormRulesTest, AppealNumbersAreWhatTheirTextsReadAsAndZeroOtherwise) {
  HallReticeveSocketProcesser::Complaint appeal;
  appeal.account = "player01";
  appeal.legalName = "张三";
  appeal.idCard = "110101199001011234";
  appeal.registered = "2016-01-01";
  // The form would refuse this date; the body still carries it letter for letter, because only the
  // amounts are converted.
  appeal.lastLogin = "2016-1-1 typed";
  appeal.beansFrom = "abc";
  appeal.beansTo = "100";
  // Hex is read as a number: 0x1F is 1 * 16 + 15 = 31, which is what poV must hold.
  appeal.ingotsFrom = "0x1F";
  appeal.ingotsTo = " 2.5 ";
  // An empty amount becomes the number 0 in reV, while the empty time below stays an empty text in
  // laRT.
  appeal.recharge = "";
  appeal.rechargeTime = "";
  appeal.contactPhone = "010-12345678";
  EXPECT_EQ(HallReticeveSocketProcesser::complaintBody(appeal),
            (Json{{"loN", "player01"}, {"reN", "张三"}, {"reID", "110101199001011234"}, {"reT", "2016-01-01"},
                  {"laLT", "2016-1-1 typed"}, {"caV", 0}, {"caV0", 100}, {"poV", 31}, {"poV1", 2.5}, {"reV", 0},
                  {"laRT", ""}, {"coN", "010-12345678"}}));
  appeal.recharge = "1e400";  // a number, but none that JSON can carry
  // A double ends near 1.8e308, so 1e400 reads as infinity, and nlohmann::json writes infinity as
  // null. The value has to become 0 before it goes into the body.
  EXPECT_EQ(HallReticeveSocketProcesser::complaintBody(appeal)["reV"], 0);
}

// --- the windows ----------------------------------------------------------------------------

class PasswordRecoveryTest : public LobbyTest {
 protected:
  // The login window as a player comes back to it, below the hub: its processor is in the chain.
  void openLoginWindow() { stack().pushWnd<HallLogin>(Json{{"isExit", true}}); }

  // The server must be up before the hub is pushed, because the hub starts connecting by itself
  // when it opens. The scenario sets what the server answers with; an empty object leaves its
  // defaults.
  void openHub(Json scenario = Json::object()) {
    startPeer(std::move(scenario));
    m_hub = stack().pushWnd<HallRetrievePassword>();
    // A failed ASSERT leaves only this helper, and the calling test runs on.
    ASSERT_TRUE(runUntil([] { return SocketManager::getInstance().isConnected(); }));
  }
  // A hub whose connection never completes.
  void openOfflineHub() {
    // The port has to be set before the hub opens, since that is when it is used. The two frames
    // then let the attempt begin, and the hub stays in the state where isConnected() is false.
    G().SERVIER_PORT = std::to_string(m_stalled.port());
    m_hub = stack().pushWnd<HallRetrievePassword>();
    frames(2);
  }

  // Needs m_hub, so openHub or openOfflineHub must have run. The returned pointer keeps the page
  // object alive even after the hub has let go of it.
  std::shared_ptr<HallPhoneRetrieve> phonePage() {
    m_hub->openPhoneRetrieve();
    return m_hub->getPhoneRetrieve();
  }
  // The phone page with a code requested and its validity running.
  std::shared_ptr<HallPhoneRetrieve> pageWithCode() {
    auto page = phonePage();
    page->getPhoneField()->enterText(kPhone);
    page->onGetCode();
    // The validity starts with the server's reply, not with the tap, hence the wait. It is an
    // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_TRUE(runUntil([&] { return page->isValidity(); }));
    return page;
  }
  // Skips the phone page by handing the hub the body that a successful code check would bring, so
  // tests of the password page need no code.
  std::shared_ptr<HallPhoneNewPassword> newPasswordPage() {
    m_hub->nextStepPhoneNewPassword(Json{{"re", 1}, {"id", kPhone}});
    return m_hub->getPhoneNewPassword();
  }

  static void markToast() { Toast::getInstance().show(std::string(kSentinel)); }
  // No toast reads as an empty text, so callers can compare with a plain string.
  static std::string shownToast() { return toast().value_or(""); }
  // Waits for at least n frames, so a surplus frame does not fail here; tests that care about the
  // exact number check the size themselves.
  bool awaitFrames(int cmd, std::size_t n = 1) {
    return runUntil([&] { return peerFrames(cmd).size() >= n; });
  }
  // A frame without a body gives a null Json, which then fails the comparison instead of throwing.
  static Json bodyOf(const Json& frame) { return frame.value("body", Json()); }

  // Set by openHub or openOfflineHub and empty until then. It keeps the hub object alive after its
  // window has closed.
  std::shared_ptr<HallRetrievePassword> m_hub;
  testsupport::StalledListener m_stalled;
};

TEST_F(PasswordRecoveryTest, TheHubConnectsWithoutLoggingInAndClosesTheConnectionWhenItCloses) {
  openLoginWindow();
  // Counted with the login window already open, so the one extra processor seen later is the hub's
  // own.
  const std::size_t chainBefore = SocketManager::getInstance().processerCount();
  openHub();
  EXPECT_EQ(SocketManager::getInstance().processerCount(), chainBefore + 1);
  // Gives a stray login request time to reach the server; without it the check for no 10020 frame
  // could pass too early.
  settle();
  EXPECT_TRUE(peerFrames(10020).empty()) << "the login window's login request went out";
  EXPECT_FALSE(loadingVisible());

  stack().disPatchKeyBackEvent();  // as the main scene hands the back key on
  EXPECT_EQ(topClass(), "HallLogin");
  EXPECT_FALSE(SocketManager::getInstance().hasSocket());
  EXPECT_EQ(SocketManager::getInstance().processerCount(), chainBefore);
}

TEST_F(PasswordRecoveryTest, EachPageRefusesWithItsToastSendsNothingAndKeepsItsFields) {
  openHub();
  auto page = phonePage();
  page->getPhoneField()->enterText("1380013800");
  page->onGetCode();
  EXPECT_EQ(shownToast(), "请输入正确的手机号码");
  EXPECT_EQ(page->getPhoneField()->getText(), "1380013800");
  page->getCodeField()->enterText("12a4");
  // The phone field still holds the bad ten-digit number and no code was ever requested, yet the
  // toast is about the code's form. So this step checks the code's form before the validity and
  // does not stop at the phone number.
  page->onNext();
  EXPECT_EQ(shownToast(), "请输入四位数字的验证码");
  m_hub->backPhoneRetrieve();

  auto passwordPage = newPasswordPage();
  passwordPage->getPasswordField()->enterText("abc12");
  passwordPage->getConfirmField()->enterText("abc12");
  passwordPage->onNext();
  EXPECT_EQ(shownToast(), "请输入正确的密码");
  EXPECT_EQ(passwordPage->getPasswordField()->getText(), "abc12");
  // Going back from the password page opens the phone page again, so a second step back is needed
  // to reach the hub.
  m_hub->backPhoneNewPassword();
  m_hub->backPhoneRetrieve();

  m_hub->openComplaintInputInfo();
  auto first = m_hub->getComplaintInputInfo();
  first->getAccountField()->enterText("12345678");
  first->getNameField()->enterText("张三");
  first->getIdCardField()->enterText("110101199001011234");
  first->onNext();
  EXPECT_EQ(shownToast(), "账号不能为纯数字");
  EXPECT_EQ(topClass(), "HallComplaintInputInfo");

  first->getAccountField()->setText("player01");
  first->onNext();
  auto second = m_hub->getComplaintDetailed();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->getField("TextField_account")->getText(), "player01");
  // The fields after this one are still empty. The toast names the registration date, which shows
  // that its rule comes before theirs.
  second->getField("TextField_zhuche_time")->enterText("2016-13-01");
  second->onNext();
  EXPECT_EQ(shownToast(), "请输入正确的注册时间");
  EXPECT_EQ(second->getField("TextField_zhuche_time")->getText(), "2016-13-01");

  // Lets anything wrongly sent arrive before the four request commands, for the code, its check,
  // the reset and the appeal, are looked for.
  settle();
  for (int cmd : {50034, 50036, 50037, 50038}) EXPECT_TRUE(peerFrames(cmd).empty()) << cmd;
}

TEST_F(PasswordRecoveryTest, TheResendWaitAndTheValidityGuardTheGetCodeButton) {
  // The validity of 120 s is twice the 60 s wait, so there is a stretch in which only the validity
  // holds the button back, and the two refusals can be told apart.
  openHub(Json{{"sms_valid_ms", 120000}});
  auto page = pageWithCode();
  ASSERT_TRUE(awaitFrames(50034));
  EXPECT_EQ(bodyOf(peerFrames(50034)[0]), (Json{{"id", kPhone}}));
  EXPECT_TRUE(page->isNotTime());
  EXPECT_FALSE(loadingVisible());  // a code request shows no loading view

  page->onGetCode();
  EXPECT_EQ(shownToast(), "请隔一分钟后再获取");

  // The wait ends 60 s after the tap; the code sent is still valid for a minute more. (The
  // connection goes first, so that the clock can run without heartbeats.)
  SocketManager::getInstance().closeSocket();
  step(60.0);
  EXPECT_FALSE(page->isNotTime());
  EXPECT_TRUE(page->isValidity());
  // The connection is already closed, but the toast is about the code and not about being offline:
  // the validity is checked before the connection.
  page->onGetCode();
  EXPECT_EQ(shownToast(), "验证码还未过期,请不要重复获取!");
  // 60 s + 60 s reach the 120 s that the scenario set.
  step(60.0);
  EXPECT_FALSE(page->isValidity());
  EXPECT_EQ(peerFrames(50034).size(), 1u);
}

TEST_F(PasswordRecoveryTest, AStillValidReplyStartsNoTimerAndNextThenSaysExpired) {
  openHub();
  auto page = phonePage();
  // The reply is handed in directly, with no request before it. It carries a validity of 60000 ms,
  // but the result -2 keeps the timer from starting.
  deliver(CODE_TYPE_USER, 50035, Json{{"re", -2}, {"exT", 60000}});
  EXPECT_EQ(shownToast(), "验证码还未过期,请使用上一条验证码验证!");
  EXPECT_FALSE(page->isValidity());

  // A reply without a validity starts nothing either.
  deliver(CODE_TYPE_USER, 50035, Json{{"re", 1}});
  EXPECT_FALSE(page->isValidity());

  page->getPhoneField()->enterText(kPhone);
  page->getCodeField()->enterText("1234");
  // "1234" passes the form rule, so the next thing to stop it is the missing validity, and no
  // check request goes out.
  page->onNext();
  EXPECT_EQ(shownToast(), "验证码已过期");
  settle();
  EXPECT_TRUE(peerFrames(50036).empty());

  // With the page gone, a validity reply has nowhere to go.
  m_hub->backPhoneRetrieve();
  deliver(CODE_TYPE_USER, 50035, Json{{"re", 1}, {"exT", 60000}});
  EXPECT_EQ(m_hub->getPhoneRetrieve(), nullptr);
}

TEST_F(PasswordRecoveryTest, TheCodeCheckOpensTheNewPasswordPageForTheVerifiedNumber) {
  openHub();
  auto page = pageWithCode();
  page->getCodeField()->enterText("9999");
  page->onNext();
  EXPECT_TRUE(loadingShows(HallPhoneRetrieve::kSubmittingText));
  ASSERT_TRUE(runUntil([] { return toast() == std::optional<std::string>("验证码验证失败，请重新提交!"); }));
  EXPECT_FALSE(loadingVisible());
  EXPECT_EQ(topClass(), "HallPhoneRetrieve");

  // A refused code leaves the validity running, so the player can correct the code and submit
  // again without requesting a new one.
  page->getCodeField()->setText("1234");
  page->onNext();
  ASSERT_TRUE(runUntil([&] { return m_hub->getPhoneNewPassword() != nullptr; }));
  // The refused try with 9999 left a frame too, so the last frame is the one to compare.
  EXPECT_EQ(bodyOf(peerFrames(50036).back()), (Json{{"id", kPhone}, {"auC", "1234"}}));
  EXPECT_EQ(m_hub->getPhoneNewPassword()->getPhone(), kPhone);
  EXPECT_EQ(m_hub->getPhoneRetrieve(), nullptr);
  EXPECT_FALSE(loadingVisible());

  // A reply without the number: the page takes the number the code was sent for.
  m_hub->backPhoneNewPassword();
  auto again = m_hub->getPhoneRetrieve();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->isValidity());  // a fresh page, no timer
  // Starts the validity by hand. Without it the next step would stop at the expired toast and no
  // number would be noted for the reply.
  again->onCountDown(60, VerifyCodeCountdown::KIND_VALIDITY);
  // Differs from the number used in the first half, so a leftover from that run cannot pass for
  // the right answer.
  again->getPhoneField()->enterText("13900139000");
  again->getCodeField()->enterText("1234");
  again->onNext();
  deliver(CODE_TYPE_USER, 50036, Json{{"re", 1}});
  ASSERT_NE(m_hub->getPhoneNewPassword(), nullptr);
  EXPECT_EQ(m_hub->getPhoneNewPassword()->getPhone(), "13900139000");
}

TEST_F(PasswordRecoveryTest, AResetTheServerRefusesLeavesThePageOpen) {
  openHub();
  auto page = newPasswordPage();
  EXPECT_EQ(widget<engine::ui::Text>(*page, "Label_account_text")->getString(), "");  // nobody signed in
  // The results 2 and -1 share one text, while 0 has its own.
  for (const auto& [result, text] : std::vector<std::pair<int, const char*>>{
           {0, "请填入正确的ID"}, {2, "请确认账号是否绑定了该手机"}, {-1, "请确认账号是否绑定了该手机"}}) {
    deliver(CODE_TYPE_USER, 50037, Json{{"re", result}, {"loN", "player001"}});
    EXPECT_EQ(shownToast(), text) << result;
    EXPECT_EQ(topClass(), "HallPhoneNewPassword") << result;
  }
}

TEST_F(PasswordRecoveryTest, TheDoneNoticeClosesTheRoadAfterThreeSecondsAndItsBackKeyReopensThePasswordPage) {
  // The saved account has the same name as the server's, which lets the test see the saved
  // password change from "old-pass" to the new one after the reset.
  kLoginInfo().recordAccountInfo(Json{{"act", "player001"}, {"pwd", "old-pass"}});
  openHub(Json{{"account", "player001"}});
  auto page = newPasswordPage();
  page->getPasswordField()->enterText("Newpass1");
  page->getConfirmField()->enterText("Newpass1");
  page->onNext();
  EXPECT_TRUE(loadingShows(HallPhoneNewPassword::kSendingText));
  ASSERT_TRUE(runUntil([&] { return m_hub->getPhoneOperationYes() != nullptr; }));
  EXPECT_EQ(bodyOf(peerFrames(50037)[0]), (Json{{"loN", 0}, {"phN", kPhone}, {"neP", "Newpass1"}}));
  EXPECT_EQ(kLoginInfo().getLastAccount(), (Json{{"act", "player001"}, {"pwd", "Newpass1"}}));
  EXPECT_EQ(m_hub->getPhoneNewPassword(), nullptr);

  // The back key within the 3 s: the password page again, ready to send once more.
  step(1.5);
  stack().disPatchKeyBackEvent();  // as the main scene hands the back key on
  EXPECT_EQ(m_hub->getPhoneOperationYes(), nullptr);
  auto reopened = m_hub->getPhoneNewPassword();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->getPhone(), kPhone);
  // 1.5 s + 3.0 s = 4.5 s since the notice opened, well past its 3 s. A count that outlived the
  // notice would have closed the road by now.
  step(3.0);
  EXPECT_EQ(topClass(), "HallPhoneNewPassword");  // the count ended with the notice

  reopened->getPasswordField()->enterText("Newpass2");
  reopened->getConfirmField()->enterText("Newpass2");
  reopened->onNext();
  ASSERT_TRUE(runUntil([&] { return m_hub->getPhoneOperationYes() != nullptr; }));
  // 2.9 s and then 0.2 s put the two checks on either side of the 3 s mark.
  step(2.9);
  EXPECT_EQ(topClass(), "HallPhoneOperationYes");
  step(0.2);
  // No login window was opened in this test, so closing the road leaves the stack empty.
  EXPECT_TRUE(stack().getWnds().empty()) << topClass();
  EXPECT_FALSE(SocketManager::getInstance().hasSocket());
}

TEST_F(PasswordRecoveryTest, TheAppealGoesOutAndTheSentNoticeOpensWithoutWaitingForAReply) {
  openHub();
  // Counted with only the hub open, so the second page's processor shows up as one more and its
  // removal as a return to this number.
  const std::size_t chain = SocketManager::getInstance().processerCount();
  m_hub->openComplaintInputInfo();
  auto first = m_hub->getComplaintInputInfo();
  first->getAccountField()->enterText("player01");
  first->getNameField()->enterText("张三");
  first->getIdCardField()->enterText("110101199001011234");
  first->onNext();
  auto second = m_hub->getComplaintDetailed();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(m_hub->getComplaintInputInfo(), nullptr);
  EXPECT_EQ(SocketManager::getInstance().processerCount(), chain + 1);

  // The check boxes start clear and exclude each other.
  EXPECT_FALSE(second->getNoRechargeBox()->isSelected());
  EXPECT_FALSE(second->getRechargeBox()->isSelected());
  tap(*second->getRechargeBox());
  tap(*second->getNoRechargeBox());
  EXPECT_TRUE(second->getNoRechargeBox()->isSelected());
  EXPECT_FALSE(second->getRechargeBox()->isSelected());

  // Its own processor takes the recovery replies and drops them.
  markToast();
  // With the phone road's handling in charge, this reply would open the password page. Here
  // neither a toast nor a page may follow.
  deliver(CODE_TYPE_USER, 50036, Json{{"re", 1}, {"id", kPhone}});
  EXPECT_EQ(shownToast(), kSentinel);
  EXPECT_EQ(m_hub->getPhoneNewPassword(), nullptr);

  // Makes the field differ from the record of the first page. The appeal must carry player02 from
  // the field, while the page reopened later shows player01 from the record.
  second->getField("TextField_account")->setText("player02");
  for (const auto& [name, text] : std::vector<std::pair<const char*, const char*>>{
           {"TextField_zhuche_time", "2016-01-1"}, {"TextField_denglu_time", "2016-02-31"},
           {"TextField_jindou", "abc"}, {"TextField_zhi_jindou", "100"}, {"TextField_yuanbao", "1"},
           {"TextField_zhi_yuanbao", "2"}, {"TextField_dianhua", "010-12345678"}}) {
    second->getField(name)->enterText(text);
  }
  second->onNext();
  // Checked straight after the call, with no frames run in between, so the notice cannot depend on
  // an answer from the server.
  EXPECT_NE(m_hub->getComplaintOperationYes(), nullptr);
  EXPECT_EQ(m_hub->getComplaintDetailed(), nullptr);
  EXPECT_EQ(SocketManager::getInstance().processerCount(), chain);
  ASSERT_TRUE(awaitFrames(50038));
  // The recharge fields were never filled, which gives reV 0 and an empty laRT; "abc" becomes 0 in
  // caV, and the odd dates arrive as typed.
  EXPECT_EQ(bodyOf(peerFrames(50038)[0]),
            (Json{{"loN", "player02"}, {"reN", "张三"}, {"reID", "110101199001011234"}, {"reT", "2016-01-1"},
                  {"laLT", "2016-02-31"}, {"caV", 0}, {"caV0", 100}, {"poV", 1}, {"poV1", 2}, {"reV", 0},
                  {"laRT", ""}, {"coN", "010-12345678"}}));

  // Its back key opens the second page again with the record; the jump button closes the road.
  stack().disPatchKeyBackEvent();  // as the main scene hands the back key on
  auto reopened = m_hub->getComplaintDetailed();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->getField("TextField_account")->getText(), "player01");
  // The reopened page keeps only what the record holds, so the dates, amounts and phone must be
  // entered again before it will send.
  reopened->getField("TextField_zhuche_time")->enterText("2016-01-01");
  reopened->getField("TextField_denglu_time")->enterText("2016-01-01");
  for (const char* name : {"TextField_jindou", "TextField_zhi_jindou", "TextField_yuanbao", "TextField_zhi_yuanbao",
                           "TextField_dianhua"}) {
    reopened->getField(name)->enterText("1");
  }
  reopened->onNext();
  auto notice = m_hub->getComplaintOperationYes();
  ASSERT_NE(notice, nullptr);
  tap(*widget<engine::ui::Button>(*notice, "Button_tiaozhuan"));
  EXPECT_TRUE(stack().getWnds().empty()) << topClass();
  EXPECT_FALSE(SocketManager::getInstance().hasSocket());
}

TEST_F(PasswordRecoveryTest, WithoutAConnectionNothingIsSentAndTheFieldsStay) {
  openOfflineHub();
  ASSERT_FALSE(SocketManager::getInstance().isConnected());
  auto page = phonePage();
  page->getPhoneField()->enterText(kPhone);
  page->onGetCode();
  EXPECT_EQ(shownToast(), UserServiceRequest::kOfflineText);
  // A request that was not sent must not start the one-minute wait, or the player could not try
  // again once the connection is back.
  EXPECT_FALSE(page->isNotTime());
  // No reply can come here, so the validity is started by hand; otherwise the next step would end
  // at the expired toast and never get to the connection check.
  page->onCountDown(60, VerifyCodeCountdown::KIND_VALIDITY);
  page->getCodeField()->enterText("1234");
  page->onNext();
  EXPECT_EQ(shownToast(), UserServiceRequest::kOfflineText);
  EXPECT_FALSE(loadingVisible());
  EXPECT_EQ(page->getCodeField()->getText(), "1234");

  m_hub->backPhoneRetrieve();
  // Goes straight to the second page with a record. The ID card "1" would fail the first page's
  // rule, but the second page does not check it again, so the send is still reached.
  m_hub->nextStepComplaintDetailed(Json{{"accountId", "player01"}, {"compellation", "张三"}, {"idCard", "1"}});
  auto second = m_hub->getComplaintDetailed();
  for (const char* name : {"TextField_zhuche_time", "TextField_denglu_time"}) second->getField(name)->enterText("2016-01-01");
  for (const char* name : {"TextField_jindou", "TextField_zhi_jindou", "TextField_yuanbao", "TextField_zhi_yuanbao",
                           "TextField_dianhua"}) {
    second->getField(name)->enterText("1");
  }
  second->onNext();
  EXPECT_EQ(shownToast(), UserServiceRequest::kOfflineText);
  EXPECT_EQ(topClass(), "HallComplaintDetailed");
  EXPECT_EQ(second->getField("TextField_dianhua")->getText(), "1");
}

// The phone road as a player runs it, with taps, against the server over TCP: no login goes
// out, the saved account takes the new password, and no log line shows it.
TEST_F(PasswordRecoveryTest, ThePhoneRoadRunsToTheNoticeAgainstTheServer) {
  G().DEBUG = 1;
  constexpr const char* kNewPassword = "Brand9new";
  kLoginInfo().recordAccountInfo(Json{{"act", "hall-player"}, {"pwd", "forgotten"}});
  // Opened first so that it lies below the hub: its processor could send a login once connected,
  // and it is the window left on top when the road closes.
  openLoginWindow();
  openHub(Json{{"account", "hall-player"}, {"sms_code", "2468"}});

  tap(*widget<engine::ui::Button>(*m_hub, "Button_shouji"));
  auto page = m_hub->getPhoneRetrieve();
  ASSERT_NE(page, nullptr);
  page->getPhoneField()->enterText(kPhone);
  tap(*widget<engine::ui::Button>(*page, "Button_get_security_code"));
  ASSERT_TRUE(runUntil([&] { return page->isValidity(); }));
  // While the wait runs, the countdown label takes the place of the button's picture.
  EXPECT_TRUE(widget<engine::ui::Text>(*page, "Label_countdown")->isVisible());
  EXPECT_FALSE(widget<engine::ui::Widget>(*page, "Image_huoqu")->isVisible());
  page->getCodeField()->enterText("2468");
  tap(*widget<engine::ui::Button>(*page, "Button_next"));
  ASSERT_TRUE(runUntil([&] { return m_hub->getPhoneNewPassword() != nullptr; }));

  auto passwordPage = m_hub->getPhoneNewPassword();
  passwordPage->getPasswordField()->enterText(kNewPassword);
  passwordPage->getConfirmField()->enterText(kNewPassword);
  tap(*widget<engine::ui::Button>(*passwordPage, "Button_next"));
  ASSERT_TRUE(runUntil([&] { return m_hub->getPhoneOperationYes() != nullptr; }));

  EXPECT_TRUE(peerFrames(10020).empty());
  // The exact count proves that one tap sends one request, and the ASSERT keeps the index below
  // from reading an empty list.
  ASSERT_EQ(peerFrames(50034).size(), 1u);
  EXPECT_EQ(bodyOf(peerFrames(50034)[0]), (Json{{"id", kPhone}}));
  ASSERT_EQ(peerFrames(50036).size(), 1u);
  EXPECT_EQ(bodyOf(peerFrames(50036)[0]), (Json{{"id", kPhone}, {"auC", "2468"}}));
  ASSERT_EQ(peerFrames(50037).size(), 1u);
  EXPECT_EQ(bodyOf(peerFrames(50037)[0]), (Json{{"loN", 0}, {"phN", kPhone}, {"neP", kNewPassword}}));
  EXPECT_EQ(kLoginInfo().getLastAccount(), (Json{{"act", "hall-player"}, {"pwd", kNewPassword}}));

  // Just past the 3 s of the notice, after which the whole road closes by itself.
  step(3.1);
  EXPECT_EQ(topClass(), "HallLogin");
  EXPECT_EQ(countOf("HallRetrievePassword"), 0u);
  EXPECT_FALSE(SocketManager::getInstance().hasSocket());
  // An empty log would satisfy the two checks below without proving anything, so it must hold
  // something first.
  EXPECT_FALSE(m_log.all().empty());
  EXPECT_FALSE(m_log.contains(kNewPassword));
  EXPECT_FALSE(m_log.contains("2468"));
}

}  // namespace
}  // namespace app::test
