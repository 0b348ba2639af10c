#pragma once
// The notice at the end of a recovery road (the password reset, the appeal sent).
//
// When it opens, a count of 3 starts: it ticks at once and then every second (3, 2, 1, 0) and
// the tick that finds 0, about 3 s after opening, closes the windows of its road (`closeRoad`).
// The count is not shown. The jump button Button_tiaozhuan closes the road at once. The back
// key closes the notice and opens the form page before it again with the record that page had
// (`reopenForm`); the count ends with the notice.
#include "app/hall/common/SecondsCountdown.h"
#include "app/hall/retrievepassword/RetrieveWndBase.h"

namespace app {

class RetrieveNoticeWnd : public RetrieveWndBase {
 public:
  static constexpr double kSeconds = 3;

  explicit RetrieveNoticeWnd(std::string layout);

  void onInit() override;
  void onShow() override;
  void keyBack() override;

 protected:
  virtual void closeRoad(HallRetrievePassword& hub) = 0;
  virtual void reopenForm(HallRetrievePassword& hub) = 0;

 private:
  void leave();

  SecondsCountdown m_countdown{"retrieve-notice"};
};

}  // namespace app
