#pragma once
// The game's message box, as a stand-in until the table's own dialogs are drawn: the hall's
// message dialog, opened over the table with one button (which runs the callback and closes
// the box) or two (confirm runs the callback, cancel only closes).
#include <functional>
#include <string>

namespace app::rizirave {

class MJCommonDialog {
 public:
  struct Desc {
    std::string tipStr = "提示";
    int btnNum = 2;
    std::string confirmStr = "确 定";
    std::function<void()> confirmCallBack;
  };

  static void show(Desc desc);
};

}  // namespace app::rizirave
