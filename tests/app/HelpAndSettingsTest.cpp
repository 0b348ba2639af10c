// The help area: feedback, the FAQ (as a tips text and as a list), and the older settings
// window with its sound switch, version and legal texts.
#include <memory>
#include <string>
#include <vector>

#include "LobbyTestSupport.h"
#include "app/hall/common/ClientScrollview.h"
#include "app/hall/common/CommonTipsDialog.h"
#include "app/hall/data/UserYinSiXieYi.h"
#include "app/hall/more/HallHelp.h"
#include "app/hall/more/HallMoreHelpQuestion.h"
#include "app/hall/more/HallMoreQuestionContent.h"
#include "app/hall/more/HallSetting.h"
#include "app/hall/playerInfo/UserServiceRequest.h"
#include "engine/ui/EditBox.h"

namespace app::test {
namespace {

// Each test opens real windows on the lobby's stack and looks at their widgets, the toast and the
// frames the peer received.
class HelpAndSettingsTest : public LobbyTest {
 protected:
  // A failed ASSERT in a helper ends the helper but not the test that called it, so the test would
  // go on unconnected and fail again further down.
  void connect() {
    startPeer();
    SocketManager::getInstance().openSocket();
    ASSERT_TRUE(runUntil([] { return SocketManager::getInstance().isConnected(); }));
  }
  // No toast reads as an empty string, so a comparison fails with a readable message instead of
  // throwing.
  static std::string shownToast() { return toast().value_or(""); }
  // Null while no tips dialog is open, which the tests use to check that it has not appeared.
  std::shared_ptr<CommonTipsDialog> tipsDialog() const { return stack().getWnd<CommonTipsDialog>(); }
};

// The title is checked before the content, and a refused attempt leaves both fields as they are.
// The steps below go through title missing, content missing, sent, and offline, in that order.
TEST_F(HelpAndSettingsTest, FeedbackNeedsATitleAndAContentAndEmptiesBothOnceSent) {
  connect();
  auto help = stack().pushWnd<HallHelp>();
  EXPECT_EQ(widget<engine::ui::Text>(*help, "Label_qq")->getString(), "QQ客服：" + G().SERVICE_QQ);
  help->getContentField()->enterText("打不开战绩");
  help->feedBack();
  EXPECT_EQ(shownToast(), "请输入标题");
  // Three blanks pass the title check, so the next complaint is about the content. This shows that
  // the title is not trimmed before it is tested.
  help->getTitleField()->enterText("   ");
  help->getContentField()->setText("");
  help->feedBack();
  EXPECT_EQ(shownToast(), "请输入内容");
  EXPECT_EQ(help->getTitleField()->getText(), "   ");
  // Lets a frame sent by mistake arrive before its absence is checked; without the wait the check
  // could pass too early.
  settle();
  EXPECT_TRUE(peerFrames(50008).empty());

  // A title of blanks is a title; both texts go out as typed.
  help->getContentField()->enterText("打不开战绩 ");
  tap(*widget<engine::ui::Button>(*help, "Button_feedback"));
  EXPECT_EQ(shownToast(), "反馈成功");
  EXPECT_EQ(help->getTitleField()->getText(), "");
  EXPECT_EQ(help->getContentField()->getText(), "");
  // The toast and the emptied fields were checked above without waiting for the peer: success is
  // reported on sending, not on an answer.
  ASSERT_TRUE(runUntil([&] { return !peerFrames(50008).empty(); }));
  EXPECT_EQ(peerFrames(50008)[0]["code"], 5);
  EXPECT_EQ(peerFrames(50008)[0]["body"], (Json{{"ti", "   "}, {"co", "打不开战绩 "}}));

  // Offline nothing goes out and the fields stay.
  SocketManager::getInstance().closeSocket();
  // The fields need new texts because the successful send emptied them. They must be valid, so
  // that the connection is the one reason left to refuse.
  help->getTitleField()->enterText("标题");
  help->getContentField()->enterText("内容");
  help->feedBack();
  EXPECT_EQ(shownToast(), UserServiceRequest::kOfflineText);
  EXPECT_EQ(help->getTitleField()->getText(), "标题");
  EXPECT_EQ(help->getContentField()->getText(), "内容");
}

TEST_F(HelpAndSettingsTest, TheHelpWindowStandsFirstInTheChainWhileItIsOpen) {
  // The count is taken relative to what is registered already, so processors added by the fixture
  // do not matter. Opening must add exactly one and closing must remove it.
  const std::size_t before = SocketManager::getInstance().processerCount();
  auto help = stack().pushWnd<HallHelp>();
  EXPECT_EQ(SocketManager::getInstance().processerCount(), before + 1);
  tap(*widget<engine::ui::Button>(*help, "Button_back"));
  EXPECT_EQ(stack().getWnds().size(), 0u);
  EXPECT_EQ(SocketManager::getInstance().processerCount(), before);
}

TEST_F(HelpAndSettingsTest, TheFaqOpensInTheTipsDialogATenthOfASecondLaterUnlessTheWindowHasClosed) {
  auto help = stack().pushWnd<HallHelp>();
  // The request shows the loading view at once, and the dialog follows after the delay. Both
  // states are checked, before and after the 0.1 second step.
  help->moreQuestion();
  EXPECT_TRUE(loadingShows("正在加载中"));
  EXPECT_EQ(tipsDialog(), nullptr);
  step(0.1);
  ASSERT_NE(tipsDialog(), nullptr);
  EXPECT_EQ(tipsDialog()->getData(), (Json{{"title", "客服问题"},
                                          {"content", std::string(HallMoreQuestionContent::questionContent())},
                                          {"isUserAgreement", false}}));
  EXPECT_FALSE(loadingVisible());
  stack().popWnd<CommonTipsDialog>();

  help->moreQuestion();
  // The local pointer keeps the window object alive after the pop. What cancels the pending dialog
  // is therefore the closing, not the destruction of the object.
  stack().popWnd(*help);
  // Five times the delay, so a dialog that was still scheduled would have opened by now. The
  // loading view has to go as well, or it would stay over the hall.
  step(0.5);
  EXPECT_EQ(tipsDialog(), nullptr);
  EXPECT_FALSE(loadingVisible());
}

TEST_F(HelpAndSettingsTest, TheFaqHoldsEightQuestionsWithTheirAnswers) {
  EXPECT_EQ(HallMoreQuestionContent::questionContent(), HallMoreQuestionContent::friendRoomContent());
  const auto entries = HallMoreQuestionContent::questionList(1);
  ASSERT_EQ(entries.size(), 8u);
  for (const auto& entry : entries) {
    EXPECT_FALSE(entry.question.empty());
    EXPECT_FALSE(entry.answer.empty()) << entry.question;
    // The "答：" mark in front of an answer must have been cut off, because the list shows question
    // and answer in separate labels.
    EXPECT_EQ(entry.answer.find("答："), std::string::npos) << entry.question;
  }
  // The index counts from 0, so this is the fifth question.
  EXPECT_NE(entries[4].question.find("忘记密码"), std::string::npos);
  EXPECT_NE(entries[0].answer.find("\n2. "), std::string::npos);  // numbered lines stay lines
  EXPECT_TRUE(HallMoreQuestionContent::questionList(2).empty());

  auto list = stack().pushWnd<HallMoreHelpQuestion>();
  list->setQuestionContent(1);
  ASSERT_NE(list->getList(), nullptr);
  EXPECT_EQ(list->getList()->getDatas().size(), 8u);
  // Pool widgets count from 1 and entries from 0: widget 1 shows entries[0] and widget 2 shows
  // entries[1]. The two rows also show the alternating backgrounds.
  auto* first = list->getList()->getPoolWidget(1);
  auto* second = list->getList()->getPoolWidget(2);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(engine::ui::findWidget<engine::ui::ImageView>(first, "Image_content_bg")->getTextureName(),
            HallMoreHelpQuestion::kOddRow);
  EXPECT_EQ(engine::ui::findWidget<engine::ui::ImageView>(second, "Image_content_bg")->getTextureName(),
            HallMoreHelpQuestion::kEvenRow);
  EXPECT_EQ(engine::ui::findWidget<engine::ui::Text>(first, "Label_one_question_content")->getString(),
            entries[0].question);
  EXPECT_EQ(engine::ui::findWidget<engine::ui::Text>(second, "Label_one_service_content")->getString(),
            entries[1].answer);
  // Type 2 has no questions. Filling an open list again must drop the eight old rows, not leave
  // them standing.
  list->setQuestionContent(2);
  EXPECT_EQ(list->getList()->getDatas().size(), 0u);
}

TEST_F(HelpAndSettingsTest, TheSettingsWindowShowsTheVersionAndTwoTapsRestoreTheSound) {
  auto settings = stack().pushWnd<HallSetting>();
  EXPECT_EQ(widget<engine::ui::Text>(*settings, "Label_version")->getString(), "游戏版本号：" + G().VERSION);
  EXPECT_TRUE(settings->getSoundBox()->isSelected());
  tap(*settings->getSoundBox());
  EXPECT_FALSE(kSettingInfo().getSoundStatus());
  tap(*settings->getSoundBox());
  EXPECT_TRUE(kSettingInfo().getSoundStatus());
  stack().popWnd(*settings);

  // Changed while no settings window is open, so the next one proves that the box takes its state
  // from the stored setting when it opens. One tap then turns the sound on again.
  kSettingInfo().setSoundStatus(false);
  settings = stack().pushWnd<HallSetting>();
  EXPECT_FALSE(settings->getSoundBox()->isSelected());
  tap(*settings->getSoundBox());
  EXPECT_TRUE(kSettingInfo().getSoundStatus());

  // The version label also reacts to a tap and repeats the version in a dialog, with a slightly
  // different caption from the label's.
  tap(*widget<engine::ui::Text>(*settings, "Label_version"));
  auto dialog = stack().getWnd<CommonDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getInfo().type, 1);
  EXPECT_EQ(dialog->getInfo().content, "游戏版本：" + G().VERSION);
  stack().popWnd(*dialog);

