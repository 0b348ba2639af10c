#pragma once
// The create window of the changzhou rules ("doziriruzid"): the round count, up to three rule
// boxes and the base score.
//
// Rule boxes. Box 1 ("sanhuaqihu") and box 2 ("yifanqihu") exclude each other and may both be
// off; box 3 ("kechi") is independent. Box 1 starts ticked. The labels come from the
// configuration's rule titles by position, the titles sent from the box position: `wa` is
// rebuilt after every tap as the ticked titles in that order, joined by "|" ("" when none).
//
// Base score. The panel `boomPanel` holds a row per base score of the configuration (at most
// four), labelled "%s底"; a radio group whose first box starts ticked, sent as `ji`.
#include <array>

#include "app/hall/friendRoom/FriendRoomCreateBase.h"

namespace app {

class FriendRoomCreate : public FriendRoomCreateBase {
 public:
  static constexpr const char* kClassName = "FriendRoomCreate";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/friendRoomCreate";
  static constexpr int kRuleBoxes = 3;
  static constexpr std::array<const char*, kRuleBoxes> kRuleTitles{"sanhuaqihu", "yifanqihu", "kechi"};

  explicit FriendRoomCreate(const engine::Json* data = nullptr);
  explicit FriendRoomCreate(const engine::Json& data) : FriendRoomCreate(&data) {}

  // A tap on rule box 1, 2 or 3 (the boxes call this after toggling themselves).
  void onRuleBox(int position);
  // The flags s1, s2, s3 joined into `wa`.
  static std::string ruleFlagsToWa(const std::array<int, kRuleBoxes>& flags);
  const std::array<int, kRuleBoxes>& getFlags() const { return m_flags; }

 protected:
  void initRules() override;
  void addRuleFields(engine::Json& request) const override;

 private:
  std::array<int, kRuleBoxes> m_flags{1, 0, 0};
  std::vector<Row> m_ruleRows;
  std::vector<std::string> m_bases;  // J
  std::optional<std::string> m_ji;
  std::vector<Row> m_baseRows;
  FriendRoomRadioGroup m_baseGroup;
};

}  // namespace app
