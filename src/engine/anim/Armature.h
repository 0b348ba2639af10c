#pragma once
// Skeletal animations over the project's own descriptors.
//
// A descriptor is a JSON file giving the armature's name and its animations (movements):
//   { "armature": "hu", "size": [200, 120],
//     "animations": [ { "name": "AnimationHU", "duration": 1.2, "loop": false }, ... ] }
// `size` is optional (the node's content size); `loop` is optional (false). A file may instead
// hold several armatures: { "armatures": [ { "armature": ..., "animations": [...] }, ... ] }.
//
// Files are registered by path with the ArmatureDataManager. The path may carry the designer
// tool's extension (".csb", ".ExportJson") or none: the manager reads "<path without
// extension>.json". Registering a path again changes nothing.
//
// Playback is time-driven: an armature's movement lasts its duration in ticks of the frame clock,
// paused while the armature is out of the running tree. Movement events (START, COMPLETE,
// LOOP_COMPLETE) are fired from the frame's timer step.
#include "engine/core/Ticks.h"
#include "engine/scene/Node.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct MovementData {
  std::string name;
  Ticks duration = 0;
  bool loop = false;
};

struct ArmatureData {
  std::string name;
  Size size;
  std::vector<MovementData> movements;
  const MovementData* findMovement(const std::string& movement) const;
};

class ArmatureDataManager {
 public:
  static ArmatureDataManager& getInstance();

  // Reads the file at most once per path. Returns false (and logs) when it cannot be read or
  // parsed; a failed path may be tried again later.
  bool addArmatureFileInfo(const std::string& path);
  // Forgets the armatures that this path registered.
  void removeArmatureFileInfo(const std::string& path);
  bool hasArmatureFileInfo(const std::string& path) const;
  const ArmatureData* getArmatureData(const std::string& name) const;
  std::shared_ptr<const ArmatureData> findArmatureData(const std::string& name) const;
  void clear();

  // How a path is turned into the descriptor's text; the default finds the file through the
  // resource resolver the pictures use (engine/render/ResourcePath.h).
  using FileReader = std::function<std::optional<std::string>(const std::string& descriptorPath)>;
  void setFileReader(FileReader reader);
  // "<path without extension>.json".
  static std::string descriptorPathFor(const std::string& path);

 private:
  ArmatureDataManager();
  FileReader m_reader;
  std::map<std::string, std::vector<std::string>> m_files;  // path -> armature names it gave
  std::map<std::string, std::shared_ptr<const ArmatureData>> m_armatures;
};

enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

class Armature;

// The player of one armature's movements.
class ArmatureAnimation {
 public:
  using MovementEventCallback =
      std::function<void(Armature& armature, MovementEventType type, const std::string& movementId)>;

  // loop: -1 takes the descriptor's setting, 0 plays once, 1 (or more) loops.
  // durationTo (the designer tool's blend time) is accepted and ignored.
  void play(const std::string& movementName, int durationTo = -1, int loop = -1);
  void playWithIndex(int index, int durationTo = -1, int loop = -1);
  // Plays the movements one after the other, each once; with loop the whole list starts again.
  void playWithNames(const std::vector<std::string>& names, int durationTo = -1, bool loop = true);
  void playWithIndexes(const std::vector<int>& indexes, int durationTo = -1, bool loop = true);
  void pause();
  void resume();
  void stop();
  bool isPlaying() const { return m_playing && !m_paused; }
  bool isPaused() const { return m_paused; }
  bool isComplete() const { return m_complete; }
  const std::string& getCurrentMovementID() const { return m_currentId; }
  int getMovementCount() const;
  void setMovementEventCallFunc(MovementEventCallback callback) { m_callback = std::move(callback); }
  // Seconds into the current movement.
  double getCurrentTime() const { return ticksToSeconds(m_elapsed); }

 private:
  friend class Armature;
  explicit ArmatureAnimation(Armature& owner) : m_owner(owner) {}
  void start(const MovementData& movement, bool loop);
  void advance(Ticks dt);
  void fire(MovementEventType type, const std::string& id);
  bool startListEntry();

  Armature& m_owner;
  MovementEventCallback m_callback;
  const MovementData* m_movement = nullptr;
  std::string m_currentId;
  Ticks m_elapsed = 0;
  bool m_loop = false;
  bool m_playing = false;
  bool m_paused = false;
  bool m_complete = false;
  std::uint64_t m_playId = 0;  // changes with each start, so an event handler's play() is noticed
  std::vector<std::string> m_list;  // playWithNames
  std::size_t m_listIndex = 0;
  bool m_listLoop = false;
};

class Armature : public Node {
 public:
  // An armature of a registered name; an unknown name gives an empty armature (logged) that plays
  // nothing, so a missing file never crashes a table.
  static std::shared_ptr<Armature> create(const std::string& name);
  const char* getTypeName() const override { return "Armature"; }

  ArmatureAnimation* getAnimation() { return &m_animation; }
  const ArmatureAnimation* getAnimation() const { return &m_animation; }
  const std::string& getArmatureName() const { return m_armatureName; }
  const ArmatureData* getArmatureData() const { return m_data.get(); }

  void cleanup() override;
  NodePtr clone() const override;

  explicit Armature(const std::string& name);
  ~Armature() override;

 protected:
  Armature(const Armature& other);

 private:
  friend class ArmatureAnimation;
  void ensureTicking();
  void stopTicking();

  std::string m_armatureName;
  std::shared_ptr<const ArmatureData> m_data;
  ArmatureAnimation m_animation;
  TimerHandle m_tick = kNoTimer;
};

}  // namespace engine
