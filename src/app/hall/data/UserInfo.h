#pragma once
// The signed-in user's values, read out of the sync tables.
//
// `UserInfo` keeps only the user id (from the login reply). Every getter reads the own
// record (key: the user id as decimal text) of its table afresh on each call, so it always
// shows the last sync; a missing record or field, or a field of another JSON type, gives
// the getter's default. Until the own records have arrived after a login the getters give
// their defaults (name "", diamonds 0, head "1").
#include <cstdint>
#include <string>

namespace app {

class UserInfo {
 public:
  static UserInfo& getInstance();
  static void releaseInstance();

  void setUserId(std::int64_t userId);
  std::int64_t getUserId() const;  // 0 until set

  // From the user-information table (1001).
  std::string getUserName() const;        // `nickName`, ""
  int getUserSex() const;                 // `sex`, 0 (0 male, 1 female)
  int getCity() const;                    // `city`, 0
  std::string getHeadImg() const;         // `imgId`, "1" (an address, or a built-in head's number)
  std::string getUserBagPas() const;      // `bagPasswd`, ""
  std::string getUserBagPasTime() const;  // `pasTime`, ""
  std::string getAccountName() const;     // `accountName`, ""

  // From the points table (1003): any JSON number, 0 by default.
  double getMoney() const;               // `takenCash`, gold beans
  double getBagMoney() const;            // `cash`
  double getPrivateRoomDiamond() const;  // `privateRoomDiamond`, the friend-room fee
  double getPoint() const;               // `point`
  double getPrepaidCard() const;         // `prepaidCard`
  double getGachaChard() const;          // `gachaCard` (the name is spelled so)
  double getMatchEnterCard() const;      // `matchEnterCard`
  double getRoomCard() const;            // `inviteRoomCard`
  double getCashGiftCard() const;        // `cashGiftCard`

 private:
  std::int64_t m_userId = 0;
};

// Global alias of the record.
UserInfo& kUserInfo();

}  // namespace app
