// The account windows of the player-info centre: the field rules with their toasts, the code
// flow (resend wait, validity, the check and the request that follows it) and each window's
// request and result against the scripted game server on 127.0.0.1.
#include <string>
#include <vector>

#include "PlayerInfoTestSupport.h"
#include "app/hall/playerInfo/AccountFormRules.h"
#include "app/hall/playerInfo/ActiveSuccessWnd.h"
#include "app/hall/playerInfo/BindPhoneWnd.h"
#include "app/hall/playerInfo/ChangePhoneWnd.h"
#include "app/hall/playerInfo/CommonActiveWnd.h"
#include "app/hall/playerInfo/ModifyPwdWnd.h"
#include "app/hall/playerInfo/PhoneActiveWnd.h"
#include "app/hall/common/CommonAnimManager.h"

namespace app::test {
namespace {

namespace rules = AccountFormRules;

// --- field rules ------------------------------------------------------------------------------

TEST(AccountFormRulesTest, EachFieldAnswersWithTheToastOfItsFirstFailingRule) {
  // The rule runs while the table is being built, so a row holds its finished answer and the loop
  // below only compares.
  struct Case {
    const char* what;
    rules::Toast toast;
    const char* expected;  // null: passes
  };
  // Rows aim at one rule by passing the ones before it. The phone with a blank has 11 characters
  // and the password with an underscore 6, both accepted lengths, so their toasts can only come
  // from the symbol rule. Likewise the ID card with a dash has 18 characters. Lengths are tried on
  // both sides of a limit: phones of 10 and 12 digits around the valid 11, passwords of 5 and 13.
  const std::vector<Case> cases = {
      {"phone empty", rules::checkPhone(""), "请输入手机号码"},
      {"phone with a blank", rules::checkPhone("1380013800 "), "手机包含不合法符号，请重新输入"},
      {"phone with a letter", rules::checkPhone("1380013800a"), "手机包含不合法符号，请重新输入"},
      {"phone of 10 digits", rules::checkPhone("1380013800"), "手机号位数不符，请重新输入"},
      {"phone of 12 digits", rules::checkPhone("138001380000"), "手机号位数不符，请重新输入"},
      {"phone", rules::checkPhone("13800138000"), nullptr},
      {"code empty", rules::checkCode(""), "请输入验证码"},
      {"code with a letter", rules::checkCode("12a4"), "请输入正确的验证码"},
      {"code of 3 digits", rules::checkCode("123"), "请输入正确的验证码"},
      {"code", rules::checkCode("0123"), nullptr},
      {"password empty", rules::checkPassword(""), "请输入密码"},
      {"password of 13 letters", rules::checkPassword("abcdefghijklm"), "密码位数不符，请重新输入"},
      {"password of 5", rules::checkPassword("abc12"), "密码位数不符，请重新输入"},
      {"password with an underscore", rules::checkPassword("abc_12"), "密码带有不合法的符号，请重新输入"},
      {"password", rules::checkPassword("abc123"), nullptr},
      {"confirmation differs", rules::checkConfirmation("abc123", "abc124"), "两次输入的密码不相同，请重新输入"},
      {"account empty", rules::checkAccount(""), "请输入账号"},
      {"account of 5", rules::checkAccount("abcde"), "账号位数不符，请重新输入"},
      {"account of six digits", rules::checkAccount("123456"), "账号不能为纯数字"},
      {"account as a decimal", rules::checkAccount("1234.5"), "账号不能为纯数字"},
      {"account in hex", rules::checkAccount(" 0x1F2 "), "账号不能为纯数字"},
      {"account of a letter and digits", rules::checkAccount("a12345"), nullptr},
      {"account equals password", rules::checkAccountAndPassword("abc123", "abc123"), "账号跟密码不能相同，请重新输入"},
      {"ID card empty", rules::checkIdCard(""), "请输入身份证"},
      {"ID card of 17", rules::checkIdCard("11010119900101123"), "身份证位数不符，请重新输入"},
      {"ID card of 18", rules::checkIdCard("11010119900101123X"), nullptr},
      {"ID card of 19", rules::checkIdCard("110101199001011234X"), nullptr},
      {"ID card with a dash", rules::checkIdCard("110101-19900101123"), "身份证不存在，请重新输入"},
      {"name empty", rules::checkName(""), "请输入姓名"},
      {"name with an ASCII letter", rules::checkName("张a"), "姓名有误，请重新输入"},
      {"name with a blank", rules::checkName("张 三"), "姓名有误，请重新输入"},
      {"name", rules::checkName("张三"), nullptr},
      {"old password short", rules::checkPasswordChange("abc", "abc1234", "abc1234"), "原密码位数不符，请重新输入"},
      {"new password symbols", rules::checkPasswordChange("abc123", "abc-1234", "abc-1234"),
       "新密码带有不合法的符号，请重新输入"},
      {"new confirmation differs", rules::checkPasswordChange("abc123", "abc1234", "abc1235"),
       "两次输入的密码不相同，请重新输入"},
      {"new password = old", rules::checkPasswordChange("abc123", "abc123", "abc123"), "您的新密码与原密码相同"},
      {"password change", rules::checkPasswordChange("abc123", "abc1234", "abc1234"), nullptr},
  };
  for (const Case& c : cases) {
    if (c.expected) {
      // Wrapping the expected text in an optional makes a rule that raised no toast fail its row
      // as unequal, with no empty optional being read.
      EXPECT_EQ(c.toast, std::optional<std::string>(c.expected)) << c.what;
    } else {
      EXPECT_EQ(c.toast, std::nullopt) << c.what;
    }
  }
}

TEST(AccountFormRulesTest, TheActivationResultMasksEachCharacterOfThePassword) {
  EXPECT_EQ(ActiveSuccessWnd::masked("abc123"), "******");
  // Two three-byte characters and a digit make 7 bytes but 3 characters, so a mask counted in
  // bytes would show seven stars.
  EXPECT_EQ(ActiveSuccessWnd::masked("密码1"), "***");
  EXPECT_EQ(ActiveSuccessWnd::masked(""), "");
}

// --- the windows against the server -------------------------------------------------------------

class AccountWindowsTest : public PlayerInfoTest {
 protected:
  // A guest (status 0) or an activated account (1) with a saved login, and the centre open.
  void openAsUser(Json user, Json extra = Json::object()) {
    // The scenario starts from the test's extra keys. The user is assigned over them, while
    // emplace fills in accountName and sms_valid_ms only where the test gave none.
    Json scenario = std::move(extra);
    user["niN"] = "阿明";
    user.emplace("accountName", "player01");
    scenario["user"] = user;
    // Two minutes, twice the resend wait, so there is a stretch in which the wait is over but the
    // code is still valid.
    scenario.emplace("sms_valid_ms", 120000);
    signInThroughTheServer(scenario);
    // The own account is recorded between two others, so code that takes the first or the last
    // saved login instead of looking up player01 gets a wrong password and fails.
    kLoginInfo().recordAccountInfo(Json{{"act", "other01"}, {"pwd", "other1"}});
    kLoginInfo().recordAccountInfo(Json{{"act", "player01"}, {"pwd", "saved1"}});
    kLoginInfo().recordAccountInfo(Json{{"act", "latest01"}, {"pwd", "latest1"}});
    m_centre = openCentre();
  }
  template <class W>
  std::shared_ptr<W> top() {
    // Null when the top window is of another type, which is why the tests check the result before
    // using it, or first wait for the window by name.
    return std::dynamic_pointer_cast<W>(stack().getTopWnd());
  }
  // The code flow up to the resend wait: a code asked for `phone`, and its validity reply.
  void askCode(const UIWndBase& wnd, std::size_t framesBefore = 0) {
    press(wnd, "btn_check");
    // framesBefore is the number of code requests the server already holds. Waiting for one more
    // keeps an earlier request from passing as the new one.
    ASSERT_TRUE(awaitFrames(50034, framesBefore + 1));
    // The request reaching the server is only half of the exchange; the tests go on to read state
    // that the reply sets.
    ASSERT_TRUE(awaitLoadingGone());
  }
  // Gives nothing both when no logins are saved and when the account is not among them; an entry
  // without a password gives an empty text instead. The first matching entry wins.
  static std::optional<std::string> savedPassword(const std::string& account) {
    const auto saved = kLoginInfo().getAccountRecord();
    if (!saved) return std::nullopt;
    for (const Json& entry : *saved) {
      if (entry.value("act", "") == account) return entry.value("pwd", "");
    }
    return std::nullopt;
  }

