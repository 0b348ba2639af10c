#include "engine/ui/LayoutFile.h"

#include "engine/files/FileUtils.h"
#include "engine/render/ResourcePath.h"
#include "engine/ui/UiLog.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace engine::ui {

namespace {

std::optional<std::string> readWholeFile(const std::string& full) {
  std::ifstream in(full, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// Layouts are found through the file search paths (update folder, cache, res/), and failing
// that through the resource resolver the pictures use, which until the application sets it
// looks in the source tree's res/ (bare desktop runs and tests).
LayoutFileReader defaultReader() {
  return [](const std::string& file) -> std::optional<std::string> {
    std::string full = FileUtils::getInstance().fullPathForFilename(file);
    if (full.empty()) full = resolveResourcePath(file);
    if (full.empty()) return std::nullopt;
    return readWholeFile(full);
  };
}

LayoutFileReader& currentReader() {
  static LayoutFileReader reader = defaultReader();
  return reader;
}

}  // namespace

LayoutFileReader setLayoutFileReader(LayoutFileReader reader) {
  auto previous = std::move(currentReader());
  currentReader() = reader ? std::move(reader) : defaultReader();
  return previous;
}

LayoutFileReader layoutFileReaderForFolder(std::string folder) {
  return [folder = std::move(folder)](const std::string& file) -> std::optional<std::string> {
    // Layout paths come from code, not from players, but a path that climbs out of the
    // resource folder is refused all the same.
    if (file.empty() || file.front() == '/' || file.find("..") != std::string::npos)
      return std::nullopt;
    return readWholeFile(folder + "/" + file);
  };
}

std::string layoutFileName(std::string_view layoutPath) {
  std::string file(layoutPath);
  if (file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) file += ".json";
  return file;
}

LayoutRead readLayout(std::string_view layoutPath) {
  LayoutRead result;
  const auto file = layoutFileName(layoutPath);
  auto text = currentReader()(file);
  if (!text) {
    result.reason = fmt::format("layout file {} not found", file);
    uiLog(result.reason);
    return result;
  }
  auto parsed = parseLayout(*text, file);
  if (!parsed) {
    for (const auto& e : parsed.errors) uiLog(e);
    result.reason = parsed.errors.empty() ? fmt::format("{}: not a layout", file)
                                          : parsed.errors.front();
    if (parsed.errors.size() > 1)
      result.reason += fmt::format(" (and {} more)", parsed.errors.size() - 1);
    return result;
  }
  result.layout = std::move(parsed.layout);
  return result;
}

}  // namespace engine::ui
