#include "app/games/rizirave/custom/MJToast.h"

#include <memory>

namespace app::rizirave {

namespace {
std::unique_ptr<MJToast>& slot() {
  static std::unique_ptr<MJToast> instance;
  return instance;
}
}  // namespace

MJToast& MJToast::getInstance() {
  if (!slot()) slot().reset(new MJToast());
  return *slot();
}

bool MJToast::hasInstance() { return slot() != nullptr; }

void MJToast::releaseInstance() { slot().reset(); }

}  // namespace app::rizirave
