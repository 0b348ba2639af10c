#pragma once
// The virtual-currency statement, one paragraph shown in the tips dialog under "货币声明".
#include <string_view>

namespace app::UserHuoBiShengMing {

std::string_view text();

}  // namespace app::UserHuoBiShengMing
