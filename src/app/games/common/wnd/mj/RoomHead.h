#pragma once
// The head picture of a player in the final standings and the dismiss vote.
//
// An avatar value of three characters or fewer is a picture number and shows the built-in
// default head, whatever the number; a longer one is the address of the player's picture.
// Until the one checked head-picture download serves these windows, an address shows the
// default head as well.
#include <cstdint>
#include <string>

namespace engine::ui {
class ImageView;
}

namespace app::RoomHead {

inline constexpr const char* kDefaultHead = "hall/Common/default_head_2.png";

// True when the avatar value names a picture address.
bool isAddress(const std::string& icon);

// Shows the head of user `userId` with avatar value `icon` on `image`.
void show(engine::ui::ImageView& image, std::int64_t userId, const std::string& icon);

}  // namespace app::RoomHead
