#pragma once
// The names of the table's events on its private bus (VAViroru): the game events, all
// "MJ_EVENT_" followed by a suffix, and three result-window and replay notices.
//
// What each carries, as the raiser puts it in the argument list (0-based positions):
//   MSG_SEND            subcode, then by subcode: 31004 (action id, result 1 take / 0 decline,
//                       tile, optional tile list); 31002 (tile); 30008 (trusteeship flag)
//   GAME_startAniEnd    nothing (the opening dice have stopped)
//   GAME_distrubuteEnd  nothing (the own deal or the own restore has ended)
//   GAME_putDownMj      seat (1-4), x, y (screen position of the discarded tile), tile
//   GAME_msgPlayCard, GAME_msgAction: nothing (the record is in the state store)
//   enMjEventUi::GAME_CLOSE_DETAIL_PANEL_BTN, GAME_OVER_PANEL_DETAIL_BTN: the seat of the panel
// Every other name carries nothing.
namespace app::rizirave {

namespace MJ_EVENT {
inline constexpr const char* MSG_SEND = "MJ_EVENT_MsgSend";
inline constexpr const char* GAME_startAniEnd = "MJ_EVENT_GAME_startAniEnd";
inline constexpr const char* GAME_distrubuteEnd = "MJ_EVENT_GAME_distrubuteEnd";
inline constexpr const char* GAME_putDownMj = "MJ_EVENT_GAME_putDownMj";
inline constexpr const char* GAME_msgPlayCard = "MJ_EVENT_GAME_playCard";
inline constexpr const char* GAME_msgAction = "MJ_EVENT_GAME_action";
inline constexpr const char* GAME_delTingQuery = "MJ_EVENT_GAME_delTingQuery";
inline constexpr const char* GAME_msgFlower = "MJ_EVENT_GAME_flowerMsg";
inline constexpr const char* GAME_msgGameStart = "MJ_EVENT_GAME_gameStart";
inline constexpr const char* GAME_msgSubstitute = "MJ_EVENT_GAME_msgSubstitute";
inline constexpr const char* GAME_msgGameOver = "MJ_EVENT_GAME_msgGameOver";
inline constexpr const char* GAME_msgResume = "MJ_EVENT_GAME_msgResume";
inline constexpr const char* GAME_msgFlowAction = "MJ_EVENT_GAME_flowaction";
inline constexpr const char* MJ_ENTRY = "MJ_EVENT_MjEntry";
inline constexpr const char* HALL_ENTRY = "MJ_EVENT_HallEntry";
inline constexpr const char* GAME_ENTRY = "MJ_EVENT_GameEntry";
inline constexpr const char* GAME_enterError = "MJ_EVENT_GAME_enterError";
inline constexpr const char* GAME_dispense = "MJ_EVENT_GAME_dispense";
inline constexpr const char* GAME_msgCommonOver = "MJ_EVENT_GAME_msgCommonOver";
inline constexpr const char* GAME_msgTingQuery = "MJ_EVENT_GAME_msgTingQuery";
inline constexpr const char* GAME_msgMission = "MJ_EVENT_GAME_msgMission";
inline constexpr const char* GAME_msgUserInfo = "MJ_EVENT_GAME_msgUserInfo";
inline constexpr const char* GAME_msgChat = "MJ_EVENT_GAME_msgChat";
inline constexpr const char* GAME_msgProp = "MJ_EVENT_GAME_msgProp";
inline constexpr const char* GAME_msgBuyProp = "MJ_EVENT_GAME_msgBuyProp";
}  // namespace MJ_EVENT

namespace enMjEventUi {
inline constexpr const char* ACTION_SHOW_BTN_NTF = "MJ.UI.SHOWBTNNTF";
inline constexpr const char* GAME_CLOSE_DETAIL_PANEL_BTN = "MJ.UI.GAMECLOSEDETAILPANELBTN";
inline constexpr const char* GAME_OVER_PANEL_DETAIL_BTN = "MJ.UI.GAMEOVERPANELDETAILBTN";
}  // namespace enMjEventUi

}  // namespace app::rizirave
