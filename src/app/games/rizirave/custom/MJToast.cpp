/*
 * Keeps the toast's one instance in a function-local static holder that the static accessors
 * share.
 */
#include "app/games/rizirave/custom/MJToast.h"

namespace app::rizirave {

namespace {
Singleton<MJToast>& slot() {
  static Singleton<MJToast> instance;
  return instance;
}
}  // namespace

MJToast& MJToast::getInstance() { return slot().get(); }

bool MJToast::hasInstance() { return slot().has(); }

void MJToast::releaseInstance() { slot().release(); }

}  // namespace app::rizirave
