#pragma once
// Masking of credentials in bodies before they reach a debug line. No password, token, app
// secret or authorisation code is ever written to the log.
//
// Masked, in any message and at any depth: keys naming a password, token or secret
// (`pwd`, `neP`, "password", `access_token`, `refresh_token`, `secret`, ...) or an open id
// (`openid`), the account `ac` of the login request and reply, the verification codes `auC`,
// `veC` and `neVC`, the password `seRP` of an activation or password-change reply, the store
// receipt `boS` of the purchase report, and `code` when it is a text
// (the OAuth code; the
// sync record's numeric `code` is a code type and stays). `pa` is the password in the login
// messages and the account services, but the room number in room messages and the price of
// a purchase: it is masked only in the former.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace app {

inline constexpr const char* kMaskedValue = "***";

// A copy of the body with every secret value replaced by kMaskedValue.
nlohmann::json maskSecrets(int command, const nlohmann::json& body);

// The body text as a debug line may show it: masked JSON, "(none)" without a body, or a
// byte count when the text is not JSON (which cannot be masked field by field).
std::string maskedBodyText(int command, const std::optional<std::string>& content);

}  // namespace app
