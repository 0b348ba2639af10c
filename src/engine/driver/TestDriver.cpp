/*
 * Plays a script of commands against the running scene and answers in lines of text. A poller
 * called by the Director reads what input is ready, queues whole lines and starts commands one
 * after another until one needs later frames. `m_busy` records which command is under way and
 * holds back the rest of the queue; it is cleared by the poller, by a timer scheduled for after
 * the input step, or by `runFastForward`, and the queue then moves on. Taps, drags and keys go
 * through the event dispatcher, so their answers wait for delivery. `runFastForward` has to be
 * called between frames, or a `fast` command never ends.
 */
#include "engine/driver/TestDriver.h"

#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Menu.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/GlyphLabel.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
// Longest line accepted, in bytes. `readInput` stores one byte more than this at most, which is
// how `runCommands` tells a line that is too long from one that just fits.
constexpr std::size_t kMaxLine = 64 * 1024;

void logDriver(std::string_view what) { logWarning("driver", what); }

// --- Finding nodes ----------------------------------------------------------------------------

bool isRendererOfParent(const Node& node) {
  // A widget may hold child nodes that merely draw it. The walks below skip them, so a widget
  // appears as one node and its inner parts are neither matched nor dumped.
  auto* owner = dynamic_cast<const ui::Widget*>(node.getParent());
  return owner && owner->isRendererChild(&node);
}

// True when `node` is named by the last segment of `path` and the earlier segments name
// ancestors of it, in order (each found further up than the one after it).
bool matchesPath(const Node& node, std::string_view path) {
  auto slash = path.rfind('/');
  if (node.getName() != path.substr(slash == std::string_view::npos ? 0 : slash + 1)) return false;
  if (slash == std::string_view::npos) return true;
  std::string_view rest = path.substr(0, slash);
  // The climb takes the nearest ancestor that fits each segment and may pass over others in
  // between. For "a/b/ok" it goes up from ok to the first b, then from b's parent to an a. Taking
  // the nearest one leaves the most ancestors for the segments still to be found.
  const Node* at = node.getParent();
  while (!rest.empty()) {
    slash = rest.rfind('/');
    const auto segment = rest.substr(slash == std::string_view::npos ? 0 : slash + 1);
    while (at && at->getName() != segment) at = at->getParent();
    if (!at) return false;
    at = at->getParent();
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(0, slash);
  }
  return true;
}

// Visible nodes of the tree in draw order (front-most last), as the renderer walks it.
void collectVisible(Node& node, std::vector<Node*>& out) {
  // A hidden node takes its whole subtree out of the search, even children that are marked visible
  // themselves.
  if (!node.isVisible()) return;
  out.push_back(&node);
  for (const auto& child : node.getChildren())
    if (!isRendererOfParent(*child)) collectVisible(*child, out);
}

std::vector<Node*> visibleMatches(Node& root, const std::string& path) {
  std::vector<Node*> all;
  collectVisible(root, all);
  std::vector<Node*> hits;
  for (Node* n : all)
    if (matchesPath(*n, path)) hits.push_back(n);
  return hits;
}

// NAME, or NAME#N as the script wrote it.
std::string nameOf(const DriverCommand& command) {
  return command.index > 0 ? fmt::format("{}#{}", command.name, command.index) : command.name;
}

// The dump path of a node's parent ("" for the scene), as the full dump writes it.
std::string parentPathOf(const Node& node) {
  std::string path;
  for (const Node* at = node.getParent(); at; at = at->getParent()) {
    // Unnamed nodes show their type name, as in `dumpNode`; the two must agree or a limited dump
    // would print other paths than the full one. `matchesPath` compares names alone, so a type
    // name taken from a dump does not find an unnamed node.
    const std::string segment = at->getName().empty() ? at->getTypeName() : at->getName();
    path = path.empty() ? segment : segment + "/" + path;
  }
  return path;
}

bool isTouchable(const Node& node) {
  if (auto* w = dynamic_cast<const ui::Widget*>(&node)) return w->isTouchEnabled() && w->isEnabled();
  if (auto* item = dynamic_cast<const MenuItem*>(&node)) {
    auto* menu = dynamic_cast<const Menu*>(item->getParent());
    // A menu that is switched off makes its items untouchable even when they are enabled
    // themselves.
    return item->isEnabled() && (!menu || menu->isEnabled());
  }
  // Other kinds of node count as touchable, since there is no flag to ask here; a tap simply goes
  // to their centre.
  return true;
}

