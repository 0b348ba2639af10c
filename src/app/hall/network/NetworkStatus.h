#pragma once
// The socket manager's network status, read by the main scene when it is entered again after
// a game: NETWORK_NORMAL leads back to the main hall, anything else to the login window.
namespace app {

inline constexpr int NETWORK_NORMAL = 1;     // connected
inline constexpr int NETWORK_EXCEPTION = 0;  // not connected

}  // namespace app
