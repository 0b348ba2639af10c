/*
 * Keeps the spinner's one instance in a function-local static holder, built on first use and
 * shared by the static accessors.
 */
#include "app/games/rizirave/custom/MJLoadingView.h"

namespace app::rizirave {

namespace {
Singleton<MJLoadingView>& slot() {
  static Singleton<MJLoadingView> instance;
  return instance;
}
}  // namespace

MJLoadingView& MJLoadingView::getInstance() { return slot().get(); }

bool MJLoadingView::hasInstance() { return slot().has(); }

void MJLoadingView::releaseInstance() { slot().release(); }

}  // namespace app::rizirave