  tap(*widget<engine::ui::Text>(*settings, "Label_agreement"));
  // The agreement is handed to the native side as a single command, whereas the other legal texts
  // open in the tips dialog.
  EXPECT_EQ(nativeSent(NativeCall::CMD_USER_AGREEMENT), (std::vector<Json>{Json{{"cmd", 1008}}}));
}

TEST_F(HelpAndSettingsTest, TheLegalTextsOpenInTheTipsDialogAndNotAfterTheWindowClosed) {
  auto settings = stack().pushWnd<HallSetting>();
  tap(*widget<engine::ui::Text>(*settings, "Label_yingshixieyi"));
  EXPECT_TRUE(loadingShows("正在加载中"));
  step(0.1);
  ASSERT_NE(tipsDialog(), nullptr);
  // Read key by key, so other members of the dialog's data do not matter here.
  EXPECT_EQ(engine::jsonString(tipsDialog()->getData(), "title"), "隐私协议");
  EXPECT_EQ(engine::jsonString(tipsDialog()->getData(), "content"), std::string(UserYinSiXieYi::text()));
  EXPECT_FALSE(loadingVisible());
  stack().popWnd<CommonTipsDialog>();

  settings->showHuobiShengming();
  // Half of the 0.1 second delay: the window closes while the text is still waiting to open. The
  // longer step afterwards would reveal a dialog that came anyway.
  step(0.05);
  stack().popWnd(*settings);
  step(0.5);
  EXPECT_EQ(tipsDialog(), nullptr);
  EXPECT_FALSE(loadingVisible());
}

}  // namespace
}  // namespace app::test
