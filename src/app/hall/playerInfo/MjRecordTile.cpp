/*
 * Builds a small tile from a background and its face, scaled to a fixed size around the node's
 * origin.
 */
#include "app/hall/playerInfo/MjRecordTile.h"

#include <string>

#include "app/games/common/mj/MjFace.h"

namespace app {

std::shared_ptr<MjRecordTile> MjRecordTile::create(int value) {
  auto tile = std::make_shared<MjRecordTile>(value);
  tile->setName("record_tile_" + std::to_string(value));
  return tile;
}

MjRecordTile::MjRecordTile(int value) : _value(value) {
  setCascadeColorEnabled(true);
  const MjLook look{"#self_poker.png", -kFaceDrop, 1, 1, 0};
  _spMjBg = buildMjTile(*this, "MjRecordTile", value, look, &m_face);
  if (m_face) m_face->setCascadeColorEnabled(true);
  const engine::Size size = _spMjBg->getContentSize();
  // The face is a child and scales along: a 68 × 100 background gets 0.5 both ways. An empty size
  // is skipped to avoid dividing by zero.
  if (size.width > 0 && size.height > 0) _spMjBg->setScale(kWidth / size.width, kHeight / size.height);
  _spMjBg->setPosition(0, 0);
  setContentSize(engine::Size{0, 0});
}

}  // namespace app
