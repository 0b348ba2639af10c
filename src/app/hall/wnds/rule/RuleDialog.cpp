/*
 * Shows the rules of the current room's game as one wrapped text. onInit reads the game id from
 * the shared room information, rulesText maps it to one of two built-in texts, and the result
 * becomes a single item of the list view. The choice is made once, when the layout is bound, so a
 * later change of the room's game does not alter an open window.
 */
#include "app/hall/wnds/rule/RuleDialog.h"

#include "app/hall/common/SoundManager.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

// Adjacent literals join into one string, so a line ends only where "\n" is written; the opening
// paragraph runs over two pieces for that reason. The tile counts depend on each other and must be
// edited together: 3 suits × 9 ranks × 4 = 108, plus 7 honours × 4 = 28, gives 136.
constexpr std::string_view kXuzhouRules =
    "    您需要邀请3个好友，创建房间，好友按照房间号加入房间，就可以在一起打麻将了！就等于手机上有了棋牌室！"
    "建个好友麻将群，组局更迅速！\n"
    "\n"
    "一、用牌\n"
    "1.\t万、条、筒三门序数牌各从一到九，每张四枚，共108张。\n"
    "2.\t东、南、西、北、中、发、白七种字牌，每张四枚，共28张。\n"
    "3.\t全副牌共136张。\n"
    "\n"
    "二、基本玩法\n"
    "1.\t开局掷骰子定出一张翻牌，翻牌的下一张为本局的混子（癞子），可以当任意一张牌使用。\n"
    "2.\t可以吃、碰、杠；吃只能吃上家打出的牌。\n"
    "3.\t可以自摸胡牌，也可以点炮胡牌。\n"
    "4.\t一炮多响：一张牌同时被多家胡，每家都算胡牌。\n"
    "5.\t牌墙摸完仍无人胡牌为流局（荒庄），本局不计分。\n"
    "6.\t开局时可以报听，报听后不能再换牌，摸到什么打什么。\n"
    "\n"
    "三、特殊玩法\n"
    "1.\t下跑：发牌前每位玩家可以选择下跑，跑数加在本局输赢上。\n"
    "2.\t下跑可以选择不跑、跑一、跑二，开局后不能更改。\n"
    "\n"
    "四、坐庄\n"
    "1.\t第一局由房主坐庄。\n"
    "2.\t庄家胡牌或流局，庄家连庄；闲家胡牌，由下家坐庄。\n"
    "3.\t一炮多响时，由点炮者的下家坐庄。\n"
    "\n"
    "五、胡牌牌型\n"
    "1.\t平胡：四组顺子或刻子加一对将。\n"
    "2.\t七对：手中七个对子。\n"
    "3.\t碰碰胡：四组刻子加一对将。\n"
    "4.\t清一色：全部由同一门花色组成。\n"
    "5.\t混一色：由一门花色和字牌组成。\n"
    "6.\t杠上开花：杠后补牌胡牌。\n"
    "7.\t抢杠胡：胡别人补杠的那张牌。\n"
    "\n"
    "六、计分\n"
    "1.\t胡牌按底分计算，点炮由点炮者一人付分，自摸由三家各付分。\n"
    "2.\t平胡1倍；七对、碰碰胡、清一色、混一色各加倍一次，牌型叠加时倍数相乘。\n"
    "3.\t杠上开花、抢杠胡再加倍一次。\n"
    "4.\t明杠由放杠者付1倍底分，暗杠三家各付2倍底分，补杠三家各付1倍底分。\n"
    "5.\t下跑的跑数在胡牌时另算，输赢双方按各自的跑数相加结算。\n"
    "\n"
    "    手中抓齐四个混子可以直接胡牌，按自摸计算并加倍一次。";

