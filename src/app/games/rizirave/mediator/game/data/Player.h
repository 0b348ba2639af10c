#pragma once
// One seat's record for one round (the store keeps four, by seat index).
//
// The processor builds a new record for every seat at each round start and each snapshot, so
// a record never outlives its round. Getters answer the defaults below for fields never set.
//
// Meld lists: `m_arrMyActionMj`, `m_arrMyActionType` and `m_arrLastPlayerIndexs` grow
// together, one entry per chi, peng, exposed or concealed kong (addMeld); flower replacements
// add nothing; an added kong adds nothing but rewrites its peng in place (addJiaGang). The
// result windows read the winner's lists to draw the melds.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app::rizirave {

class Mj;

class Player {
 public:
  Player() = default;
  virtual ~Player() = default;
  Player(const Player&) = default;
  Player& operator=(const Player&) = default;

  // --- meld lists (written by the seat widgets that lay a meld) -------------------------------
  std::vector<std::vector<int>> m_arrMyActionMj;  // the tiles of each meld, in the order laid
  std::vector<int> m_arrMyActionType;             // each meld's action id (1, 2, 3, 4, 5)
  std::vector<int> m_arrLastPlayerIndexs;         // seat whose discard was claimed, 0 for none

  // The own seat's hand as tile widgets; empty for the other seats.
  std::vector<std::shared_ptr<Mj>> cards;
  std::vector<int> gameInfo;  // emptied per round; nothing reads it

  // --- a snapshot's (31009) melds, discards and flowers ---------------------------------------
  std::vector<int> m_openCards;                   // `opC`: first tile of each meld
  std::vector<int> m_openCardsType;               // `opCT`: their action ids
  std::vector<std::int64_t> m_openCardsUserIds;   // `opCUI`: who gave each meld's tile
  std::vector<int> m_openActionCards;             // `opCAC`: the tile each meld took
  std::vector<int> m_disCards;                    // `diC0`, only the values above 0
  std::vector<int> m_flowerCardsTwo;              // flowers collected (31001 / 31009 `flC`)

  // Appends one meld to the three lists.
  void addMeld(std::vector<int> tiles, int actionId, int giverSeat);
  // The added kong of `tile`: the peng whose first tile is `tile` becomes four copies of it
  // with type 4. No entry is appended; false when the seat has no such peng.
  bool addJiaGang(int tile);
  // What the store's per-round reset clears: ting, play, meld counters, deal and task fields,
  // the meld lists, the hand widgets and `gameInfo`.
  void resetForRound();

