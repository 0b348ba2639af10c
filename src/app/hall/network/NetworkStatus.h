#pragma once
// The socket manager's network status, read by the main scene when it is entered again after
// a game: NETWORK_NORMAL leads back to the main hall, anything else to the login window. The
// constants are the shell's (GameConst.h), so that a file may include both.
#include "app/hall/common/GameConst.h"
