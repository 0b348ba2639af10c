#pragma once
// The help area's way of showing a long text: the loading view "正在加载中" at once, and 0.1 s
// later the tips dialog with the title and the text, the loading view hidden.
//
// The delay is a timer of the asking window's root: a window closed within the 0.1 s opens
// nothing (and `cancel`, called when it closes, hides the loading view it showed). The text is
// read when the dialog opens, not kept.
#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace app::DelayedTipsDialog {

inline constexpr const char* kLoadingText = "正在加载中";
inline constexpr double kDelay = 0.1;

void open(engine::Node& host, std::string title, std::function<std::string()> text);
// Drops a pending opening on that host; true (and the loading view hidden) when there was one.
bool cancel(engine::Node& host);

}  // namespace app::DelayedTipsDialog
