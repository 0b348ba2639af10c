#include "app/hall/retrievepassword/HallComplaintOperationYes.h"

#include "app/hall/retrievepassword/HallRetrievePassword.h"

namespace app {

HallComplaintOperationYes::HallComplaintOperationYes() : RetrieveNoticeWnd(kLayout) {}

void HallComplaintOperationYes::closeRoad(HallRetrievePassword& hub) { hub.popComplaint(); }

void HallComplaintOperationYes::reopenForm(HallRetrievePassword& hub) { hub.backComplaintOperationYes(); }

}  // namespace app