Vec2 centreOf(const Node& node) { return node.convertToWorldSpace(node.getTouchCentre()); }

// --- Dump -------------------------------------------------------------------------------------

std::string shownText(const Node& node) {
  if (auto* w = dynamic_cast<const ui::Widget*>(&node)) return w->getShownText();
  if (auto* l = dynamic_cast<const Label*>(&node)) return l->getString();
  if (auto* g = dynamic_cast<const GlyphLabel*>(&node)) return g->getString();
  return {};
}

std::string shownImage(const Node& node) {
  if (auto* w = dynamic_cast<const ui::Widget*>(&node)) return w->getShownImage();
  if (auto* item = dynamic_cast<const MenuItemImage*>(&node)) return item->getShownImageName();
  if (auto* s = dynamic_cast<const Sprite*>(&node)) return s->getImageName();
  return {};
}

// A coordinate as the dump shows it: design points to a hundredth.
double hundredths(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

// Emits one JSON object per line, a parent before its children, and passes its own path down as
// their prefix. Unlike `collectVisible`, it still prints a hidden child, with "visible" false, but
// nothing below it.
void dumpNode(const Node& node, const std::string& parentPath,
              const std::function<void(const std::string&)>& emit) {
  const std::string segment = node.getName().empty() ? node.getTypeName() : node.getName();
  const std::string path = parentPath.empty() ? segment : parentPath + "/" + segment;
  nlohmann::json line = {
      {"path", path},
      {"type", node.getTypeName()},
      {"name", node.getName()},
      {"visible", node.isVisible()},
      {"text", shownText(node)},
      {"image", shownImage(node)},
  };
  // Where the node lies on screen: its content rectangle mapped into the scene, in design
  // points, as the axis-aligned box around it (origin at the bottom left).
  const Size size = node.getContentSize();
  // A rotated node gets a box larger than itself: a 10 by 10 square turned by 45 degrees is
  // reported as 14.14 wide and high.
  const Rect box = node.getNodeToWorldTransform().apply(Rect{0, 0, size.width, size.height});
  line["x"] = hundredths(box.getMinX());
  line["y"] = hundredths(box.getMinY());
  line["w"] = hundredths(box.size.width);
  line["h"] = hundredths(box.size.height);
  // Texts come from players and the server; broken UTF-8 is shown, not thrown on.
  emit(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  if (!node.isVisible()) return;
  for (const auto& child : node.getChildren())
    if (!isRendererOfParent(*child)) dumpNode(*child, path, emit);
}

void writeStdout(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  // Stdout is usually buffered in blocks when it goes to a pipe, so without the flush a program
  // waiting for the answer could wait for ever.
  std::fflush(stdout);
}

}  // namespace

// --- Life -------------------------------------------------------------------------------------

std::unique_ptr<TestDriver> TestDriver::start(const std::string& source, Options options) {
  // Descriptor 0 is passed as not owned, so the destructor leaves standard input open.
  if (source == "-") return std::unique_ptr<TestDriver>(new TestDriver(0, false, true, std::move(options)));
  // Without O_NONBLOCK, opening a named pipe that has no writer yet would hang here.
  const int fd = ::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    logDriver(fmt::format("cannot open the script {}: {}", source, std::strerror(errno)));
    return nullptr;
  }
  return std::unique_ptr<TestDriver>(new TestDriver(fd, true, false, std::move(options)));
}

std::unique_ptr<TestDriver> TestDriver::startWithFd(int fd, bool owned, Options options) {
  // A negative descriptor gives no driver. Otherwise `owned` decides whether the destructor closes
  // it.
  if (fd < 0) return nullptr;
  return std::unique_ptr<TestDriver>(new TestDriver(fd, owned, false, std::move(options)));
}

TestDriver::TestDriver(int fd, bool owned, bool isStdin, Options options)
    : m_fd(fd), m_ownsFd(owned), m_isStdin(isStdin), m_options(std::move(options)) {
  // With the default filled in here, `answer` can call the output without checking it.
  if (!m_options.output) m_options.output = writeStdout;
  m_startFrame = Director::getInstance().getTotalFrames();
  m_poller = Director::getInstance().addIoPoller([this] { poll(); });
}

