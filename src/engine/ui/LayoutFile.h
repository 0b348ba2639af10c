#pragma once
// Finding and reading layout files by their layout path ("hall/hallLogin" is the file
// "hall/hallLogin.json" in the resource search paths).
//
// The reader is replaceable so tests can load layouts from their own data folder. The default
// finds the file through FileUtils' search paths, then through the resource resolver the
// pictures use (engine/render/ResourcePath.h, the source tree's res/ until the application
// sets it), and reads it.
#include "engine/ui/LayoutFormat.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::ui {

// Given a file name relative to the resource roots ("hall/hallLogin.json"), returns its text,
// or nothing when it cannot be found or read.
using LayoutFileReader = std::function<std::optional<std::string>(const std::string& file)>;

// Replaces the reader; an empty function restores the default. Returns the previous one.
LayoutFileReader setLayoutFileReader(LayoutFileReader reader);

// A reader over one folder, for tests and tools.
LayoutFileReader layoutFileReaderForFolder(std::string folder);

// "hall/hallLogin" -> "hall/hallLogin.json". A path that already ends in ".json" is kept.
std::string layoutFileName(std::string_view layoutPath);

struct LayoutRead {
  std::optional<LayoutDesc> layout;
  std::string reason;  // why there is none: "not found", or the first problems of the file
  explicit operator bool() const { return layout.has_value(); }
};

// Reads and parses one layout. Failures are logged with every problem found and returned
// with a short reason.
LayoutRead readLayout(std::string_view layoutPath);

}  // namespace engine::ui
