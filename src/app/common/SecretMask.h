#pragma once
// The one masking of credentials for every log line: the socket manager's (bodies sent and
// received) and the native bridge's (commands and answers). No password, token, app secret,
// authorisation code, open id or store receipt is ever written to the log.
//
// Masked, in any message and at any depth: keys naming a password, token or secret
// (`pwd`, `neP`, "password", `access_token`, `refresh_token`, `secret`, ...) or an open id
// (`openid`), the account `ac` of the login request and reply, the verification codes `auC`,
// `veC` and `neVC`, the password `seRP` of an activation or password-change reply, the store
// receipt (`boS` of the purchase report, `bodyString` of the host's answer), and `code` when it
// is a text (the OAuth code; the sync record's numeric `code` is a code type and stays). `pa`
// is the password in the login messages and the account services, but the room number in room
// messages and the price of a purchase: it is masked only in the former.
//
// The command decides the two keys that depend on it: a frame's command number, or for the
// bridge the record's `cmd` (the host's command numbers are none of the game's).
#include <optional>
#include <string>

#include "engine/util/JsonFwd.h"

namespace app {

inline constexpr const char* kMaskedValue = "***";

// A copy of the body with every secret value replaced by kMaskedValue.
engine::Json maskSecrets(int command, const engine::Json& body);

// The body text as a debug line may show it: masked JSON, "(none)" without a body, or a
// byte count when the text is not JSON (which cannot be masked field by field).
std::string maskedBodyText(int command, const std::optional<std::string>& content);

}  // namespace app