TestDriver::~TestDriver() {
  // The poller holds a bare `this`, so it has to be gone before the object is.
  Director::getInstance().removeIoPoller(m_poller);
  if (m_ownsFd && m_fd >= 0) ::close(m_fd);
  // A capture still pending must not answer into a driver that is gone.
  *m_alive = false;
}

Ticks TestDriver::now() const {
  if (m_options.clock) return m_options.clock();
  using namespace std::chrono;
  // The steady clock does not jump when the system time is set, and microseconds are the engine's
  // tick, so the count needs no scaling. A clock given in the options replaces it.
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void TestDriver::answer(const std::string& line) { m_options.output(line); }

void TestDriver::fail(const std::string& reason) { answer("error: " + reason); }

// --- Input ------------------------------------------------------------------------------------

void TestDriver::readInput() {
  if (m_eof || m_fd < 0) return;
  // Take what is there now and never wait for more: a frame must not block on the script.
  for (int rounds = 0; rounds < 16; ++rounds) {
    // Each round reads at most one chunk, so 16 rounds take up to 1 MiB per call. What is left
    // stays in the descriptor for the next one.
    pollfd p{m_fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return;
    // A hang-up or error also goes on to `read`, because that is where the end of input or the
    // error code shows up.
    if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) return;
    char buffer[kReadChunk];
    const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) return;
      logDriver(fmt::format("reading the script failed: {}", std::strerror(errno)));
      // A read error is treated like the end of the script: lines already queued still run, and
      // then the driver finishes. An unfinished line is not queued here.
      m_eof = true;
      return;
    }
    if (n == 0) {
      m_eof = true;
      // A last line without a newline still counts as a line.
      if (!m_partial.empty()) m_lines.push_back(std::move(m_partial));
      m_partial.clear();
      return;
    }
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] == '\n') {
        m_lines.push_back(std::move(m_partial));
        // A moved-from string has unspecified contents, so it is cleared before the next line is
        // gathered.
        m_partial.clear();
      } else if (m_partial.size() <= kMaxLine) {
        m_partial.push_back(buffer[i]);
      }
    }
  }
}

// --- The frame's work -------------------------------------------------------------------------

void TestDriver::poll() {
  if (m_quit) return;
  // Input is read even while a command is under way, so lines queue up and the end of the script
  // is noticed early.
  readInput();
  // The frame count is raised as a frame begins: the first frame is whole once the next begins.
  if (Director::getInstance().getTotalFrames() < m_startFrame + 2) return;
  switch (m_busy) {
    case Busy::None:
      break;
    case Busy::Wait:
      // `begin` sets the deadline and this is its first check, so even "wait 0" lasts until the
      // next poll. Once it has passed, the following commands start in this same call.
      if (now() < m_waitUntil) return;
      m_busy = Busy::None;
      answer("ok");
      break;
    case Busy::Fast:
      // The loop runs these frames; this poller runs inside them and has nothing to do.
      return;
    case Busy::TapDown:
      // A tap begun between frames (after `fast`, say) is still queued when this frame's
      // pollers run: lift the finger only after an input step has delivered the touch.
      if (Director::getInstance().getEventDispatcher().queuedEventCount() > 0) return;
      continueTap();
      return;
    case Busy::Drag:
      if (Director::getInstance().getEventDispatcher().queuedEventCount() > 0) return;
      continueDrag();
      return;
    case Busy::TapUp:
    case Busy::Key:
      return;  // answered by their own follow-up
  }
  runCommands();
}

void TestDriver::runCommands() {
  // Commands that finish at once, such as `type` and `dump`, run back to back in one call. The
  // loop stops at the first one that sets `m_busy`, and whoever clears that must call this again
  // or leave it to the next poll.
  while (m_busy == Busy::None && !m_quit && !m_lines.empty()) {
    std::string line = std::move(m_lines.front());
    m_lines.pop_front();
    // Characters past the limit were already dropped while reading, so the size here is at most
    // `kMaxLine` + 1. The line gets one error and the script goes on.
    if (line.size() > kMaxLine) {
      fail(fmt::format("line longer than {} bytes", kMaxLine));
      continue;
    }
    auto parsed = parseDriverCommand(line);
    if (parsed.comment) continue;
    if (!parsed.command) {
      fail(parsed.error);
      continue;
    }
    begin(*parsed.command);
  }
  finishIfDone();
}

