#pragma once
// The rules window: one long text, chosen by the room configuration's game id (10007 the xuzhou
// rules, 10008 the changzhou rules; any other id leaves it empty), in a scrolling list.
#include <string_view>

#include "app/hall/common/UIWndBase.h"

namespace app {

class RuleDialog : public UIWndBase {
 public:
  static constexpr const char* kClassName = "RuleDialog";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/rule_dialog";
  static constexpr float kTextWidth = 640;
  static constexpr float kFontSize = 26;

  explicit RuleDialog(const engine::Json* data = nullptr);
  explicit RuleDialog(const engine::Json& data) : RuleDialog(&data) {}
  void onInit() override;

  // The rules text of a game id ("" for an id without one).
  static std::string_view rulesText(std::optional<std::int64_t> gameId);
};

}  // namespace app
