/*
 * Turns a short description into the hall's dialog data and opens it.
 */
#include "app/games/rizirave/custom/MJCommonDialog.h"

#include "app/hall/common/CommonDialog.h"
#include "app/hall/common/UIManager.h"

namespace app::rizirave {

void MJCommonDialog::show(Desc desc) {
  CommonDialogData data;
  data.content = desc.tipStr;
  // Only exactly 1 gives the single-button form; any other count, such as 0 or 3, gives two
  // buttons.
  if (desc.btnNum == 1) {
    data.type = 1;
    data.closeTitle = desc.confirmStr;
    data.closeCallback = desc.confirmCallBack;
  } else {
    data.type = 2;
    data.yesTitle = desc.confirmStr;
    data.yesCallback = desc.confirmCallBack;
  }
  UIManager::getInstance().pushWnd<CommonDialog>(std::move(data));
}

}  // namespace app::rizirave
