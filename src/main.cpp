// The desktop build of the client, `mjclient`.
//
// It sets up the engine (window or headless renderer, audio backend, writable folder, resource
// root), runs the client's entry and then the frame loop at the frame interval in real time
// until the window is closed, the driver quits, the application exits, or SIGINT/SIGTERM
// arrives.
#include "app/AppEntry.h"
#include "app/MyApp.h"
#include "app/common/config.h"
#include "app/hall/network/SocketManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/core/Log.h"
#include "engine/driver/TestDriver.h"
#include "engine/files/FileUtils.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/WindowRenderer.h"
#include "engine/scene/Director.h"

#include <getopt.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr const char* kUsage =
    "Usage: mjclient [options]\n"
    "\n"
    "  --headless          no window and no sound device (headless renderer and audio)\n"
    "  --server HOST:PORT  the game server, in place of SERVER_IP and SERVIER_PORT\n"
    "  --writable DIR      the writable folder (key-value files, cache)\n"
    "  --set NAME=VALUE    override one build setting, e.g. --set CONFIG_GAEMID=10008\n"
    "  --drive FILE|-      run the test driver on a script file or on standard input\n"
    "  --help              this text\n";

// What works without a display: the client headless under a driver script, against the local server.
constexpr const char* kHeadlessCommand = "scripts/run-client build --headless --drive SCRIPT (or --drive - to type)";

struct Options {
  bool headless = false;
  std::optional<std::string> server;
  std::optional<std::string> writable;
  std::vector<std::string> settings;
  std::optional<std::string> drive;
  bool help = false;
};

std::atomic<bool> g_stopSignal{false};

void onStopSignal(int) { g_stopSignal = true; }

// Parses the command line with getopt_long; on a mistake prints why and returns nothing. An
// option's value is never another option: `--server --writable DIR` is a --server without its
// value, not a server named "--writable" (a value of its own may be "-", the standard input).
std::optional<Options> parseOptions(int argc, char** argv) {
  enum : int { kServer = 1000, kWritable, kSet, kDrive, kHeadless };
  static const option kLong[] = {
      {"headless", no_argument, nullptr, kHeadless},   {"server", required_argument, nullptr, kServer},
      {"writable", required_argument, nullptr, kWritable}, {"set", required_argument, nullptr, kSet},
      {"drive", required_argument, nullptr, kDrive},   {"help", no_argument, nullptr, 'h'},
      {nullptr, 0, nullptr, 0},
  };
  Options options;
  opterr = 0;  // the messages below name the option as it was written
  optind = 1;
  for (;;) {
    const int at = optind;
    const int c = getopt_long(argc, argv, ":h", kLong, nullptr);
    if (c == -1) break;
    const char* written = at < argc ? argv[at] : "";
    if (c == '?') {
      std::fprintf(stderr, "mjclient: unknown option %s\n%s", written, kUsage);
      return std::nullopt;
    }
    if (c == ':') {
      std::fprintf(stderr, "mjclient: %s needs a value\n", written);
      return std::nullopt;
    }
    if (optarg && optarg[0] == '-' && optarg[1] != '\0') {
      // getopt_long took the next word, which is an option, for the value.
      std::fprintf(stderr, "mjclient: %s needs a value, not the option %s\n", written, optarg);
      return std::nullopt;
    }
    switch (c) {
      case kHeadless:
        options.headless = true;
        break;
      case 'h':
        options.help = true;
        break;
      case kServer:
        options.server = optarg;
        break;
      case kWritable:
        options.writable = optarg;
        break;
      case kSet:
        options.settings.emplace_back(optarg);
        break;
      case kDrive:
        options.drive = optarg;
        break;
      default:
        return std::nullopt;
    }
  }
  if (optind < argc) {
    std::fprintf(stderr, "mjclient: unexpected argument %s\n%s", argv[optind], kUsage);
    return std::nullopt;
  }
  return options;
}

// "HOST:PORT" into the two build settings; the port stays a text, as the setting is one.
bool applyServer(const std::string& server) {
  const auto colon = server.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == server.size()) return false;
  const std::string host = server.substr(0, colon);
  const std::string port = server.substr(colon + 1);
  if (!std::all_of(port.begin(), port.end(), [](unsigned char c) { return c >= '0' && c <= '9'; })) return false;
  const int number = std::stoi(port.size() > 5 ? std::string("99999") : port);
  if (number < 1 || number > 65535) return false;
  app::G().SERVER_IP = host;
  app::G().SERVIER_PORT = port;
  return true;
}

