/*
 * Loads armature descriptors into a registry and plays their movements as timed events.
 * addArmatureFileInfo turns a file into constant ArmatureData stored by name, and an Armature
 * looks its data up once, at construction. Starting a movement makes the armature schedule a
 * per-frame timer, which calls advance to add the frame's ticks and report each end reached. Event
 * handlers run in the middle of this and may start or stop playback, so the code looks at the play
 * id and the playing state again after firing.
 */
#include "engine/anim/Armature.h"

#include "engine/core/Log.h"
#include "engine/render/ResourcePath.h"
#include "engine/scene/Director.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {
namespace {

using nlohmann::json;

// Found as the drawing side finds its pictures (the application's resolver, else the name as
// given or under the source tree's res/), so a descriptor is named by its resource path.
std::optional<std::string> readFile(const std::string& path) {
  const std::string full = resolveResourcePath(path);
  if (full.empty()) return std::nullopt;
  std::ifstream in(full, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A field of the wrong type keeps its default, but a missing name rejects the whole armature,
// because the name is its key in the registry.
std::optional<ArmatureData> parseArmature(const json& j, const std::string& path) {
  if (!j.is_object()) return std::nullopt;
  ArmatureData data;
  if (auto it = j.find("armature"); it != j.end() && it->is_string()) data.name = it->get<std::string>();
  if (data.name.empty()) {
    logError("armature", path + ": an armature without a name is skipped");
    return std::nullopt;
  }
  if (auto it = j.find("size"); it != j.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() &&
                                 (*it)[1].is_number()) {
    data.size = Size{(*it)[0].get<float>(), (*it)[1].get<float>()};
  }
  if (auto it = j.find("animations"); it != j.end() && it->is_array()) {
    for (const json& a : *it) {
      if (!a.is_object()) continue;
      MovementData m;
      if (auto n = a.find("name"); n != a.end() && n->is_string()) m.name = n->get<std::string>();
      // Movements are looked up by name, so one without a name is dropped.
      if (m.name.empty()) continue;
      if (auto d = a.find("duration"); d != a.end() && d->is_number()) {
        // A negative duration becomes 0, so advance can rely on durations not being below zero.
        m.duration = std::max<Ticks>(0, secondsToTicks(d->get<double>()));
      }
      if (auto l = a.find("loop"); l != a.end() && l->is_boolean()) m.loop = l->get<bool>();
      data.movements.push_back(std::move(m));
    }
  }
  return data;
}

}  // namespace

// The first of several movements with the same name wins. The pointer leads into the movements
// vector, so it is valid only as long as this ArmatureData lives.
const MovementData* ArmatureData::findMovement(const std::string& movement) const {
  for (const MovementData& m : movements) {
    if (m.name == movement) return &m;
  }
  return nullptr;
}

// --- ArmatureDataManager ----------------------------------------------------------------------

ArmatureDataManager& ArmatureDataManager::getInstance() {
  // The instance is not deleted, so it can still be used while other static objects are destroyed
  // at exit.
  static ArmatureDataManager* instance = new ArmatureDataManager();
  return *instance;
}

ArmatureDataManager::ArmatureDataManager() : m_reader(readFile) {}

// An empty function brings back the default reader, so m_reader can be called without a check.
void ArmatureDataManager::setFileReader(FileReader reader) { m_reader = reader ? std::move(reader) : FileReader(readFile); }

std::string ArmatureDataManager::descriptorPathFor(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  std::string base = path;
  // A dot counts only after the last slash: "ui/hero.csb" gives "ui/hero.json", while "v1.2/hero"
  // keeps its folder and gives "v1.2/hero.json".
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base = path.substr(0, dot);
  return base + ".json";
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& path) {
  const std::string key = descriptorPathFor(path);
  if (m_files.count(key)) return true;
  const std::optional<std::string> text = m_reader(key);
  if (!text) {
    logError("armature", "cannot read " + key);
    return false;
  }
  // With exceptions switched off by the last argument, bad JSON comes back as a discarded value,
  // which the next check catches.
  const json j = json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    logError("armature", key + ": not a JSON object");
    return false;
  }
  std::vector<ArmatureData> found;
  // Entries that fail to parse are left out and the others are kept. Without an "armatures" array
  // the root object itself is read as a single armature.
  if (auto it = j.find("armatures"); it != j.end() && it->is_array()) {
    for (const json& a : *it) {
      if (auto d = parseArmature(a, key)) found.push_back(std::move(*d));
    }
  } else if (auto d = parseArmature(j, key)) {
    found.push_back(std::move(*d));
  }
  if (found.empty()) {
    logError("armature", key + ": no armature in the file");
    return false;
  }
  // The key is stored only once something was found, so after a failure a later call reads the
  // file again.
  std::vector<std::string>& names = m_files[key];
  for (ArmatureData& d : found) {
    // Copied because the move below takes the name away with the data. A name that is already
    // registered is replaced, while armatures created earlier keep the data they hold.
    const std::string name = d.name;
    names.push_back(name);
    m_armatures[name] = std::make_shared<const ArmatureData>(std::move(d));
  }
  return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& path) {
  auto it = m_files.find(descriptorPathFor(path));
  if (it == m_files.end()) return;
  // Armatures that already exist share ownership of their data and can go on playing.
  for (const std::string& name : it->second) m_armatures.erase(name);
  m_files.erase(it);
}

bool ArmatureDataManager::hasArmatureFileInfo(const std::string& path) const {
  return m_files.count(descriptorPathFor(path)) > 0;
}

const ArmatureData* ArmatureDataManager::getArmatureData(const std::string& name) const {
  // The caller gets no ownership: the pointer may dangle once the entry is removed, replaced or
  // cleared and no armature holds the data.
  return findArmatureData(name).get();
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::findArmatureData(const std::string& name) const {
  auto it = m_armatures.find(name);
  return it == m_armatures.end() ? nullptr : it->second;
}

void ArmatureDataManager::clear() {
  m_files.clear();
  m_armatures.clear();
}

// --- ArmatureAnimation ------------------------------------------------------------------------

void ArmatureAnimation::play(const std::string& movementName, int, int loop) {
  // An unknown name is only logged; whatever was playing goes on.
  const ArmatureData* data = m_owner.m_data.get();
  const MovementData* movement = data ? data->findMovement(movementName) : nullptr;
  if (!movement) {
    logError("armature", m_owner.m_armatureName + ": no movement " + movementName);
    return;
  }
  // A list left in place would make advance continue with its next entry when this movement ends.
  m_list.clear();
  start(*movement, loop < 0 ? movement->loop : loop > 0);
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
  const ArmatureData* data = m_owner.m_data.get();
  if (!data || index < 0 || static_cast<std::size_t>(index) >= data->movements.size()) {
    logError("armature", m_owner.m_armatureName + ": no movement at index " + std::to_string(index));
    return;
  }
  play(data->movements[static_cast<std::size_t>(index)].name, durationTo, loop);
}

void ArmatureAnimation::playWithNames(const std::vector<std::string>& names, int, bool loop) {
  const ArmatureData* data = m_owner.m_data.get();
  if (!data) return;
  // Unknown names are dropped before the current list is touched, so if none is known, playback
  // stays as it was.
  std::vector<std::string> known;
  for (const std::string& n : names) {
    if (data->findMovement(n)) {
      known.push_back(n);
    } else {
      logError("armature", m_owner.m_armatureName + ": no movement " + n);
    }
  }
  if (known.empty()) return;
  m_list = std::move(known);
  m_listIndex = 0;
  m_listLoop = loop;
  startListEntry();
}

void ArmatureAnimation::playWithIndexes(const std::vector<int>& indexes, int durationTo, bool loop) {
  const ArmatureData* data = m_owner.m_data.get();
  if (!data) return;
  std::vector<std::string> names;
  for (int i : indexes) {
    // Indexes out of range are skipped without a log line: with two movements, {0, 9, 1} plays the
    // first and then the second.
    if (i >= 0 && static_cast<std::size_t>(i) < data->movements.size()) {
      names.push_back(data->movements[static_cast<std::size_t>(i)].name);
    }
  }
  playWithNames(names, durationTo, loop);
}

bool ArmatureAnimation::startListEntry() {
  if (m_listIndex >= m_list.size()) return false;
  const MovementData* movement = m_owner.m_data->findMovement(m_list[m_listIndex]);
  if (!movement) return false;
  // Entries play once even if the descriptor says loop, since a looping movement would not reach
  // COMPLETE and the list would stay on it.
  start(*movement, false);
  return true;
}

// All state is set before START is fired, so the handler sees the new movement, and a play() it
// makes is not overwritten afterwards.
void ArmatureAnimation::start(const MovementData& movement, bool loop) {
  m_movement = &movement;
  m_currentId = movement.name;
  m_elapsed = 0;
  m_loop = loop;
  m_playing = true;
  m_paused = false;
  m_complete = false;
  ++m_playId;
  m_owner.ensureTicking();
  fire(MovementEventType::START, m_currentId);
}

void ArmatureAnimation::pause() {
  if (m_playing) m_paused = true;
}

void ArmatureAnimation::resume() { m_paused = false; }

// Fires no event, and leaves the elapsed time and m_complete as they were.
void ArmatureAnimation::stop() {
  m_playing = false;
  m_paused = false;
  m_list.clear();
}

int ArmatureAnimation::getMovementCount() const {
  const ArmatureData* data = m_owner.m_data.get();
  return data ? static_cast<int>(data->movements.size()) : 0;
}

void ArmatureAnimation::fire(MovementEventType type, const std::string& id) {
  if (!m_callback) return;
  // The handler may install another callback, which would destroy the running function if it were
  // not copied.
  const MovementEventCallback callback = m_callback;
  const std::string movementId = id;  // the handler may start another movement
  guardedCall("armature event", [&] { callback(m_owner, type, movementId); });
}

void ArmatureAnimation::advance(Ticks dt) {
  if (!m_playing || m_paused || !m_movement) return;
  // A looping movement of 10 ticks that receives 35 fires LOOP_COMPLETE three times and stands at
  // 5. The limit of 64 rounds bounds the work in one frame; time left over stays in m_elapsed for
  // the next.
  m_elapsed += dt;
  // Several ends may fall into one long frame; each handler may start something else, which the
  // play id tells.
  for (int rounds = 0; rounds < 64 && m_playing && m_movement && m_elapsed >= m_movement->duration; ++rounds) {
    const std::uint64_t playId = m_playId;
    const Ticks duration = m_movement->duration;
    const Ticks over = m_elapsed - duration;
    // A looping movement of length 0 would never use up any time, so it is treated as a plain end.
    if (m_loop && duration > 0) {
      m_elapsed = over;
      fire(MovementEventType::LOOP_COMPLETE, m_currentId);
      // After a new start m_elapsed belongs to the other movement and must not be touched.
      if (m_playId != playId) return;
      continue;
    }
    const bool inList = !m_list.empty();
    const bool more = inList && (m_listIndex + 1 < m_list.size() || m_listLoop);
    // The final state is set before COMPLETE is fired, so the handler finds isPlaying() false and
    // isComplete() true, and may start a new movement without having it undone here.
    if (!more) {
      m_elapsed = duration;
      m_playing = false;
      m_complete = true;
      m_list.clear();
    }
    fire(MovementEventType::COMPLETE, m_currentId);
    if (!more || m_playId != playId) return;
    m_listIndex = m_listIndex + 1 < m_list.size() ? m_listIndex + 1 : 0;
    // A stop() in the COMPLETE handler empties the list but keeps the play id; it is noticed here,
    // because no entry is left to start.
    if (!startListEntry()) return;
    if (m_playId != playId + 1) return;  // the START handler started something else
    // The overshoot carries over: an entry of 10 ticks that ended at 13 puts the next one at 3, so
    // a list does not drift.
    m_elapsed = over;
    if (duration == 0 && m_movement->duration == 0) return;  // a list of empty movements: once a frame
  }
}

// --- Armature ---------------------------------------------------------------------------------

std::shared_ptr<Armature> Armature::create(const std::string& name) {
  return std::make_shared<Armature>(name);
}

Armature::Armature(const std::string& name)
    : m_armatureName(name), m_data(ArmatureDataManager::getInstance().findArmatureData(name)), m_animation(*this) {
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  if (m_data) {
    setContentSize(m_data->size);
  } else {
    logError("armature", "no armature data named " + name);
  }
}

// Shares the data, but the player is built anew on this object, since a copied one would still
// refer to the other armature. The copy therefore starts idle, without callback or timer.
Armature::Armature(const Armature& other)
    : Node(other), m_armatureName(other.m_armatureName), m_data(other.m_data), m_animation(*this) {}

Armature::~Armature() = default;

NodePtr Armature::clone() const { return completeClone(std::shared_ptr<Armature>(new Armature(*this)), *this); }

void Armature::cleanup() {
  m_animation.stop();
  Node::cleanup();
  // With the handle forgotten, the next movement started schedules a new timer.
  m_tick = kNoTimer;
}

void Armature::ensureTicking() {
  Scheduler& scheduler = Director::getInstance().getScheduler();
  // The handle can outlast its timer, so the scheduler is asked as well.
  if (m_tick != kNoTimer && scheduler.isScheduled(m_tick)) return;
  // A hosted per-frame timer: it pauses with the node and dies with it.
  m_tick = scheduler.scheduleRepeat(
      *this, [this] { m_animation.advance(Director::getInstance().getDeltaTicks()); }, 0);
}

void Armature::stopTicking() {
  if (m_tick != kNoTimer) Director::getInstance().getScheduler().cancel(m_tick);
  m_tick = kNoTimer;
}

}  // namespace engine
