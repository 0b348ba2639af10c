/*
 * Builds a player from one JSON entry, with zero or empty text for what cannot be read, and judges
 * a picture address by its length.
 */
#include "app/hall/friendRoom/FriendRoomPlayer.h"

#include "app/hall/common/Util.h"
#include "engine/util/Json.h"

namespace app {

FriendRoomPlayer FriendRoomPlayer::fromJson(const nlohmann::json& entry) {
  FriendRoomPlayer player;
  player.usI = engine::jsonInt64(entry, "usI", 0);
  player.niN = engine::jsonString(entry, "niN");
  player.we = engine::jsonInt(entry, "we", 0);
  player.st = engine::jsonInt(entry, "st", 0);
  player.heI = engine::jsonString(entry, "heI");
  player.ra = engine::jsonInt64(entry, "ra", 0);
  player.sc = engine::jsonDouble(entry, "sc", 0);
  player.caCV = engine::jsonDouble(entry, "caCV", 0);
  return player;
}

// The test is strict: a length of 4 gives false, 5 gives true.
bool FriendRoomPlayer::hasHeadPicture() const { return Util::utfstrlen(heI) > 4; }

}  // namespace app
