#include "app/hall/retrievepassword/HallRetrievePassword.h"

#include <utility>

#include "app/hall/common/UIManager.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/retrievepassword/HallComplaintDetailed.h"
#include "app/hall/retrievepassword/HallComplaintInputInfo.h"
#include "app/hall/retrievepassword/HallComplaintOperationYes.h"
#include "app/hall/retrievepassword/HallPhoneNewPassword.h"
#include "app/hall/retrievepassword/HallPhoneOperationYes.h"
#include "app/hall/retrievepassword/HallPhoneRetrieve.h"
#include "app/hall/retrievepassword/HallReticeveSocketProcesser.h"
#include "engine/util/Json.h"

namespace app {

namespace {

template <class T>
std::shared_ptr<T> openOne(const std::weak_ptr<T>& kept) {
  std::shared_ptr<T> wnd = kept.lock();
  return wnd && wnd->isOpen() ? wnd : nullptr;
}

}  // namespace

HallRetrievePassword::HallRetrievePassword()
    : RetrieveWndBase(kLayout),
      m_socketProcesser(std::make_shared<HallReticeveSocketProcesser>(this)),
      m_phoneNewPasswordData(std::make_unique<engine::Json>(engine::Json::object())),
      m_complaintDetailedData(std::make_unique<engine::Json>(engine::Json::object())) {
  SocketManager& socket = SocketManager::getInstance();
  socket.addSocketProcesser(m_socketProcesser);
  socket.openSocket();
}

HallRetrievePassword::~HallRetrievePassword() {
  // A hub dropped without closing must not leave its processor in the chain.
  if (m_socketProcesser) SocketManager::getInstance().removeSocketProcesser(m_socketProcesser.get());
}

void HallRetrievePassword::onInit() {
  bindButton("Button_shouji", [this] { openPhoneRetrieve(); });
  bindButton("Button_complaint", [this] { openComplaintInputInfo(); });
  bindButton("Button_back", [this] { keyBack(); });
}

void HallRetrievePassword::onClose() {
  // Step windows still open (a stack replaced under them) must not call a closed hub.
  for (const std::shared_ptr<UIWndBase>& step :
       {std::shared_ptr<UIWndBase>(getPhoneRetrieve()), std::shared_ptr<UIWndBase>(getPhoneNewPassword()),
        std::shared_ptr<UIWndBase>(getPhoneOperationYes()), std::shared_ptr<UIWndBase>(getComplaintInputInfo()),
        std::shared_ptr<UIWndBase>(getComplaintDetailed()), std::shared_ptr<UIWndBase>(getComplaintOperationYes())}) {
    if (step && step->getDelegate() == this) step->setDelegate(nullptr);
  }
  SocketManager& socket = SocketManager::getInstance();
  socket.removeSocketProcesser(m_socketProcesser.get());
  socket.closeSocket();
}

void HallRetrievePassword::keyBack() {
  auto self = shared_from_this();
  UIManager::getInstance().popWnd(*this);
}

template <class T, class... Args>
std::shared_ptr<T> HallRetrievePassword::open(Args&&... args) {
  std::shared_ptr<T> wnd = UIManager::getInstance().pushWnd<T>(std::forward<Args>(args)...);
  wnd->setDelegate(this);
  return wnd;
}

void HallRetrievePassword::closeIfOpen(const std::shared_ptr<UIWndBase>& wnd) {
  if (wnd && wnd->isOpen()) UIManager::getInstance().popWnd(*wnd);
}

std::shared_ptr<HallPhoneRetrieve> HallRetrievePassword::getPhoneRetrieve() const { return openOne(m_phoneRetrieveWidget); }
std::shared_ptr<HallPhoneNewPassword> HallRetrievePassword::getPhoneNewPassword() const {
  return openOne(m_phoneNewPassWordWidget);
}
std::shared_ptr<HallPhoneOperationYes> HallRetrievePassword::getPhoneOperationYes() const {
  return openOne(m_phoneOpenrYesWidget);
}
std::shared_ptr<HallComplaintInputInfo> HallRetrievePassword::getComplaintInputInfo() const {
  return openOne(m_ComplaintInputInfoWidget);
}
std::shared_ptr<HallComplaintDetailed> HallRetrievePassword::getComplaintDetailed() const {
  return openOne(m_ComplaintDetailedwidget);
}
std::shared_ptr<HallComplaintOperationYes> HallRetrievePassword::getComplaintOperationYes() const {
  return openOne(m_ComplaintOperationYesWidget);
}

// --- the phone road ----------------------------------------------------------------------------

void HallRetrievePassword::openPhoneRetrieve() { m_phoneRetrieveWidget = open<HallPhoneRetrieve>(); }

void HallRetrievePassword::backPhoneRetrieve() { closeIfOpen(getPhoneRetrieve()); }

void HallRetrievePassword::nextStepPhoneNewPassword(const engine::Json& reply) {
  closeIfOpen(getPhoneRetrieve());
  *m_phoneNewPasswordData = reply;
  openPhoneNewPassword();
}

void HallRetrievePassword::openPhoneNewPassword() {
  m_phoneNewPassWordWidget = open<HallPhoneNewPassword>(*m_phoneNewPasswordData);
}

void HallRetrievePassword::backPhoneNewPassword() {
  closeIfOpen(getPhoneNewPassword());
  openPhoneRetrieve();
}

void HallRetrievePassword::nextStepPhoneOperationYes() {
  closeIfOpen(getPhoneNewPassword());
  m_phoneOpenrYesWidget = open<HallPhoneOperationYes>();
}

void HallRetrievePassword::popPhonePassword() {
  auto self = shared_from_this();
  closeIfOpen(getPhoneOperationYes());
  closeIfOpen(getPhoneNewPassword());
  const std::shared_ptr<HallPhoneRetrieve> phonePage = getPhoneRetrieve();
  closeIfOpen(self);
  closeIfOpen(phonePage);
}

void HallRetrievePassword::backPhoneOperationYes() {
  closeIfOpen(getPhoneOperationYes());
  openPhoneNewPassword();
}

// --- the appeal road ---------------------------------------------------------------------------

void HallRetrievePassword::openComplaintInputInfo() { m_ComplaintInputInfoWidget = open<HallComplaintInputInfo>(); }

void HallRetrievePassword::backComplaintInputInfo() { closeIfOpen(getComplaintInputInfo()); }

void HallRetrievePassword::nextStepComplaintDetailed(const engine::Json& record) {
  closeIfOpen(getComplaintInputInfo());
  *m_complaintDetailedData = record;
  openComplaintDetailed();
}

void HallRetrievePassword::openComplaintDetailed() {
  m_ComplaintDetailedwidget = open<HallComplaintDetailed>(*m_complaintDetailedData);
}

void HallRetrievePassword::backComplaintDetailed() {
  closeIfOpen(getComplaintDetailed());
  openComplaintInputInfo();
}

void HallRetrievePassword::nextStepComplaintOperationYes() {
  closeIfOpen(getComplaintDetailed());
  m_ComplaintOperationYesWidget = open<HallComplaintOperationYes>();
}

void HallRetrievePassword::popComplaint() {
  auto self = shared_from_this();
  closeIfOpen(getComplaintOperationYes());
  closeIfOpen(getComplaintDetailed());
  closeIfOpen(getComplaintInputInfo());
  closeIfOpen(self);
}

void HallRetrievePassword::backComplaintOperationYes() {
  closeIfOpen(getComplaintOperationYes());
  openComplaintDetailed();
}

}  // namespace app
