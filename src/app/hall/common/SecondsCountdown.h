#pragma once
// A count of whole seconds hosted on a node: the first tick comes at once, then one every
// second. A tick that finds the count above 0 lowers it by 1 and reports what is left; the tick
// that finds 0 or less ends the count and reports the end. So a count of 3 reports 2, 1, 0 at
// 0 s, 1 s and 2 s and ends at 3 s.
//
// The ticks are a keyed timer of the host node: they stop when the node is cleaned up (its
// window closed) or destroyed, and starting again replaces the running count. Nothing is
// reported after `stop`, after the host is gone, or after the countdown object is destroyed.
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Node;
}

namespace app {

class SecondsCountdown {
 public:
  using Tick = std::function<void(double remaining)>;
  using End = std::function<void()>;

  // `key` names the timer on its host; two countdowns on one node need two keys.
  explicit SecondsCountdown(std::string key);
  ~SecondsCountdown();
  SecondsCountdown(const SecondsCountdown&) = delete;
  SecondsCountdown& operator=(const SecondsCountdown&) = delete;

  // Starts (or restarts) the count on `host`; the first tick runs before this returns.
  void start(engine::Node& host, double seconds, Tick onTick, End onEnd);
  // Ends the count without reporting its end.
  void stop();

  bool isRunning() const { return m_running; }
  double getRemaining() const { return m_remaining; }

 private:
  void tick();

  std::string m_key;
  std::weak_ptr<engine::Node> m_host;
  double m_remaining = 0;
  bool m_running = false;
  Tick m_onTick;
  End m_onEnd;
  // The timer's callbacks hold this weakly: a destroyed countdown is never called.
  std::shared_ptr<SecondsCountdown*> m_self;
};

}  // namespace app
