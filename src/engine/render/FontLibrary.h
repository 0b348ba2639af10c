#pragma once
// Open TTF faces by (file, size), and the choice of font for a label. Internal to the drawing
// side: only its .cpp files include this header, so SDL_ttf stays out of the engine's public
// headers.
//
// A label's own font file is tried first (through the resource resolver); then the default
// font: the one set by setDefaultFontPath, else the file named by the environment variable
// MJ_FONT, else WenQuanYi Zen Hei (Debian's fonts-wqy-zenhei), which covers the Chinese the
// client shows; DejaVu Sans is the last resort. When no font opens at all, text is measured
// by an estimate and drawn as nothing, so layout still works on a bare machine.
//
// A bold face is a name registered with addBoldFace: it stands for the default font drawn in
// SDL_ttf's bold style (no file of its own is looked for, and none is reported missing).
#include <cstddef>
#include <map>
#include <string>
#include <unordered_set>
#include <tuple>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine::detail {

inline constexpr const char* kDefaultCjkFont = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
inline constexpr const char* kLastResortFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The client uses a dozen or so sizes of one or two fonts; past this many open faces they are
// all closed and opened again as asked for.
inline constexpr std::size_t kMaxOpenFaces = 64;

class FontLibrary {
 public:
  static FontLibrary& getInstance();
  ~FontLibrary();

  void setDefaultFontPath(std::string path) {
    m_defaultOverride = std::move(path);
    m_resolved.clear();
  }
  // The file the default font is taken from, as configured (it may not exist).
  std::string defaultFontPath() const;
  // `name` stands for the default font in the bold style from now on.
  void addBoldFace(std::string name) {
    m_boldFaces.insert(std::move(name));
    m_resolved.clear();
  }

  // The face for a label's font at a size in points (rounded, at least 1); null when no font
  // can be opened. `fontPath` may be empty or a system font name ("Arial"), meaning default.
  TTF_Font* font(const std::string& fontPath, float size);
  // The file `font` would use for `fontPath`, or empty when none is found (for cache keys).
  // Remembered per name, so a label drawn every frame does not look its font up again.
  const std::string& resolvedFontFile(const std::string& fontPath);

 private:
  FontLibrary();
  TTF_Font* open(const std::string& file, int size, bool bold);
  void closeAll();
  std::string findFontFile(const std::string& fontPath);
  bool isBoldFace(const std::string& fontPath) const { return m_boldFaces.count(fontPath) != 0; }

  bool m_ttfReady = false;
  std::string m_defaultOverride;
  // (file, size, bold) -> face; null entries: failed opens. At most kMaxOpenFaces: each face
  // holds its own glyph cache (SDL_ttf's, a fixed number of glyphs a face), so this also bounds
  // the glyphs held.
  std::map<std::tuple<std::string, int, bool>, TTF_Font*> m_faces;
  std::unordered_set<std::string> m_boldFaces;
  std::unordered_set<std::string> m_reportedMissing;
  std::map<std::string, std::string> m_resolved;  // font name -> file
};

}  // namespace engine::detail