// The folder holding res/: the working directory when it has one, else the source tree.
std::string resourceRoot() {
  std::error_code ec;
  if (std::filesystem::is_directory("res", ec)) return std::filesystem::current_path(ec).string() + "/";
  return std::string(MJ_SOURCE_DIR) + "/";
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<Options> options = parseOptions(argc, argv);
  if (!options) return 2;
  if (options->help) {
    std::fputs(kUsage, stdout);
    return 0;
  }

  for (const std::string& assignment : options->settings) {
    std::string error;
    if (!app::G().applyAssignment(assignment, &error)) {
      std::fprintf(stderr, "mjclient: --set %s: %s\n", assignment.c_str(), error.c_str());
      return 2;
    }
  }
  if (options->server && !applyServer(*options->server)) {
    std::fprintf(stderr, "mjclient: --server wants HOST:PORT, not %s\n", options->server->c_str());
    return 2;
  }

  auto& files = engine::FileUtils::getInstance();
  files.setDefaultResourceRootPath(resourceRoot());
  if (options->writable && !files.setWritablePath(*options->writable)) {
    std::fprintf(stderr, "mjclient: cannot use %s as the writable folder\n", options->writable->c_str());
    return 2;
  }

  auto& director = engine::Director::getInstance();
  director.setFrameSize(static_cast<float>(app::G().CONFIG_SCREEN_WIDTH),
                        static_cast<float>(app::G().CONFIG_SCREEN_HEIGHT));

  std::unique_ptr<engine::WindowRenderer> window;
  engine::HeadlessRenderer headless;
  if (!options->headless) {
    // A window on no display would run unseen until killed: say so, and how to run without one.
    std::string problem = engine::WindowRenderer::displayProblem();
    if (problem.empty()) window = engine::WindowRenderer::create("mjclient");
    if (!window) {
      if (problem.empty()) problem = "no window could be opened";
      std::fprintf(stderr, "mjclient: no display to show a window on (%s); without one, run: %s\n", problem.c_str(),
                   kHeadlessCommand);
      return 2;
    }
  }
  if (window) {
    director.setRenderer(window.get());
    // The desktop's background and foreground: a minimised or unfocused window is away, a
    // restored or focused one is back (the music pauses and resumes with it).
    window->setWindowStateHandler([&director](engine::WindowRenderer::WindowState state) {
      using State = engine::WindowRenderer::WindowState;
      director.setInBackground(state == State::Minimized || state == State::FocusLost);
    });
    engine::AudioEngine::setInstance(std::make_unique<engine::SdlAudioEngine>());
  } else {
    director.setRenderer(&headless);
    engine::AudioEngine::setInstance(std::make_unique<engine::HeadlessAudioEngine>());
  }

  std::signal(SIGINT, onStopSignal);
  std::signal(SIGTERM, onStopSignal);

  bool quit = false;
  app::MyApp& myApp = app::startClient();
  myApp.setExitHandler([&quit] { quit = true; });

  std::unique_ptr<engine::TestDriver> driver;
  if (options->drive) {
    driver = engine::TestDriver::start(*options->drive);
    if (!driver) return 2;
  }

  using Clock = std::chrono::steady_clock;
  // The first frame runs one frame interval, as every later one does: what start-up scheduled
  // for the next frame (entering the main scene) happens in it, before the driver's first command.
  auto last = Clock::now() - std::chrono::microseconds(director.getAnimationIntervalTicks());
  while (!quit && !g_stopSignal) {
    if (window && !window->pumpEvents()) break;
    if (driver && driver->quitRequested()) break;
    if (driver && driver->isFastForwarding()) {
      driver->runFastForward();
      last = Clock::now();
      continue;
    }
    const auto now = Clock::now();
    // A stall (a debugger, a sleeping laptop) is not replayed as a burst of time.
    const auto elapsed = std::min(std::chrono::duration_cast<std::chrono::microseconds>(now - last),
                                  std::chrono::microseconds(250'000));
    last = now;
    director.mainLoop(static_cast<engine::Ticks>(elapsed.count()));
    const auto next = now + std::chrono::microseconds(director.getAnimationIntervalTicks());
    std::this_thread::sleep_until(next);
  }

  driver.reset();
  app::releaseClient();
  app::SocketManager::releaseInstance();
  director.setRenderer(nullptr);
  engine::Director::reset();
  engine::AudioEngine::destroyInstance();
  return 0;
}
