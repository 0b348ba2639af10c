#include "app/games/common/wnd/mj/RoomHead.h"

#include "engine/files/FileUtils.h"
#include "engine/ui/ImageView.h"

namespace app::RoomHead {

bool isAddress(const std::string& icon) { return icon.size() > 3; }

void show(engine::ui::ImageView& image, std::int64_t /*userId*/, const std::string& /*icon*/) {
  if (engine::FileUtils::getInstance().isFileExist(kDefaultHead)) image.loadTexture(kDefaultHead);
}

}  // namespace app::RoomHead
