#pragma once
// The privacy policy, shown in the tips dialog under "隐私协议": lines separated by line
// breaks, body paragraphs indented by three blanks, numbered items written as a Chinese
// number mark followed by a tab.
#include <string_view>

namespace app::UserYinSiXieYi {

std::string_view text();

}  // namespace app::UserYinSiXieYi
