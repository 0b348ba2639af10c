/*
 * Turns resource names into file paths through one resolver shared by the whole process, falling
 * back to the built-in lookup while none is set.
 */
#include "engine/render/ResourcePath.h"

#include <filesystem>
#include <system_error>

namespace engine {

namespace {

// A function-local static is built on first use, so it is ready even for calls made during static
// initialisation.
PathResolver& currentResolver() {
  static PathResolver resolver;
  return resolver;
}

bool isRegularFile(const std::string& path) {
  // With an error code, a path that cannot be queried counts as no file instead of throwing.
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

void setResourceResolver(PathResolver resolver) { currentResolver() = std::move(resolver); }

std::string resolveResourcePath(const std::string& name) {
  if (name.empty()) return {};
  const PathResolver& resolver = currentResolver();
  return resolver ? resolver(name) : defaultResolveResourcePath(name);
}

std::string defaultResolveResourcePath(const std::string& name) {
  if (isRegularFile(name)) return name;
#ifdef MJ_SOURCE_DIR
  if (!name.empty() && name.front() != '/') {
    std::string underRes = std::string(MJ_SOURCE_DIR) + "/res/" + name;
    if (isRegularFile(underRes)) return underRes;
  }
#endif
  return {};
}

}  // namespace engine
