#pragma once
// Stand-in for the list of past games: a plain titled panel with a close button until the window itself is
// built (it then replaces this file).
#include "app/hall/main/StandInWnd.h"

namespace app {

class RecordDialog : public StandInWnd {
 public:
  static constexpr const char* kClassName = "RecordDialog";
  const char* getClassName() const override { return kClassName; }

  explicit RecordDialog(const engine::Json* data = nullptr);
  explicit RecordDialog(const engine::Json& data) : RecordDialog(&data) {}
};

}  // namespace app