  // --- accessors --------------------------------------------------------------------------------
  void setUserId(std::int64_t v) { userId = v; }
  std::int64_t getUserId() const { return userId; }
  void setNickName(std::string v) { nickName = std::move(v); }
  const std::optional<std::string>& getNickName() const { return nickName; }  // absent by default
  void setFortune(std::string v) { fortune = std::move(v); }
  const std::string& getFortune() const { return fortune; }
  void setIconId(std::string v) { iconId = std::move(v); }
  const std::string& getIconId() const { return iconId; }  // as received
  void setDoorWind(int v) { doorWind = v; }
  int getDoorWind() const { return doorWind; }
  void setSex(int v) { m_sex = v; }
  int getSex() const { return m_sex; }  // voice: 0 male, 1 female
  void setPaoNum(int v) {
    paoNum = v;
    m_hasPaoNum = true;
  }
  // The pao bet: 0, 1 or 2 once chosen; before, the variant's default (-1 here: not chosen).
  int getPaoNum() const { return m_hasPaoNum ? paoNum : defaultPaoNum(); }
  void setUserStatus(int v) { userStatus = v; }
  int getUserStatus() const { return userStatus; }  // 1: trusteeship at the snapshot
  void setTingStatus(int v) { tingStatus = v; }
  int getTingStatus() const { return tingStatus; }
  void setCardNum(int v) { m_cardNum = v; }
  int getCardNum() const { return m_cardNum; }
  void setHasClickTing(bool v) { hasClickTing = v; }
  bool getHasClickTing() const { return hasClickTing; }
  void setHasSendTing(bool v) { hasSendTing = v; }
  bool getHasSendTing() const { return hasSendTing; }
  void setCanPlay(bool v) { canPlay = v; }
  bool getCanPlay() const { return canPlay; }
  void setActionTimes(int v) { actionTimes = v; }
  int getActionTimes() const { return actionTimes; }  // melds laid: index of the next meld
  void setGangTimes(int v) { gangTimes = v; }
  int getGangTimes() const { return gangTimes; }  // kongs laid
  void setThreeCardActionTimes(int v) { m_threeCardActionTimes = v; }
  int getThreeCardActionTimes() const { return m_threeCardActionTimes; }
  void setFourCardActionTimes(int v) { m_fourCardActionTimes = v; }
  int getFourCardActionTimes() const { return m_fourCardActionTimes; }
  void setFapaiFished(bool v) { fapaiFished = v; }
  bool getFapaiFished() const { return fapaiFished; }  // the deal has ended
  void setTaskFinished(bool v) { taskFinished = v; }
  bool getTaskFinished() const { return taskFinished; }
  void setTaskMultiple(int v) { taskMultiple = v; }
  int getTaskMultiple() const { return taskMultiple; }
  // Statistics kept with the seat (`to`, `wi`, `le`, `wiP`); nothing shows them.
  void setTotal(int v) { m_total = v; }
  int getToatal() const { return m_total; }
  void setWin(int v) { m_win = v; }
  int getWin() const { return m_win; }
  void setLevel(std::string v) { m_level = std::move(v); }
  const std::string& getLevel() const { return m_level; }
  void setWinPre(double v) { m_winpre = v; }
  double getWinPre() const { return m_winpre; }
  int getGender() const { return 0; }  // nothing sets it

  // Pairs of the record that no rule of this client uses.
  void setIsMingPai(bool v) { isMingPai = v; }
  bool getIsMingPai() const { return isMingPai; }
  void setJiabeiCount(int v) { jiaBeiCount = v; }
  int getJiabeiCount() const { return jiaBeiCount; }
  void setDoubleNum(int v) { doubleNum = v; }
  int getDoubleNum() const { return doubleNum; }
  void setChangeFinish(bool v) { changeFinish = v; }
  bool getChangeFinish() const { return changeFinish; }
  void setTotalDoubleNum(int v) { totalDoubleNum = v; }
  int getTotalDoubleNum() const { return totalDoubleNum; }
  void setRemainDoubleNum(int v) { remainDoubleNum = v; }
  int getRemainDoubleNum() const { return remainDoubleNum; }
  void setHasXiaPao(bool v) { hasXiaPao = v; }
  bool getHasXiaPao() const { return hasXiaPao; }

 protected:
  virtual int defaultPaoNum() const { return -1; }

 private:
  std::int64_t userId = 0;
  std::optional<std::string> nickName;
  std::string fortune = "0";
  std::string iconId = "1";
  int doorWind = 1;
  int m_sex = 0;
  int userStatus = 0;
  int tingStatus = 0;
  int m_cardNum = 0;
  bool hasClickTing = false;
  bool hasSendTing = false;
  bool canPlay = false;
  int actionTimes = 0;
  int gangTimes = 0;
  int paoNum = 0;
  bool m_hasPaoNum = false;
  int m_threeCardActionTimes = 0;
  int m_fourCardActionTimes = 0;
  bool fapaiFished = false;
  bool taskFinished = false;
  int taskMultiple = 0;
  int m_total = 0;
  int m_win = 0;
  std::string m_level;
  double m_winpre = 0;
  bool isMingPai = false;
  int jiaBeiCount = 0;
  int doubleNum = 0;
  bool changeFinish = false;
  int totalDoubleNum = 0;
  int remainDoubleNum = 0;
  bool hasXiaPao = false;
};

}  // namespace app::rizirave
