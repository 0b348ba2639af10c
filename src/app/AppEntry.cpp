/*
 * Keeps the one application object of the process and prints errors the engine caught. Starting
 * installs the error trace first, so that building and running the object are already covered,
 * then drops any earlier object before a new one is made and run. Lookup and release work on that
 * same function-local holder.
 */
#include "app/AppEntry.h"

#include "app/common/Singletons.h"

#include "app/MyApp.h"
#include "app/common/Log.h"
#include "engine/core/Log.h"

#include <memory>

namespace app {
namespace {

Singleton<MyApp>& instance() {
  static Singleton<MyApp> app;
  return app;
}

constexpr std::string_view kDashes = "----------------------------------------";

}  // namespace

std::vector<std::string> errorTraceLines(std::string_view context, std::string_view what) {
  std::vector<std::string> lines;
  lines.emplace_back(kDashes);
  lines.push_back("ERROR: " + std::string(what));
  lines.emplace_back();
  lines.emplace_back("stack traceback:");
  // An empty context is traced as "engine", so the traceback always has an entry.
  lines.push_back("\t" + std::string(context.empty() ? std::string_view("engine") : context));
  lines.emplace_back(kDashes);
  return lines;
}

void installErrorTrace() {
  engine::setCaughtErrorHandler([](std::string_view context, std::string_view what) {
    for (const std::string& line : errorTraceLines(context, what)) engine::logLine(line);
  });
}

MyApp& startClient() {
  installErrorTrace();
  MyApp::modulePath() = MyApp::kShippedModulePath;
  // A second start begins a new application object, as the first did.
  instance().release();
  MyApp& app = instance().get();
  app.run();
  return app;
}

MyApp* MyAppInstance() { return instance().find(); }

void releaseClient() { instance().release(); }

}  // namespace app
