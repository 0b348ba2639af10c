#include "app/hall/data/UserInfo.h"

#include "app/common/Singletons.h"

#include <memory>

#include "app/hall/data/UserData_userInfo.h"
#include "app/hall/data/UserData_userPointInfo.h"
#include "engine/util/Json.h"

namespace app {
namespace {

Singleton<UserInfo>& instance() {
  static Singleton<UserInfo> record;
  return record;
}

}  // namespace

UserInfo& UserInfo::getInstance() {
  return instance().get();
}

void UserInfo::releaseInstance() { instance().release(); }

UserInfo& kUserInfo() { return UserInfo::getInstance(); }

void UserInfo::setUserId(std::int64_t userId) { m_userId = userId; }

std::int64_t UserInfo::getUserId() const { return m_userId; }

namespace {

// The own record of a table, or an empty one while it has not arrived.
const engine::Json& own(const UserData_base& table, std::int64_t userId) {
  static const engine::Json kNoRecord = engine::Json::object();
  const engine::Json* record = table.getUserDataByKeyID(userId);
  return record ? *record : kNoRecord;
}

const engine::Json& ownInfo(std::int64_t userId) { return own(kUserData_userInfo(), userId); }

const engine::Json& ownPoints(std::int64_t userId) {
  return own(kUserData_userPointInfo(), userId);
}

}  // namespace

std::string UserInfo::getUserName() const {
  return engine::jsonString(ownInfo(m_userId), "nickName", "");
}

int UserInfo::getUserSex() const { return engine::jsonInt(ownInfo(m_userId), "sex", 0); }

int UserInfo::getCity() const { return engine::jsonInt(ownInfo(m_userId), "city", 0); }

std::string UserInfo::getHeadImg() const {
  return engine::jsonString(ownInfo(m_userId), "imgId", "1");
}

std::string UserInfo::getUserBagPas() const {
  return engine::jsonString(ownInfo(m_userId), "bagPasswd", "");
}

std::string UserInfo::getUserBagPasTime() const {
  return engine::jsonString(ownInfo(m_userId), "pasTime", "");
}

std::string UserInfo::getAccountName() const {
  return engine::jsonString(ownInfo(m_userId), "accountName", "");
}

double UserInfo::getMoney() const {
  return engine::jsonDouble(ownPoints(m_userId), "takenCash", 0);
}

double UserInfo::getBagMoney() const { return engine::jsonDouble(ownPoints(m_userId), "cash", 0); }

double UserInfo::getPrivateRoomDiamond() const {
  return engine::jsonDouble(ownPoints(m_userId), "privateRoomDiamond", 0);
}

double UserInfo::getPoint() const { return engine::jsonDouble(ownPoints(m_userId), "point", 0); }

double UserInfo::getPrepaidCard() const {
  return engine::jsonDouble(ownPoints(m_userId), "prepaidCard", 0);
}

double UserInfo::getGachaChard() const {
  return engine::jsonDouble(ownPoints(m_userId), "gachaCard", 0);
}

double UserInfo::getMatchEnterCard() const {
  return engine::jsonDouble(ownPoints(m_userId), "matchEnterCard", 0);
}

double UserInfo::getRoomCard() const {
  return engine::jsonDouble(ownPoints(m_userId), "inviteRoomCard", 0);
}

double UserInfo::getCashGiftCard() const {
  return engine::jsonDouble(ownPoints(m_userId), "cashGiftCard", 0);
}

}  // namespace app