  // Null until openAsUser has run, so a test calls that before it opens a window through the
  // centre.
  std::shared_ptr<PlayerInfoWnd> m_centre;
};

TEST_F(AccountWindowsTest, ARuleFailureSendsNothingAndKeepsTheFields) {
  openAsUser(Json{{"status", 0}});
  m_centre->onAction(PlayerInfoWnd::ACTION_PHONE_ACTIVE);
  auto active = top<PhoneActiveWnd>();
  ASSERT_NE(active, nullptr);
  fill(*active, "tf_phone", "1380013800");
  press(*active, "btn_check");
  EXPECT_EQ(toast(), std::optional<std::string>("手机号位数不符，请重新输入"));
  // The phone is put right first, so that the next toast can come from the password. The remaining
  // fields are not filled in and yet raise no toast: the password is checked ahead of them.
  fill(*active, "tf_phone", kPhone);
  fill(*active, "tf_pwd", "abc_12");
  press(*active, "btn_submit");
  EXPECT_EQ(toast(), std::optional<std::string>("密码带有不合法的符号，请重新输入"));
  EXPECT_EQ(field(*active, "tf_pwd")->getText(), "abc_12");
  // An absent frame proves something only once a wrongly sent one would have had time to arrive,
  // so this comes before the two checks for emptiness.
  settle();
  EXPECT_TRUE(peerFrames(50034).empty());
  EXPECT_TRUE(peerFrames(50036).empty());
  EXPECT_FALSE(loadingVisible());
}

TEST_F(AccountWindowsTest, TheResendWaitAndTheValidityGuardTheCodeButton) {
  openAsUser(Json{{"status", 1}});
  m_centre->onAction(PlayerInfoWnd::ACTION_BIND_PHONE);
  auto bind = top<BindPhoneWnd>();
  ASSERT_NE(bind, nullptr);
  fill(*bind, "tf_phone", kPhone);
  askCode(*bind);
  EXPECT_EQ(bodyOf(peerFrames(50034)[0]), (Json{{"id", kPhone}}));
  EXPECT_EQ(peerFrames(50034)[0].value("code", 0), CODE_TYPE_USER);
  EXPECT_EQ(textOf(*bind, "lab_check"), "已发送59S");
  EXPECT_TRUE(bind->isNotTime());
  EXPECT_TRUE(bind->isValidity());
  // Both guards hold at this point and the toast is the one of the wait, so the wait is tested
  // before the validity.
  press(*bind, "btn_check");
  EXPECT_EQ(toast(), std::optional<std::string>("请隔一分钟后再获取"));

  SocketManager::getInstance().closeSocket();  // so the clock runs without heartbeats
  // This ends the 60 s wait but only half of the 120 s validity: the label invites a new request,
  // yet the press is still refused, now with the other toast.
  step(60.0);
  EXPECT_FALSE(bind->isNotTime());
  EXPECT_EQ(textOf(*bind, "lab_check"), "获取验证码");
  press(*bind, "btn_check");
  EXPECT_EQ(toast(), std::optional<std::string>("验证码还未过期,请不要重复获取!"));
  // Together with the first step this makes 120 s, the whole sms_valid_ms.
  step(60.0);
  EXPECT_FALSE(bind->isValidity());
  // Three presses, one request: neither refused press reached the server.
  EXPECT_EQ(peerFrames(50034).size(), 1u);
}

TEST_F(AccountWindowsTest, TheValidityOfAReplyFollowsItsExT) {
  openAsUser(Json{{"status", 1}});
  m_centre->onAction(PlayerInfoWnd::ACTION_BIND_PHONE);
  auto bind = top<BindPhoneWnd>();
  ASSERT_NE(bind, nullptr);
  // The replies below are handed in by deliver, so the cases need no connection.
  SocketManager::getInstance().closeSocket();
  struct Case {
    Json reply;
    double runsFor;  // seconds; 0: no timer
  };
  // An exT of 0 falls back to 60 s, 2500 ms lasts beyond 2.5 s, and a reply with re 1 starts no
  // validity at all. The last case means something only because the one before it has run out by
  // then.
  for (const Case& c : {Case{Json{{"exT", 0}}, 60}, Case{Json{{"exT", 2500}}, 3}, Case{Json{{"re", 1}}, 0}}) {
    deliver(CODE_TYPE_USER, 50035, c.reply);
    EXPECT_EQ(bind->isValidity(), c.runsFor > 0) << c.reply.dump();
    if (c.runsFor == 0) continue;
    // The two steps land half a second before and after the expected end: for 2500 ms the code is
    // still valid at 2.5 s and gone at 3.5 s.
    step(c.runsFor - 0.5);
    EXPECT_TRUE(bind->isValidity()) << c.reply.dump();
    step(1.0);
    EXPECT_FALSE(bind->isValidity()) << c.reply.dump();
  }
}

TEST_F(AccountWindowsTest, PhoneActivationSendsItsRequestAfterTheCodeAndOpensTheResult) {
  openAsUser(Json{{"status", 0}}, Json{{"award", 500}});
  m_centre->onAction(PlayerInfoWnd::ACTION_PHONE_ACTIVE);
  auto active = top<PhoneActiveWnd>();
  ASSERT_NE(active, nullptr);
  fill(*active, "tf_phone", kPhone);
  askCode(*active);
  // All fields pass their local rules, the code 9999 included, so the refusal that follows comes
  // from the server's check and not from the form.
  for (auto [name, text] : std::vector<std::pair<const char*, const char*>>{
           {"tf_pwd", "abc123"}, {"tf_pwd2", "abc123"}, {"tf_id", "11010119900101123X"}, {"tf_name", "张三"},
           {"tf_code", "9999"}}) {
    fill(*active, name, text);
  }
  press(*active, "btn_submit");
  ASSERT_TRUE(awaitToast("验证码验证失败，请重新提交!"));
  EXPECT_FALSE(loadingVisible());
  // Submitting takes two requests: 50036 has the code checked, and only its success sends 50007
  // with the account data. A refused code must therefore leave no 50007 behind.
  EXPECT_TRUE(peerFrames(50007).empty());

  // Only the code is typed again; the second attempt relies on the other fields having survived
  // the refusal.
  fill(*active, "tf_code", "1234");
  press(*active, "btn_submit");
  ASSERT_TRUE(awaitTop("ActiveSuccessWnd"));
  // The refused attempt left a 50036 frame of its own, so the accepted one is the last. 50007 was
  // sent once and is read from the front.
  EXPECT_EQ(bodyOf(peerFrames(50036).back()), (Json{{"id", kPhone}, {"auC", "1234"}}));
  EXPECT_EQ(bodyOf(peerFrames(50007).at(0)), (Json{{"ty", 4}, {"pa", "abc123"}, {"phN", kPhone}, {"veC", "1234"},
                                                  {"idC", "11010119900101123X"}, {"co", "张三"}}));
  auto result = top<ActiveSuccessWnd>();
  EXPECT_EQ(textOf(*result, "lab_id"), std::string("账号为：") + kPhone);
  EXPECT_EQ(textOf(*result, "lab_pwd"), "密码为：******");
  // The 500 is the award set in the scenario; the rain animation checked next accompanies it.
  EXPECT_EQ(toast(), std::optional<std::string>("恭喜您获赠500金豆"));
  EXPECT_NE(CommonAnimManager::getInstance().getRainLayer(), nullptr);
  EXPECT_EQ(countOf("PhoneActiveWnd"), 0u);
  EXPECT_FALSE(loadingVisible());
  // The saved login takes the typed password, never one from the reply.
  EXPECT_EQ(savedPassword(kPhone), std::optional<std::string>("abc123"));
  EXPECT_EQ(kLoginInfo().getVisitorActiveTime(), 1);
}

TEST_F(AccountWindowsTest, OrdinaryActivationRecordsTheNewAccountWithTheTypedPassword) {
  openAsUser(Json{{"status", 0}});
  m_centre->onAction(PlayerInfoWnd::ACTION_COMMON_ACTIVE);
  auto active = top<CommonActiveWnd>();
  ASSERT_NE(active, nullptr);
  for (auto [name, text] : std::vector<std::pair<const char*, const char*>>{
           {"tf_account", "a12345"}, {"tf_pwd", "pass12"}, {"tf_pwd2", "pass12"}, {"tf_id", "11010119900101123X"},
           {"tf_name", "张三"}}) {
    fill(*active, name, text);
  }
  // No code is requested or typed in this window, so the submit leads to 50007 without the
  // checking step of the phone activation.
  press(*active, "btn_submit");
  ASSERT_TRUE(awaitTop("ActiveSuccessWnd"));
  // The operations share request 50007 and differ by ty: 4 for phone activation, 5 here, 6 for a
  // password change and 8 for a phone change. The fields sent along depend on it.
  EXPECT_EQ(bodyOf(peerFrames(50007).at(0)),
            (Json{{"ty", 5}, {"idC", "11010119900101123X"}, {"pa", "pass12"}, {"neA", "a12345"}, {"co", "张三"}}));
  EXPECT_EQ(textOf(*top<ActiveSuccessWnd>(), "lab_pwd"), "密码为：******");
  EXPECT_EQ(savedPassword("a12345"), std::optional<std::string>("pass12"));
  // No award: no toast of one.
  EXPECT_NE(toast().value_or(""), "恭喜您获赠0金豆");
}

TEST_F(AccountWindowsTest, APasswordChangeStoresTheTypedPasswordForTheOwnAccount) {
  openAsUser(Json{{"status", 1}});
  m_centre->onAction(PlayerInfoWnd::ACTION_MODIFY_PWD);
  auto modify = top<ModifyPwdWnd>();
  ASSERT_NE(modify, nullptr);
  EXPECT_EQ(textOf(*modify, "lab_id"), "您的账号：player01");
  fill(*modify, "tf_pwd_old", "saved1");
  // The new password has to differ from the old one as well as pass the length and symbol rules,
  // or the form would stop before sending anything.
  fill(*modify, "tf_pwd_new", "fresh12");
  fill(*modify, "tf_pwd_yes", "fresh12");
  press(*modify, "btn_submit");
  ASSERT_TRUE(awaitTop("CommonTipWnd"));
  // The confirmation is compared on the client only and is not part of the request.
  EXPECT_EQ(bodyOf(peerFrames(50007).at(0)), (Json{{"ty", 6}, {"pa", "saved1"}, {"neP", "fresh12"}}));
  // Password and phone changes both end in a CommonTipWnd, so the label text is what tells the two
  // results apart.
  EXPECT_EQ(textOf(*stack().getTopWnd(), "lab_success"), "恭喜您，修改密码成功！");
  EXPECT_EQ(countOf("ModifyPwdWnd"), 0u);
  EXPECT_EQ(savedPassword("player01"), std::optional<std::string>("fresh12"));
  // Another account's entry is read as well, to show that the new password was not written over
  // every saved login.
  EXPECT_EQ(savedPassword("other01"), std::optional<std::string>("other1"));
}

TEST_F(AccountWindowsTest, APhoneChangeTakesTwoPagesAndSavesTheNewNumber) {
  const std::string newPhone = "13900139000";
  // The bound number comes with the user data: page 1 shows it and asks for a code for it without
  // anything being typed.
  openAsUser(Json{{"status", 2}, {"phoneNum", kPhone}});
  m_centre->onAction(PlayerInfoWnd::ACTION_CHANGE_PHONE);
  auto change = top<ChangePhoneWnd>();
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(textOf(*change, "lab_pNum"), kPhone);
  askCode(*change);
  EXPECT_EQ(bodyOf(peerFrames(50034)[0]), (Json{{"id", kPhone}}));
  fill(*change, "tf_code", "1234");
  press(*change, "btn_submit");
  // Both pages live in the same window object, so the test waits for the page number to change
  // rather than for a new top window.
  ASSERT_TRUE(runUntil([&] { return change->getPage() == 2; }));
  EXPECT_EQ(bodyOf(peerFrames(50007).at(0)), (Json{{"ty", 8}, {"phN", kPhone}, {"veC", "1234"}}));
  // Page 2 frees the code button at once, though the first wait still had 59 s to run.
  EXPECT_FALSE(change->isNotTime());
  EXPECT_FALSE(change->isValidity());
  EXPECT_EQ(textOf(*change, "lab_check"), "获取验证码");
  // The field is emptied because the first code belongs to the old number; the new number needs a
  // code of its own.
  EXPECT_EQ(field(*change, "tf_code")->getText(), "");
  ASSERT_TRUE(awaitLoadingGone());

  // The new number passes the phone rule before a code is asked for it.
  fill(*change, "tf_phone", "1390013900");
  // This press is refused by the form and sends nothing, so the server still holds exactly one
  // code request. That is the 1 passed to askCode below.
  press(*change, "btn_check");
  EXPECT_EQ(toast(), std::optional<std::string>("手机号位数不符，请重新输入"));
  fill(*change, "tf_phone", newPhone);
  askCode(*change, 1);
  EXPECT_EQ(bodyOf(peerFrames(50034)[1]), (Json{{"id", newPhone}}));
  fill(*change, "tf_code", "1234");
  press(*change, "btn_submit");
  ASSERT_TRUE(awaitTop("CommonTipWnd"));
  // The second request repeats the old number with its code and adds the new number and code as
  // nePN and neVC, so the window has to keep the first page's values until here.
  EXPECT_EQ(bodyOf(peerFrames(50007).at(1)),
            (Json{{"ty", 8}, {"phN", kPhone}, {"veC", "1234"}, {"neVC", "1234"}, {"nePN", newPhone}}));
  EXPECT_EQ(textOf(*stack().getTopWnd(), "lab_success"), "恭喜您，更换手机成功！");
  EXPECT_EQ(countOf("ChangePhoneWnd"), 0u);
  // The new number pairs with the own account's saved password, not the first saved one's.
  EXPECT_EQ(savedPassword(newPhone), std::optional<std::string>("saved1"));
}

TEST_F(AccountWindowsTest, ThePlaceholderSettingStandsInForAcceptedCodes) {
  // Set before signing in, and given to the scripted server as well, so that client and server
  // work with the same placeholder.
  G().VERIFY_PLACEHOLDER = "0000";
  openAsUser(Json{{"status", 1}}, Json{{"verify_placeholder", "0000"}});
  m_centre->onAction(PlayerInfoWnd::ACTION_BIND_PHONE);
  auto bind = top<BindPhoneWnd>();
  ASSERT_NE(bind, nullptr);
  fill(*bind, "tf_phone", kPhone);
  fill(*bind, "tf_code", "1234");
  // No code was asked for in this window: the submit sends whatever code is typed to the check,
  // without requiring a running validity.
  press(*bind, "btn_submit");
  ASSERT_TRUE(awaitTop("CommonTipWnd"));
  EXPECT_EQ(bodyOf(peerFrames(50036)[0])["auC"], "1234");  // the check carries the code as typed
  // The placeholder replaces the code only in the request after the check, so 1234 is checked and
  // 0000 is what 50007 carries.
  EXPECT_EQ(bodyOf(peerFrames(50007)[0])["veC"], "0000");
  // The setting sits in the global G(), which outlives this test, so it is cleared to keep later
  // tests on typed codes.
  G().VERIFY_PLACEHOLDER = "";
}

}  // namespace
}  // namespace app::test
