#pragma once
// One seat's settlement row of a round result (31006); the store keeps one per seat.
//
// readRow fills it from a row of the result body; a key that is absent or of the wrong type
// leaves the field's default. `totalGold` is text (its sign picks the win, loss or draw marks);
// a number in the row is written as its shortest decimal text.
#include "engine/util/JsonFwd.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app::rizirave {

class ScoreItem {
 public:
  ScoreItem() = default;

  // Reads the row's keys: usID niN toG taC laC ba toF toS toM anG ga re toHG toGG toPG, and the
  // lists clC PoN PoS adPN adPS. The flowers (`flowerCards`) are left to the variants that send
  // them.
  void readRow(const engine::Json& row);

  void setUserId(std::int64_t v) { userId = v; }
  std::int64_t getUserId() const { return userId; }
  void setNickName(std::string v) { nickName = std::move(v); }
  const std::string& getNickName() const { return nickName; }
  void setTotalGold(std::string v) { totalGold = std::move(v); }
  const std::string& getTotalGold() const { return totalGold; }  // points of the round, "0"
  void setTotalCash(double v) { totalCash = v; }
  double getTotalCash() const { return totalCash; }  // money after settlement
  void setLastCard(int v) { lastCard = v; }
  int getLastCard() const { return lastCard; }  // the winning tile, 0 for none
  void setBroke(int v) { broke = v; }
  int getBroke() const { return broke; }
  void setTotalFan(int v) { totalFan = v; }
  int getTotalFan() const { return totalFan; }
  void setTotalScore(double v) { totalScore = v; }
  double getTotalScore() const { return totalScore; }
  void setTotalMutil(int v) { totalMutil = v; }
  int getTotalMutil() const { return totalMutil; }
  void setAnGang(int v) { anGang = v; }
  int getAnGang() const { return anGang; }
  void setGang(int v) { gang = v; }
  int getGang() const { return gang; }
  void setResult(int v) { result = v; }
  int getResult() const { return result; }
  void setTotalHuGold(double v) { totalHuGold = v; }
  double getTotalHuGold() const { return totalHuGold; }
  void setTotalGangGold(double v) { totalGangGold = v; }
  double getTotalGangGold() const { return totalGangGold; }
  void setTotalPaoGold(double v) { totalPaoGold = v; }
  double getTotalPaoGold() const { return totalPaoGold; }

  std::vector<int> closeCards;               // `clC`: the hand at the end
  std::vector<std::string> policyName;       // `PoN`: the scoring items
  std::vector<double> policyScore;           // `PoS`: their points
  std::vector<std::string> addPolicyName;    // `adPN`: extra scoring items
  std::vector<double> addPolicyScore;        // `adPS`
  std::vector<int> flowerCards;              // the row's flowers, where the variant sends them

 private:
  std::int64_t userId = 0;
  std::string nickName;
  std::string totalGold = "0";
  double totalCash = 0;
  int lastCard = 0;
  int broke = 0;
  int totalFan = 0;
  double totalScore = 0;
  int totalMutil = 0;
  int anGang = 0;
  int gang = 0;
  int result = 0;
  double totalHuGold = 0;
  double totalGangGold = 0;
  double totalPaoGold = 0;
};

}  // namespace app::rizirave
