#include "app/hall/data/UserInfo.h"

#include "app/hall/data/RecordFields.h"
#include "app/hall/data/UserData_userInfo.h"
#include "app/hall/data/UserData_userPointInfo.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace app {
namespace {

std::unique_ptr<UserInfo>& instance() {
  static std::unique_ptr<UserInfo> record;
  return record;
}

}  // namespace

UserInfo& UserInfo::getInstance() {
  if (!instance()) instance() = std::make_unique<UserInfo>();
  return *instance();
}

void UserInfo::releaseInstance() { instance().reset(); }

UserInfo& kUserInfo() { return UserInfo::getInstance(); }

void UserInfo::setUserId(std::int64_t userId) { m_userId = userId; }

std::int64_t UserInfo::getUserId() const { return m_userId; }

namespace {

const nlohmann::json* ownInfo(std::int64_t userId) {
  return kUserData_userInfo().getUserDataByKeyID(userId);
}

const nlohmann::json* ownPoints(std::int64_t userId) {
  return kUserData_userPointInfo().getUserDataByKeyID(userId);
}

}  // namespace

std::string UserInfo::getUserName() const { return record::text(ownInfo(m_userId), "nickName", ""); }

int UserInfo::getUserSex() const {
  return static_cast<int>(record::integer(ownInfo(m_userId), "sex", 0));
}

int UserInfo::getCity() const {
  return static_cast<int>(record::integer(ownInfo(m_userId), "city", 0));
}

std::string UserInfo::getHeadImg() const { return record::text(ownInfo(m_userId), "imgId", "1"); }

std::string UserInfo::getUserBagPas() const {
  return record::text(ownInfo(m_userId), "bagPasswd", "");
}

std::string UserInfo::getUserBagPasTime() const {
  return record::text(ownInfo(m_userId), "pasTime", "");
}

std::string UserInfo::getAccountName() const {
  return record::text(ownInfo(m_userId), "accountName", "");
}

double UserInfo::getMoney() const { return record::number(ownPoints(m_userId), "takenCash", 0); }

double UserInfo::getBagMoney() const { return record::number(ownPoints(m_userId), "cash", 0); }

double UserInfo::getPrivateRoomDiamond() const {
  return record::number(ownPoints(m_userId), "privateRoomDiamond", 0);
}

double UserInfo::getPoint() const { return record::number(ownPoints(m_userId), "point", 0); }

double UserInfo::getPrepaidCard() const {
  return record::number(ownPoints(m_userId), "prepaidCard", 0);
}

double UserInfo::getGachaChard() const {
  return record::number(ownPoints(m_userId), "gachaCard", 0);
}

double UserInfo::getMatchEnterCard() const {
  return record::number(ownPoints(m_userId), "matchEnterCard", 0);
}

double UserInfo::getRoomCard() const {
  return record::number(ownPoints(m_userId), "inviteRoomCard", 0);
}

double UserInfo::getCashGiftCard() const {
  return record::number(ownPoints(m_userId), "cashGiftCard", 0);
}

}  // namespace app
