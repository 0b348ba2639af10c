#pragma once
// The head picture of a player in the final standings and the dismiss vote.
//
// An avatar value of three characters or fewer is a picture number and shows the built-in
// default head, whatever the number; a longer one is the address of the player's picture,
// asked of the client's one head-picture loader (HttpManager::getHeadPicture) by user id: a
// kept file shows at once, a download replaces the default when it is saved, and the default
// stays whenever there is none. The caller keeps the returned request while the image is
// wanted (dropping it stops listening); an image gone before the answer is never touched.
#include <cstdint>
#include <string>

#include "app/hall/network/HttpManager.h"

namespace engine::ui {
class ImageView;
}

namespace app::RoomHead {

inline constexpr const char* kDefaultHead = "hall/Common/default_head_2.png";

// True when the avatar value names a picture address.
bool isAddress(const std::string& icon);

// Shows the head of user `userId` with avatar value `icon` on `image`; the request of the
// download it started or joined, null when none runs.
[[nodiscard]] HttpManager::HeadRequest show(engine::ui::ImageView& image, std::int64_t userId, const std::string& icon);

}  // namespace app::RoomHead