void TestDriver::finishIfDone() {
  if (m_quit || !m_eof || m_busy != Busy::None || !m_lines.empty()) return;
  // The end of the script acts as a quit without an "ok". The flag is shared with the `quit`
  // command and set before the callback, so `onQuit` runs once whichever comes first.
  m_quit = true;
  if (m_options.onQuit) m_options.onQuit();
}

void TestDriver::begin(const DriverCommand& command) {
  using Kind = DriverCommand::Kind;
  switch (command.kind) {
    case Kind::Wait:
      m_busy = Busy::Wait;
      m_waitUntil = now() + secondsToTicks(command.seconds);
      return;
    case Kind::Fast: {
      // The part of a frame left over is carried to the next `fast`, so short steps add up. With a
      // 25000-tick interval, "fast 0.04" is 40000 ticks: 1 frame, carry 15000. A second one makes
      // 55000: 2 frames, carry 5000.
      const Ticks total = secondsToTicks(command.seconds) + m_fastCarry;
      const Ticks interval = Director::getInstance().getAnimationIntervalTicks();
      const Ticks frames = interval > 0 ? total / interval : 0;
      m_fastCarry = interval > 0 ? total % interval : 0;
      if (frames <= 0) {
        answer("ok");
        return;
      }
      // Nothing runs yet: this code is reached from inside a frame too, where the main loop cannot
      // be entered again.
      m_fastRemaining = frames;
      m_busy = Busy::Fast;
      return;
    }
    case Kind::Tap:
      doTap(command);
      return;
    case Kind::Drag:
      doDrag(command);
      return;
    case Kind::Key: {
      auto& dispatcher = Director::getInstance().getEventDispatcher();
      dispatcher.dispatchKeyPressed(KeyCode::KEY_BACK);
      dispatcher.dispatchKeyReleased(KeyCode::KEY_BACK);
      // Delivered in this frame's input step; answered once that has run.
      m_busy = Busy::Key;
      std::weak_ptr<bool> alive = m_alive;
      Director::getInstance().getScheduler().scheduleOnce(
          [this, alive] {
            // The alive check has to come first, because `m_busy` is read through `this`, which
            // may be gone by the time the timer fires.
            if (auto a = alive.lock(); a && *a && m_busy == Busy::Key) {
              m_busy = Busy::None;
              answer("ok");
              runCommands();
            }
          },
          0);
      return;
    }
    case Kind::Type:
      doType(command);
      return;
    case Kind::Dump:
      doDump(command);
      return;
    case Kind::Shot:
      doShot(command);
      return;
    case Kind::Quit:
      // The answer goes out before `onQuit`, which may begin shutting the program down.
      answer("ok");
      m_quit = true;
      if (m_options.onQuit) m_options.onQuit();
      return;
  }
}

// --- tap --------------------------------------------------------------------------------------

Node* TestDriver::touchTarget(const DriverCommand& command, Vec2& point, std::string& error) const {
  Scene* scene = Director::getInstance().getRunningScene();
  if (!scene) {
    error = "no running scene";
    return nullptr;
  }
  const std::string name = nameOf(command);
  const auto hits = visibleMatches(*scene, command.name);
  if (hits.empty()) {
    error = fmt::format("no visible node named {}", command.name);
    return nullptr;
  }
  Node* target = nullptr;
  if (command.index > 0) {
    // The N-th in dump order, whatever lies in front of it.
    if (static_cast<std::size_t>(command.index) > hits.size()) {
      error = fmt::format("no {}: {} visible node(s) named {}", name, hits.size(), command.name);
      return nullptr;
    }
    // An index is taken literally: if the N-th match cannot be touched, the command fails and does
    // not try another.
    if (isTouchable(*hits[static_cast<std::size_t>(command.index - 1)])) {
      target = hits[static_cast<std::size_t>(command.index - 1)];
    }
  } else {
    // Without an index the front-most touchable match wins. Given A, B and C in draw order with C
    // disabled, the plain name picks B, while "#3" reports an error.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
      if (isTouchable(**it)) {
        target = *it;
        break;
      }
  }
  if (!target) {
    error = fmt::format("{} is not touchable (touch off or disabled)", name);
    return nullptr;
  }
  point = centreOf(*target);
  auto* widget = dynamic_cast<ui::Widget*>(target);
  // A widget scrolled out of its clipping parent still counts as visible, so its centre is tested
  // here before a touch is sent there.
  if (widget && !widget->isClippingParentContainsPoint(point)) {
    error = fmt::format("{} is outside its clipping parent at ({:.0f}, {:.0f})", name, point.x, point.y);
    return nullptr;
  }
  return target;
}

