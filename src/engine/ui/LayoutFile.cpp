#include "engine/ui/LayoutFile.h"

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

// Layouts are resources like pictures: they are found through the one resolver the
// application points at its file search paths (until it does, the source tree's res/).
LayoutFileReader defaultReader() {
  return [](const std::string& file) -> std::optional<std::string> {
    const std::string full = resolveResourcePath(file);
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
