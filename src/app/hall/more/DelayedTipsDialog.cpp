/*
 * Shows the loading view, then after a delay swaps it for a tips dialog; cancel stops a swap still
 * pending on the same host.
 */
#include "app/hall/more/DelayedTipsDialog.h"

#include <utility>

#include "app/hall/common/CommonTipsDialog.h"
#include "app/hall/common/LoadingView.h"
#include "app/hall/common/UIManager.h"
#include "engine/core/Ticks.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace app::DelayedTipsDialog {

namespace {
// open and cancel must use the same key, or cancel would not find the timer.
constexpr const char* kTimerKey = "delayed-tips-dialog";
}

void open(engine::Node& host, std::string title, std::function<std::string()> text) {
  LoadingView::getInstance().show(std::string(kLoadingText));
  engine::Director::getInstance().getScheduler().scheduleOnce(
      host,
      [title = std::move(title), text = std::move(text)] {
        CommonTipsDialogData data;
        data.title = title;
        // The text is fetched when the timer fires, so it reflects that moment; an empty function
        // gives an empty text.
        data.content = text ? text() : std::string();
        UIManager::getInstance().pushWnd<CommonTipsDialog>(std::move(data));
        LoadingView::getInstance().hide();
      },
      engine::secondsToTicks(kDelay), kTimerKey);
}

bool cancel(engine::Node& host) {
  // With nothing pending the loading view is left alone, as it may belong to someone else.
  if (!engine::Director::getInstance().getScheduler().cancel(host, kTimerKey)) return false;
  LoadingView::getInstance().hide();
  return true;
}

}  // namespace app::DelayedTipsDialog