// Here the eight flower tiles bring the total to 108 + 28 + 8 = 144. The scoring section
// multiplies flowers by the hand: with 5 base flowers, 3 counted flowers and a 2× hand, each of
// the three others pays (5 + 3) × 2 = 16 before any dealer doubling. Multipliers combine up to the
// stated cap: 8 × 2 × 2 already reaches 32.
constexpr std::string_view kChangzhouRules =
    "    您需要邀请3个好友，创建房间，好友按照房间号加入房间，就可以在一起打麻将了！就等于手机上有了棋牌室！"
    "建个好友麻将群，组局更迅速！\n"
    "\n"
    "一、用牌\n"
    "1.\t万、条、筒三门序数牌各从一到九，每张四枚，共108张。\n"
    "2.\t东、南、西、北、中、发、白七种字牌，每张四枚，共28张。\n"
    "3.\t春、夏、秋、冬、梅、兰、菊、竹八张花牌，各一枚。\n"
    "4.\t全副牌共144张。\n"
    "\n"
    "二、基本玩法\n"
    "1.\t只能自摸胡牌，不能点炮胡牌。\n"
    "2.\t可以碰、杠，不能吃。\n"
    "3.\t摸到花牌必须亮出并从牌墙尾部补一张牌，补到花牌继续补。\n"
    "4.\t字牌的风牌和中发白同样可以碰、杠。\n"
    "5.\t牌墙摸完仍无人胡牌为流局（荒庄），本局不计分。\n"
    "\n"
    "三、坐庄\n"
    "1.\t第一局由房主坐庄。\n"
    "2.\t庄家胡牌或流局，庄家连庄；闲家胡牌，由胡牌者坐庄。\n"
    "\n"
    "四、胡牌牌型\n"
    "1.\t平胡：四组顺子或刻子加一对将。\n"
    "2.\t七对：手中七个对子，含四张相同的牌算豪华七对。\n"
    "3.\t碰碰胡：四组刻子加一对将。\n"
    "4.\t清一色：全部由同一门花色组成。\n"
    "5.\t混一色：由一门花色和字牌组成。\n"
    "6.\t字一色：全部由字牌组成。\n"
    "7.\t杠上开花：杠后补牌胡牌。\n"
    "8.\t海底捞月：摸牌墙最后一张牌胡牌。\n"
    "9.\t天胡：庄家起手即胡；地胡：闲家第一次摸牌即胡。\n"
    "\n"
    "五、算花\n"
    "1.\t每张花牌算1花。\n"
    "2.\t明杠算1花，暗杠算2花，补杠算1花。\n"
    "3.\t风牌刻子算1花，风牌暗刻算2花；中发白刻子算1花，暗刻算2花。\n"
    "4.\t春夏秋冬或梅兰菊竹四张集齐，另加4花。\n"
    "5.\t创建房间时选择“三花起胡”，花数不足三花不能胡牌；选择“一番起胡”，须有一番以上的牌型才能胡牌。\n"
    "6.\t胡牌时另加底花，底花数为创建房间时所选的底分。\n"
    "\n"
    "六、计分\n"
    "1.\t胡牌分为（底花加花数）乘牌型倍数，由三家各付。\n"
    "2.\t平胡1倍；七对、碰碰胡、混一色2倍；清一色、豪华七对4倍；字一色8倍。\n"
    "3.\t杠上开花、海底捞月再加倍一次；天胡、地胡按8倍计算。\n"
    "4.\t庄家胡牌或点庄家时，输赢各加倍一次。\n"
    "5.\t牌型倍数可以叠加，叠加时倍数相乘，单局封顶32倍。\n"
    "\n"
    "七、特殊玩法\n"
    "1.\t包牌：一家连续给同一家三次碰、杠的牌，被碰杠者胡牌时由给牌者一人包付三家的分。\n"
    "2.\t杠后炮：杠牌后补牌打出的牌被碰后胡牌，由打牌者包付。\n"
    "3.\t连续给出对方做成清一色或字一色的第三组牌，对方胡牌时由给牌者包付。\n"
    "4.\t包牌时其余两家不付分。";

}  // namespace

RuleDialog::RuleDialog(const engine::Json* data) : UIWndBase(kLayout, data) {}

// An empty optional equals neither number, so a room without a game id falls through to the empty
// text like an unknown id. The returned views point at string literals and stay valid for the
// whole run.
std::string_view RuleDialog::rulesText(std::optional<std::int64_t> gameId) {
  if (gameId == 10008) return kChangzhouRules;
  if (gameId == 10007) return kXuzhouRules;
  return {};
}

void RuleDialog::onInit() {
  if (auto* close = bindWidget<engine::ui::Button>("rule_close_btn"))
    close->addClickEventListener([this](engine::ui::Widget*) {
      SoundManager::playEffect("btn", "hall");
      UIManager::getInstance().popWnd(*this);
    });
  if (auto* list = bindWidget<engine::ui::ListView>("listView")) {
    // Text::create gets an owned string made from the view. With an empty rules text the item is
    // still added, just blank.
    auto item = engine::ui::Text::create(std::string(rulesText(kFriendRoomInfo().getRoomBaseInfo().gameId())), "",
                                         kFontSize);
    item->setTextColor(engine::Color3B{0, 0, 0});
    // A fixed width with room for every line: the height follows the wrapped text.
    item->setTextAreaSize(engine::Size{kTextWidth, 0});
    list->pushBackCustomItem(item);
  }
}

}  // namespace app
