#pragma once
// The test driver: the client driven from a script, as a player would use it.
//
// The desktop program creates it for `--drive FILE` (or `--drive -` for standard input). It reads
// one command a line and answers each with one line on standard output, flushed at once, that
// starts with "ok" or "error: " and a reason:
//
//   wait S         runs frames for S seconds of real time; "ok" when they have passed
//   fast S         advances the clock by S seconds, running every frame of it without pausing
//   tap NAME       a touch down, and a frame later up, at the centre of the front-most visible,
//                  touchable node of that name in the running scene, injected through the
//                  touch dispatch like a real finger ("a/b" names a `b` inside an `a`);
//                  NAME#N takes the N-th visible node of that name in dump order (from 1),
//                  so two rows with the same button can be told apart
//   drag NAME DX DY
//                  a touch down at the centre of that node (chosen as for `tap`), then in each
//                  of the next four frames a move by a quarter of (DX, DY), DY positive upward,
//                  then up where the last move ended; "ok" once the lift is delivered
//   key back       the back key, pressed and released
//   type NAME TEXT sets the text of an edit box or text field, firing its events as a finished
//                  edit does (edit box: began, changed, ended, return)
//   dump           one JSON object a line for each node of the visible tree
//                  {"path","type","name","visible","text","image","x","y","w","h"}, then "ok"
//   dump NAME      the same for each visible node of that name and what it holds, in dump
//                  order; NAME#N for the N-th only
//   shot PATH      a PNG of the screen (the running scene at the design size); "ok PATH"
//   quit           "ok", then the program ends
//
// The first command waits until one whole frame has run since the driver started, so that the
// scene the program entered at start is running (a script may begin with `tap btn_login`).
// Commands run one at a time in the order given; a command that takes time (wait, fast, tap,
// key) holds the next one back until it has answered. Blank lines and lines starting
// with '#' are skipped without an answer. The end of the input ends the program as `quit`
// does, once the last command has answered.
//
// "Touchable" for `tap`: a widget that is touch-enabled and enabled, an enabled menu item, or
// any other node (it may have a touch listener of its own). A widget whose centre lies outside
// a clipping parent is refused. When the touch was taken by another node in front of the widget
// (a dialog, the touch-capture layer), the answer is an error naming the widget, though the
// touch has happened.
//
// Dump: every node whose ancestors are all visible, in draw order, parents first; an invisible
// node is listed with "visible": false and its children are not. Widgets' own drawables (a
// button's face sprites, a label's renderer) are not listed: the widget's line carries what
// they show. "path" joins the names from the scene down with '/', an unnamed node standing as
// its type; "text" is what a label, widget or button title shows (an edit box's text masked
// in password mode, never its placeholder); "image" is the picture shown ("#name" for a frame
// shown by a widget); "x", "y", "w", "h" are the node's box on screen: its content rectangle
// mapped into the scene, in design points, origin at the bottom left (a rotated node gets the
// upright box around it).
//
// Nothing here blocks a frame: input is polled (poll(2), no wait) once a frame by an I/O poller
// registered with the Director.
//
// Wiring into the desktop loop (`fast` needs the loop's help, since frames cannot run inside a
// frame):
//
//   auto driver = engine::TestDriver::start(source);     // null, logged, when it cannot open
//   while (running) {
//     if (window && !window->pumpEvents()) break;
//     if (driver && driver->quitRequested()) break;
//     if (driver && driver->isFastForwarding()) { driver->runFastForward(); continue; }
//     director.mainLoop(measuredDt);
//     pauseUntilNextFrame();
//   }
#include "engine/core/Ticks.h"
#include "engine/driver/DriverCommand.h"
#include "engine/scene/Director.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Node;

class TestDriver {
 public:
  struct Options {
    // Where answers go; standard output (flushed each line) when empty.
    std::function<void(const std::string& line)> output;
    // The real-time clock `wait` measures with; the steady clock when empty. Tests give the
    // Director's clock so that waits run on virtual time.
    std::function<Ticks()> clock;
    // Called once when `quit` has answered or the input has ended.
    std::function<void()> onQuit;
  };

  // The touch id the driver's taps use, apart from the mouse's and real fingers'.
  static constexpr int kTouchId = 9000;
  // How much real time one runFastForward call may take before it returns to the loop.
  static constexpr double kFastSliceSeconds = 0.05;

  // Reads `source` ("-" for standard input, else a file) and registers with the Director.
  // Null, with a log line, when the file cannot be opened.
  static std::unique_ptr<TestDriver> start(const std::string& source, Options options = {});
  // Reads an open descriptor (a pipe in tests); the driver closes it when `owned`.
  static std::unique_ptr<TestDriver> startWithFd(int fd, bool owned, Options options = {});

  ~TestDriver();
  TestDriver(const TestDriver&) = delete;
  TestDriver& operator=(const TestDriver&) = delete;

  bool quitRequested() const { return m_quit; }
  // A `fast` command is running: the loop calls runFastForward in place of a paced frame.
  bool isFastForwarding() const { return m_fastRemaining > 0; }
  // Runs frames of the running `fast` back to back (at most kFastSliceSeconds of real time, so
  // the window keeps answering), and answers it once all have run. Call between frames.
  void runFastForward();

  // The lines waiting to run (for tests).
  std::size_t pendingLines() const { return m_lines.size(); }

 private:
  TestDriver(int fd, bool owned, bool isStdin, Options options);
  void poll();
  void readInput();
  void runCommands();
  void finishIfDone();
  void answer(const std::string& line);
  void fail(const std::string& reason);
  Ticks now() const;

  void begin(const DriverCommand& command);
  // The front-most visible, touchable node of that name and its centre; null with the reason.
  Node* touchTarget(const DriverCommand& command, Vec2& point, std::string& error) const;
  void doTap(const DriverCommand& command);
  void doDrag(const DriverCommand& command);
  void continueDrag();
  void doType(const DriverCommand& command);
  void doDump(const DriverCommand& command);
  void doShot(const DriverCommand& command);
  void continueTap();

  int m_fd = -1;
  bool m_ownsFd = false;
  bool m_isStdin = false;
  bool m_eof = false;
  bool m_quit = false;
  Options m_options;
  PollerHandle m_poller = 0;
  std::uint64_t m_startFrame = 0;  // frames run when the driver started
  std::string m_partial;          // bytes of a line not yet ended
  std::deque<std::string> m_lines;

  // The command holding the queue, if any.
  enum class Busy { None, Wait, Fast, TapDown, TapUp, Drag, Key };
  Busy m_busy = Busy::None;
  Ticks m_waitUntil = 0;
  Ticks m_fastRemaining = 0;
  Ticks m_fastCarry = 0;
  std::string m_tapName;
  std::weak_ptr<Node> m_tapTarget;
  unsigned m_tapBeganBefore = 0;
  bool m_tapTargetIsWidget = false;
  Vec2 m_tapPoint;
  // A drag: its start, its whole move, and the moves delivered so far (0 to kDragSteps).
  static constexpr int kDragSteps = 4;
  Vec2 m_dragStart;
  Vec2 m_dragBy;
  int m_dragStep = 0;
  // Follow-ups scheduled for later frames (a tap's lift, a key's answer) hold this weakly
  // and do nothing once the driver is gone.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace engine
