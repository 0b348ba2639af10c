#pragma once
// A small wrapper around one skeletal animation: registers a descriptor file, makes armatures of
// it, plays movements by name or index and removes the armature when done or after a set time.
// One implementation serves every game.
//
// The armature name is taken from the registered path: the path is split at every ASCII
// punctuation character, empty pieces are dropped, and the second-to-last piece is the name
// ("games/common/mj/armature/dianpao.json" -> "dianpao", "fx/big_win.json" -> "win"); a path of
// fewer than two pieces gives an empty name.
//
// The wrapper never adds its armature to a scene (the caller does). `play` always starts on a
// fresh armature, the other play operations reuse the current one. Only `playEnd` (directly or
// through `setRestoreOriginalTime`) forgets the current armature; a parent leaving the scene does
// not. Dropping the shared instance ends its current armature.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Armature;
class ArmatureAnimation;
}  // namespace engine

namespace app {

class MJArmatureCSB {
 public:
  MJArmatureCSB() = default;
  ~MJArmatureCSB();
  MJArmatureCSB(const MJArmatureCSB&) = delete;
  MJArmatureCSB& operator=(const MJArmatureCSB&) = delete;

  static MJArmatureCSB& getInstance();
  static bool hasInstance();
  static void removeInstance();

  static std::string armatureNameOf(const std::string& path);

  // Registers the file with the engine's armature data cache and takes the name from the path.
  void addArmatureFileInfo(const std::string& path);
  const std::string& getArmatureName() const { return m_armatureName; }

  std::shared_ptr<engine::Armature> createArmature();
  const std::shared_ptr<engine::Armature>& getArmature() const { return m_armature; }
  // Null while no armature is current.
  engine::ArmatureAnimation* getAnimation() const;

  std::shared_ptr<engine::Armature> play(const std::string& movement);
  std::shared_ptr<engine::Armature> playWithIndex(int index);
  std::shared_ptr<engine::Armature> playNames(const std::vector<std::string>& names);
  std::shared_ptr<engine::Armature> playWithIndexes(const std::vector<int>& indexes);
  void pause();
  void resume();
  void stop();
  // Removes the current armature from its parent with its actions and forgets it.
  void playEnd();
  // Ends the current armature `seconds` later, by a delayed action on the armature itself.
  void setRestoreOriginalTime(double seconds);

 private:
  std::shared_ptr<engine::Armature>& current();

  std::string m_armatureName;
  std::shared_ptr<engine::Armature> m_armature;
};

}  // namespace app
