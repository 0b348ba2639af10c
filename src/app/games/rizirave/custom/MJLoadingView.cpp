#include "app/games/rizirave/custom/MJLoadingView.h"

#include <memory>

namespace app::rizirave {

namespace {
std::unique_ptr<MJLoadingView>& slot() {
  static std::unique_ptr<MJLoadingView> instance;
  return instance;
}
}  // namespace

MJLoadingView& MJLoadingView::getInstance() {
  if (!slot()) slot().reset(new MJLoadingView());
  return *slot();
}

bool MJLoadingView::hasInstance() { return slot() != nullptr; }

void MJLoadingView::releaseInstance() { slot().reset(); }

}  // namespace app::rizirave
