#pragma once
// The appeal road's sent notice: the appeal went out (no reply is awaited). Closing the road
// closes the notice, both appeal pages and the hub; the back key opens the second appeal page
// again with its record.
// See RetrieveNoticeWnd for the count and the keys.
#include "app/hall/retrievepassword/RetrieveNoticeWnd.h"

namespace app {

class HallComplaintOperationYes : public RetrieveNoticeWnd {
 public:
  static constexpr const char* kClassName = "HallComplaintOperationYes";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/hall_complaint_operation_yes";

  HallComplaintOperationYes();

 protected:
  void closeRoad(HallRetrievePassword& hub) override;
  void reopenForm(HallRetrievePassword& hub) override;
};

}  // namespace app