void TestDriver::doTap(const DriverCommand& command) {
  Vec2 point;
  std::string error;
  Node* target = touchTarget(command, point, error);
  if (!target) return fail(error);
  auto* widget = dynamic_cast<ui::Widget*>(target);
  m_tapName = nameOf(command);
  // Held weakly, since the scene may destroy the target before the finger is lifted.
  m_tapTarget = target->weak_from_this();
  m_tapTargetIsWidget = widget != nullptr;
  // Taken before the touch is sent. `continueTap` compares it with the later count to learn
  // whether the widget really received the touch.
  m_tapBeganBefore = widget ? widget->getTouchBeganCount() : 0;
  m_tapPoint = point;
  Director::getInstance().getEventDispatcher().dispatchTouchBegan(kTouchId, point);
  m_busy = Busy::TapDown;
}

void TestDriver::continueTap() {
  // The finger went down in an earlier frame's input step; lift it in this one.
  Director::getInstance().getEventDispatcher().dispatchTouchEnded(kTouchId, m_tapPoint);
  std::string problem;
  if (m_tapTargetIsWidget) {
    auto target = m_tapTarget.lock();
    auto* widget = dynamic_cast<ui::Widget*>(target.get());
    // An unchanged count means that the touch went elsewhere. A widget that no longer exists is
    // not reported, as it may have been removed by the tap itself. Targets that are not widgets
    // have no count and are not checked.
    if (widget && widget->getTouchBeganCount() == m_tapBeganBefore)
      problem = fmt::format("the touch at ({:.0f}, {:.0f}) did not reach {}: a node in front took it",
                            m_tapPoint.x, m_tapPoint.y, m_tapName);
  }
  m_busy = Busy::TapUp;
  std::weak_ptr<bool> alive = m_alive;
  // Answered after the lift has been delivered (this frame's input step).
  Director::getInstance().getScheduler().scheduleOnce(
      [this, alive, problem] {
        if (auto a = alive.lock(); !a || !*a || m_busy != Busy::TapUp) return;
        // The problem found earlier is reported only now, so that even a failed tap ends with the
        // finger lifted before the next command starts.
        m_busy = Busy::None;
        if (problem.empty())
          answer("ok");
        else
          fail(problem);
        runCommands();
      },
      0);
}

// --- drag -------------------------------------------------------------------------------------

void TestDriver::doDrag(const DriverCommand& command) {
  Vec2 point;
  std::string error;
  // The target serves to check the name and find the starting point. It is not kept, so a drag,
  // unlike a tap, does not report whether the node received the touch.
  if (!touchTarget(command, point, error)) return fail(error);
  m_dragStart = point;
  m_dragBy = Vec2(static_cast<float>(command.dx), static_cast<float>(command.dy));
  m_dragStep = 0;
  Director::getInstance().getEventDispatcher().dispatchTouchBegan(kTouchId, point);
  m_busy = Busy::Drag;
}

void TestDriver::continueDrag() {
  // One step a frame, each after the last has been delivered: four moves, then the lift.
  auto& dispatcher = Director::getInstance().getEventDispatcher();
  if (m_dragStep < kDragSteps) {
    ++m_dragStep;
    // Each position is worked out from the start, so rounding does not pile up. With four steps, a
    // drag of 100 points moves to 25, 50, 75 and 100, and the poll after that lifts the finger at
    // 100.
    const float part = static_cast<float>(m_dragStep) / kDragSteps;
    dispatcher.dispatchTouchMoved(kTouchId, m_dragStart + m_dragBy * part);
    return;
  }
  dispatcher.dispatchTouchEnded(kTouchId, m_dragStart + m_dragBy);
  // From here a drag waits just as a tap does, so it shares that state; `poll` leaves it alone
  // until the timer answers.
  m_busy = Busy::TapUp;
  std::weak_ptr<bool> alive = m_alive;
  Director::getInstance().getScheduler().scheduleOnce(
      [this, alive] {
        if (auto a = alive.lock(); !a || !*a || m_busy != Busy::TapUp) return;
        m_busy = Busy::None;
        answer("ok");
        runCommands();
      },
      0);
}

