/*
 * Keeps one current armature in m_armature and runs every playback operation on it.
 * addArmatureFileInfo comes first, since it sets the name that createArmature builds from. play
 * throws the current armature away and makes another, while the other play methods go through
 * current, which makes one only when there is none. playEnd detaches and forgets it, at once or
 * from a delayed action.
 */
#include "app/games/common/mj/MJArmatureCSB.h"

#include "app/common/Singletons.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/anim/Armature.h"

#include <cctype>

namespace app {
namespace {
Singleton<MJArmatureCSB> g_shared;
}  // namespace

namespace {
// The delayed end holds the wrapper: it goes with the wrapper and with a replaced armature.
constexpr int kRestoreTag = 0x4353;

void cancelRestore(const std::shared_ptr<engine::Armature>& armature) {
  if (armature) armature->stopAllActionsByTag(kRestoreTag);
}
}  // namespace

// A parent may keep the armature alive longer than the wrapper. Its delayed end captures this, so
// it has to be cancelled here or it would run on a destroyed object.
MJArmatureCSB::~MJArmatureCSB() { cancelRestore(m_armature); }

MJArmatureCSB& MJArmatureCSB::getInstance() { return g_shared.get(); }
bool MJArmatureCSB::hasInstance() { return g_shared.has(); }

void MJArmatureCSB::removeInstance() {
  // The destructor only cancels the delayed end and would leave the armature in its parent, so it
  // is removed before the instance is released.
  if (MJArmatureCSB* shared = g_shared.find()) shared->playEnd();
  g_shared.release();
}

std::string MJArmatureCSB::armatureNameOf(const std::string& path) {
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : path) {
    // Bytes from 0x80 up are kept as part of a piece, so UTF-8 characters in a path are not cut
    // apart.
    if (std::ispunct(static_cast<unsigned char>(c)) != 0 && static_cast<unsigned char>(c) < 0x80) {
      if (!piece.empty()) pieces.push_back(std::move(piece));
      // A moved-from string has no specified content, so it is cleared before the next piece is
      // collected.
      piece.clear();
    } else {
      piece.push_back(c);
    }
  }
  // No separator follows the last piece, so it is added here. "a/b.c.json" gives a, b, c and json,
  // and the answer is "c".
  if (!piece.empty()) pieces.push_back(std::move(piece));
  return pieces.size() < 2 ? std::string() : pieces[pieces.size() - 2];
}

void MJArmatureCSB::addArmatureFileInfo(const std::string& path) {
  engine::ArmatureDataManager::getInstance().addArmatureFileInfo(path);
  m_armatureName = armatureNameOf(path);
}

std::shared_ptr<engine::Armature> MJArmatureCSB::createArmature() {
  // The replaced armature loses its delayed end but is not taken off its parent; play calls
  // playEnd first for that reason.
  cancelRestore(m_armature);
  m_armature = engine::Armature::create(m_armatureName);
  return m_armature;
}

std::shared_ptr<engine::Armature>& MJArmatureCSB::current() {
  if (!m_armature) createArmature();
  return m_armature;
}

engine::ArmatureAnimation* MJArmatureCSB::getAnimation() const {
  return m_armature ? m_armature->getAnimation() : nullptr;
}

std::shared_ptr<engine::Armature> MJArmatureCSB::play(const std::string& movement) {
  playEnd();
  createArmature()->getAnimation()->play(movement);
  return m_armature;
}

std::shared_ptr<engine::Armature> MJArmatureCSB::playWithIndex(int index) {
  current()->getAnimation()->playWithIndex(index);
  return m_armature;
}

std::shared_ptr<engine::Armature> MJArmatureCSB::playNames(const std::vector<std::string>& names) {
  current()->getAnimation()->playWithNames(names);
  return m_armature;
}

std::shared_ptr<engine::Armature> MJArmatureCSB::playWithIndexes(const std::vector<int>& indexes) {
  current()->getAnimation()->playWithIndexes(indexes);
  return m_armature;
}

void MJArmatureCSB::pause() {
  if (m_armature) m_armature->getAnimation()->pause();
}
void MJArmatureCSB::resume() {
  if (m_armature) m_armature->getAnimation()->resume();
}
void MJArmatureCSB::stop() {
  if (m_armature) m_armature->getAnimation()->stop();
}

void MJArmatureCSB::playEnd() {
  if (!m_armature) return;
  // The member is emptied before the removal, so anything that runs during it sees no current
  // armature, and the local pointer keeps the object alive until the call is over.
  std::shared_ptr<engine::Armature> gone = std::move(m_armature);
  m_armature.reset();
  gone->removeFromParent(true);
}

void MJArmatureCSB::setRestoreOriginalTime(double seconds) {
  if (!m_armature) return;
  // The action ends only the armature it was set on, so a later `play` is not cut short.
  std::weak_ptr<engine::Armature> target = m_armature;
  // The armature holds this action, so a strong pointer captured in it would form a cycle; hence
  // the weak one.
  auto end = engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create([this, target] {
    auto armature = target.lock();
    if (armature && armature == m_armature) playEnd();
  }));
  end->setTag(kRestoreTag);
  m_armature->runAction(end);
}

}  // namespace app
