/*
 * Holds the FAQ as one constant text and cuts it into question and answer pairs on request.
 * questionContent and friendRoomContent return views of that constant, which lives as long as the
 * program, while questionList copies the parts into strings of its own.
 */
#include "app/hall/more/HallMoreQuestionContent.h"

namespace app::HallMoreQuestionContent {

namespace {

constexpr std::string_view kQuestion = "问：";
constexpr std::string_view kAnswer = "答：";

constexpr std::string_view kContent =
    "问：为什么登录不了游戏？\n"
    "答：1. 请检查网络是否通畅，切换Wi-Fi或移动数据后再试；\n"
    "2. 确认游戏已更新到最新版本；\n"
    "3. 若提示账号异常，请联系客服处理。\n"
    "问：充值成功后为什么没有到账？\n"
    "答：支付成功后一般几分钟内到账。长时间未到账时，请先重新登录查看；仍未到账的，请把支付时间、金额和"
    "支付记录截图发给客服，我们核实后会尽快为您补发。\n"
    "问：游戏卡顿或者经常掉线怎么办？\n"
    "答：1. 尽量在信号良好的地方游戏；\n"
    "2. 关闭后台正在下载或播放视频的程序；\n"
    "3. 掉线后请重新进入游戏，系统会把您带回原来的牌局。\n"
    "问：忘记账号怎么办？\n"
    "答：绑定过手机的账号可以直接用手机号登录；未绑定手机的，请在帮助中提交反馈，写明昵称、大概的注册时间"
    "和最后登录时间，客服核实后会告诉您账号。\n"
    "问：忘记密码怎么办？\n"
    "答：1. 绑定过手机的，可以用手机找回：获取短信验证码后重新设置密码；\n"
    "2. 未绑定手机的，可以提交账号申诉，如实填写账号资料，客服核实后会与您联系。\n"
    "问：换了手机以后，原来的游客账号还能用吗？\n"
    "答：游客账号保存在原来的手机上。请尽早在原手机上绑定手机号或激活账号，之后在新手机上用账号和密码登录即可；"
    "原手机已经无法使用的，请联系客服协助找回。\n"
    "问：兑换的礼品什么时候发放？\n"
    "答：虚拟礼品兑换成功后即时到账；实物礼品在兑换后7个工作日内寄出，请确认收货地址和联系电话填写正确，"
    "发货后可向客服查询物流。\n"
    "问：消息里的奖励为什么是灰色的，不能领取？\n"
    "答：1. 这份奖励已经领取过了；\n"
    "2. 奖励已经过了领取期限；\n"
    "3. 还没有达到领取条件，请先完成对应的任务。";

}  // namespace

std::string_view questionContent() { return kContent; }
std::string_view friendRoomContent() { return kContent; }

std::vector<Entry> questionList(int type) {
  std::vector<Entry> entries;
  if (type != 1) return entries;
  std::string_view rest = kContent;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // The last line has no line break: find gives npos, substr(0, npos) takes all that is left,
    // and rest becomes empty, which ends the loop.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.starts_with(kQuestion)) {
      entries.push_back({std::string(line.substr(kQuestion.size())), {}});
    } else if (!entries.empty()) {
      // A line that opens no question belongs to the latest entry, so the first question, answered
      // in three lines, gets one answer with two line breaks. The check above drops text that
      // comes before any question.
      std::string& answer = entries.back().answer;
      if (line.starts_with(kAnswer)) line.remove_prefix(kAnswer.size());
      if (!answer.empty()) answer += '\n';
      answer += line;
    }
  }
  return entries;
}

}  // namespace app::HallMoreQuestionContent
