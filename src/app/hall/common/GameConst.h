#pragma once
// Constants shared by the window stack, the window base, the overlays and their users.
namespace app {

// Window transitions (`pushWndwithAnim`, `show`); `close` plays the matching reverse.
// Slides in from the right, pushing the window below out to the left.
inline constexpr int TRAN_RIGHT_TO_LEFT = 1;
// Slides up from the bottom over the window below, which stays where it is.
inline constexpr int PUSH_BOTTOM_TO_TOP = 11;

// Charge paths, sent to the server as `paW` with charge requests.
inline constexpr int RECHARGE_PATH_FAST = 1;   // quick charge from a room choice
inline constexpr int RECHARGE_PATH_STORE = 2;  // the store (the charge list's default)
inline constexpr int RECHARGE_PATH_BREAK = 3;  // the charge prompt of a bean-room result
inline constexpr int RECHARGE_PATH_ROOM = 4;   // set by nothing

// Socket manager status.
inline constexpr int NETWORK_NORMAL = 1;     // connected
inline constexpr int NETWORK_EXCEPTION = 0;  // not connected

// What a message dialog is about; while one of these is open no further network dialog opens.
inline constexpr int COMNONDIALOG_TYPE_NETWORK = 1;
inline constexpr int COMNONDIALOG_TYPE_KICKED = 2;  // the account was logged in elsewhere

// Layers of the running scene above the windows (windows sit at their own z-order, 0 unless
// the class gives another).
inline constexpr int WND_ZORDER_COMMONDDIALOG = 1000;
inline constexpr int WND_ZORDER_TOAST = 1001;
inline constexpr int WND_ZORDER_LOADINGVIEW = 1002;
// The touch-capture layer, above everything while windows slide or pop in.
inline constexpr int WND_ZORDER_TOUCHCAPTURE = 1010;

}  // namespace app
