#pragma once
// The create window of the xuzhou rules ("rizirave", this build): the round count and exactly
// one rule option, both radio groups. The panel `wanfanPanel` has a row per rule title of the
// configuration (at most four), labelled with the option's name; box 1 starts ticked, and the
// request carries the ticked title as `wa` (none when the configuration offers no option).
#include "app/hall/friendRoom/FriendRoomCreateBase.h"

namespace app {

class FriendRoomCreate_VuVidi : public FriendRoomCreateBase {
 public:
  static constexpr const char* kClassName = "FriendRoomCreate_VuVidi";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/friendRoomCreate_VuVidi";

  explicit FriendRoomCreate_VuVidi(const engine::Json* data = nullptr);
  explicit FriendRoomCreate_VuVidi(const engine::Json& data) : FriendRoomCreate_VuVidi(&data) {}

 protected:
  void initRules() override;
  void addRuleFields(engine::Json& request) const override;

 private:
  std::vector<std::string> m_titles;  // W
  std::optional<std::string> m_wa;
  std::vector<Row> m_ruleRows;
  FriendRoomRadioGroup m_ruleGroup;
};

}  // namespace app
