/*
 * Turns a label's font name and size into an open SDL_ttf face. A request passes from font through
 * resolvedFontFile, which remembers the file chosen for each name, to open, which keeps one face
 * per file, size and style. Both maps belong to a single shared instance that also starts and
 * stops SDL_ttf.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/render/RenderLog.h"
#include "engine/render/ResourcePath.h"

namespace engine::detail {

namespace {

bool fileExists(const std::string& path) {
  std::error_code ec;
  // The error_code overload reports an unreadable path as false instead of throwing.
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Font names without a font file's extension are system font names ("Arial", "Helvetica").
bool looksLikeFontFile(const std::string& name) {
  auto dot = name.find_last_of('.');
  if (dot == std::string::npos) return false;
  std::string ext = name.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) {
    return static_cast<char>(std::tolower(c));
  });
  return ext == ".ttf" || ext == ".ttc" || ext == ".otf";
}

}  // namespace

FontLibrary& FontLibrary::getInstance() {
  static FontLibrary instance;
  return instance;
}

FontLibrary::FontLibrary() {
  m_ttfReady = TTF_WasInit() > 0 || TTF_Init() == 0;
  if (!m_ttfReady) renderLog("cannot start SDL_ttf: {}", TTF_GetError());
}

FontLibrary::~FontLibrary() {
  // Faces must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
  closeAll();
  if (m_ttfReady) TTF_Quit();
}

void FontLibrary::closeAll() {
  for (auto& [key, face] : m_faces) {
    if (face != nullptr) TTF_CloseFont(face);
  }
  m_faces.clear();
}

std::string FontLibrary::defaultFontPath() const {
  if (!m_defaultOverride.empty()) return m_defaultOverride;
  // An MJ_FONT that is set but empty counts as unset.
  if (const char* env = std::getenv("MJ_FONT"); env != nullptr && *env != '\0') return env;
  return kDefaultCjkFont;
}

// An empty result is remembered too, until setDefaultFontPath or addBoldFace clears the map.
// Either call also ends the life of the returned reference.
const std::string& FontLibrary::resolvedFontFile(const std::string& fontPath) {
  auto it = m_resolved.find(fontPath);
  if (it == m_resolved.end()) {
    // A bold face's key tells it from the same file drawn plain.
    std::string file = isBoldFace(fontPath) ? findFontFile({}) : findFontFile(fontPath);
    if (isBoldFace(fontPath) && !file.empty()) file += "#bold";
    it = m_resolved.emplace(fontPath, std::move(file)).first;
  }
  return it->second;
}

std::string FontLibrary::findFontFile(const std::string& fontPath) {
  if (!fontPath.empty() && looksLikeFontFile(fontPath)) {
    std::string own = resolveResourcePath(fontPath);
    if (!own.empty()) return own;
    // insert reports true only the first time, so each missing name is logged once.
    if (m_reportedMissing.insert(fontPath).second) {
      renderLog("font {} not found, using the default font", fontPath);
    }
  }
  std::string fallback = defaultFontPath();
  if (fileExists(fallback)) return fallback;
  if (m_reportedMissing.insert(fallback).second) {
    renderLog("default font {} not found (install fonts-wqy-zenhei or set MJ_FONT)", fallback);
  }
  if (fileExists(kLastResortFont)) return kLastResortFont;
  return {};
}

TTF_Font* FontLibrary::font(const std::string& fontPath, float size) {
  if (!m_ttfReady) return nullptr;
  // 23.5 opens at 24 points, and 0.3 rounds to 0 and is raised to 1.
  int points = std::max(1, static_cast<int>(std::lround(size)));
  const bool bold = isBoldFace(fontPath);
  std::string file = resolvedFontFile(fontPath);
  if (file.empty()) return nullptr;
  // Takes off exactly the suffix resolvedFontFile added, because "#bold" belongs to the cache key
  // and not to the file name on disk.
  if (bold) file.resize(file.size() - std::string_view("#bold").size());
  return open(file, points, bold);
}

TTF_Font* FontLibrary::open(const std::string& file, int size, bool bold) {
  auto key = std::make_tuple(file, size, bold);
  if (auto it = m_faces.find(key); it != m_faces.end()) return it->second;
  // Past the bound every face is closed and opened again on demand: no caller keeps a face
  // beyond the layout or the picture it is making, and rendered text is cached apart.
  if (m_faces.size() >= kMaxOpenFaces) closeAll();
  TTF_Font* face = TTF_OpenFont(file.c_str(), size);
  if (face == nullptr) {
    renderLog("cannot open font {}: {}", file, TTF_GetError());
  } else if (bold) {
    // The style is set on the face itself, which is why bold and plain need separate entries for
    // the same file and size.
    TTF_SetFontStyle(face, TTF_STYLE_BOLD);
  }
  // A failed open is stored as null, so it is neither retried nor logged again until closeAll
  // empties the map.
  m_faces.emplace(key, face);
  return face;
}

}  // namespace engine::detail
