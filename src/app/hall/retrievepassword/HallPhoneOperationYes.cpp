#include "app/hall/retrievepassword/HallPhoneOperationYes.h"

#include "app/hall/retrievepassword/HallRetrievePassword.h"

namespace app {

HallPhoneOperationYes::HallPhoneOperationYes() : RetrieveNoticeWnd(kLayout) {}

void HallPhoneOperationYes::closeRoad(HallRetrievePassword& hub) { hub.popPhonePassword(); }

void HallPhoneOperationYes::reopenForm(HallRetrievePassword& hub) { hub.backPhoneOperationYes(); }

}  // namespace app
