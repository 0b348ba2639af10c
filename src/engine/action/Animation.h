#pragma once
// Frame animation: a list of sprite-frame names shown one after the other. The frame is swapped
// through Node::setDisplayFrameName, which drawables with frames override.
#include "engine/action/Action.h"

#include <string>
#include <vector>

namespace engine {

class Animation {
 public:
  static std::shared_ptr<Animation> create(std::vector<std::string> frameNames, double delayPerUnit,
                                           unsigned loops = 1);
  void addSpriteFrameName(const std::string& frameName) { m_frames.push_back(frameName); }
  const std::vector<std::string>& getFrameNames() const { return m_frames; }
  double getDelayPerUnit() const { return ticksToSeconds(m_delay); }
  Ticks getDelayTicks() const { return m_delay; }
  void setDelayPerUnit(double seconds) { m_delay = secondsToTicks(seconds); }
  unsigned getLoops() const { return m_loops; }
  void setLoops(unsigned loops) { m_loops = loops; }
  // Whether the node shows its original frame again when the animation ends or is stopped.
  bool getRestoreOriginalFrame() const { return m_restore; }
  void setRestoreOriginalFrame(bool restore) { m_restore = restore; }
  Ticks getDurationTicks() const {
    return m_delay * static_cast<Ticks>(m_frames.size()) * static_cast<Ticks>(m_loops);
  }

  Animation(std::vector<std::string> frames, Ticks delay, unsigned loops)
      : m_frames(std::move(frames)), m_delay(delay), m_loops(loops) {}

 private:
  std::vector<std::string> m_frames;
  Ticks m_delay;
  unsigned m_loops;
  bool m_restore = false;
};

class Animate : public ActionInterval {
 public:
  static std::shared_ptr<Animate> create(const std::shared_ptr<Animation>& animation);
  ActionPtr clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(double t) override;
  const std::shared_ptr<Animation>& getAnimation() const { return m_animation; }

 private:
  explicit Animate(const std::shared_ptr<Animation>& animation);
  Animate(const Animate& other) : ActionInterval(other), m_animation(other.m_animation) {}
  std::shared_ptr<Animation> m_animation;
  std::string m_originalFrame;
  long m_shown = -1;  // index of the unit last shown, over all loops
};

}  // namespace engine