// --- type -------------------------------------------------------------------------------------

void TestDriver::doType(const DriverCommand& command) {
  Scene* scene = Director::getInstance().getRunningScene();
  if (!scene) return fail("no running scene");
  const auto hits = visibleMatches(*scene, command.name);
  // Goes from the front-most match backwards and passes over those that take no text, so a label
  // sharing the field's name does not get in the way.
  for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
    if (auto* box = dynamic_cast<ui::EditBox*>(*it)) {
      box->enterText(command.text);
      return answer("ok");
    }
    if (auto* field = dynamic_cast<ui::TextField*>(*it)) {
      field->enterText(command.text);
      return answer("ok");
    }
  }
  if (hits.empty()) return fail(fmt::format("no visible node named {}", command.name));
  // Matches exist but none takes text; the message names the type of the front-most one.
  fail(fmt::format("{} is a {}, not an edit box or text field", command.name,
                   hits.back()->getTypeName()));
}

// --- dump and shot ----------------------------------------------------------------------------

void TestDriver::doDump(const DriverCommand& command) {
  Scene* scene = Director::getInstance().getRunningScene();
  if (!scene) return fail("no running scene");
  const auto emit = [this](const std::string& line) { answer(line); };
  if (command.name.empty()) {
    dumpNode(*scene, "", emit);
    return answer("ok");
  }
  const auto hits = visibleMatches(*scene, command.name);
  // An index beyond the matches is an error, but a plain name that matches nothing prints no nodes
  // and still answers "ok".
  if (command.index > 0 && static_cast<std::size_t>(command.index) > hits.size()) {
    return fail(fmt::format("no {}: {} visible node(s) named {}", nameOf(command), hits.size(), command.name));
  }
  for (std::size_t i = 0; i < hits.size(); ++i) {
    if (command.index > 0 && i + 1 != static_cast<std::size_t>(command.index)) continue;
    // Each match is dumped with all it holds, so a match lying inside another match appears twice,
    // both times with the same full path.
    dumpNode(*hits[i], parentPathOf(*hits[i]), emit);
  }
  answer("ok");
}

void TestDriver::doShot(const DriverCommand& command) {
  // The capture is made within this call, so the answer follows at once and the next command can
  // run in the same frame.
  if (!Director::getInstance().getRunningScene()) return fail("no running scene");
  // Drawn now, offscreen at the design size: the screen as the last frame left it.
  if (captureScreenNow(command.path))
    answer("ok " + command.path);
  else
    fail("could not write " + command.path);
}

// --- fast -------------------------------------------------------------------------------------

void TestDriver::runFastForward() {
  if (m_fastRemaining <= 0) return;
  auto& director = Director::getInstance();
  if (director.isInFrame()) {
    // Running the main loop from inside a frame would nest one frame in another. The count is left
    // as it is, so a later call between frames can still do the work.
    logDriver("runFastForward called inside a frame; the loop calls it between frames");
    return;
  }
  // Frames that nobody sees need no drawing; the next paced frame draws the outcome.
  Renderer* renderer = director.getRenderer();
  director.setRenderer(nullptr);
  using namespace std::chrono;
  const auto sliceEnd = steady_clock::now() + duration<double>(kFastSliceSeconds);
  while (m_fastRemaining > 0) {
    director.mainLoop(director.getAnimationIntervalTicks());
    --m_fastRemaining;
    // The time is checked after a frame, so each call makes progress even when one frame takes
    // longer than the slice. The remaining frames wait for the next call, with `m_busy` still at
    // Fast.
    if (steady_clock::now() >= sliceEnd) break;
  }
  // Restored before the early return below, so a normal frame between two slices can draw, and
  // before `runCommands`, which may start a `shot`.
  director.setRenderer(renderer);
  if (m_fastRemaining > 0) return;
  m_busy = Busy::None;
  answer("ok");
  // The next commands start between frames here. A tap begun now stays queued until a frame
  // delivers it, which is why `poll` looks at the event queue before lifting the finger.
  runCommands();
}

}  // namespace engine
