/*
 * Gives an image its head picture in steps: the default first when its file exists, then a kept
 * file at once or a downloaded one through the callback.
 */
#include "app/games/common/wnd/mj/RoomHead.h"

#include "engine/files/FileUtils.h"
#include "engine/ui/ImageView.h"

#include <memory>

namespace app::RoomHead {

bool isAddress(const std::string& icon) { return icon.size() > 3; }

HttpManager::HeadRequest show(engine::ui::ImageView& image, std::int64_t userId, const std::string& icon) {
  if (engine::FileUtils::getInstance().isFileExist(kDefaultHead)) image.loadTexture(kDefaultHead);
  if (!isAddress(icon)) return nullptr;
  // The callback can run after the image is gone, so it holds only a weak reference and does
  // nothing when the lock fails.
  std::weak_ptr<engine::Node> target = image.weak_from_this();
  HttpManager::HeadPicture picture = HttpManager::getHeadPicture(userId, icon, [target](const std::string& file) {
    if (auto node = target.lock()) static_cast<engine::ui::ImageView&>(*node).loadTexture(file);
  });
  if (!picture.file.empty()) image.loadTexture(picture.file);
  return std::move(picture.request);
}

}  // namespace app::RoomHead
