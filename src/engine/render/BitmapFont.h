#pragma once
// Bitmap fonts: characters drawn from pictures. A font is named by the path its callers use
// (".fnt" included); the file there is the project's own descriptor, a JSON object in one of
// two forms.
//
// Characters mapped one by one, each to a sprite frame name or to a rectangle of "image":
//
//   {
//     "atlas": "games/common/mj/score_num.plist",
//     "image": "score_num.png",
//     "chars": {"0": "score_0.png", "+": "score_plus.png", "-": {"x": 0, "y": 0, "w": 18, "h": 30}},
//     "spacing": 0,
//     "lineHeight": 32
//   }
//
// or a strip of equal cells starting at one character, as a digit strip is laid out:
//
//   {"image": "num_strip.png", "itemWidth": 20, "itemHeight": 30, "startChar": "0"}
//
// - "atlas" (optional): an atlas descriptor loaded into the frame cache first.
// - "image" (optional): looked up beside the descriptor, then as a resource path; needed by
//   rectangle entries and by the strip form.
// - "spacing" (optional, default 0): extra advance after each character, in points.
// - "lineHeight" (optional): distance between lines; by default the tallest character.
// A strip cell counts left to right, then top to bottom. A character the font lacks takes no
// room and is logged once.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/SpriteFrame.h"

namespace engine {

class BitmapFont {
 public:
  // The font at `path`, parsed once and shared; null (with a log line) when missing or malformed.
  static std::shared_ptr<const BitmapFont> load(const std::string& path);
  // A strip font built in code, as a char-map label asks for one.
  static std::shared_ptr<const BitmapFont> fromStrip(const std::string& imagePath, int itemWidth,
                                                     int itemHeight, char32_t startChar);
  // Reads a descriptor from text; `path` names it for lookups beside it.
  static std::shared_ptr<const BitmapFont> parse(const std::string& json, const std::string& path);
  static void clearCache();

  // The glyph for a character, or null when the font lacks it. With the strip form and a
  // missing image, a glyph without pixels (drawn as a placeholder) keeps the layout.
  std::shared_ptr<SpriteFrame> glyph(char32_t c) const;
  float getSpacing() const { return m_spacing; }
  float getLineHeight() const { return m_lineHeight; }
  const std::string& getPath() const { return m_path; }

  BitmapFont() = default;

 private:
  std::string m_path;
  std::unordered_map<char32_t, std::shared_ptr<SpriteFrame>> m_glyphs;
  std::unordered_map<char32_t, std::string> m_frameNames;  // resolved through the frame cache
  // The atlas holding those frames. The font outlives them in its cache: a scene that frees
  // unused frames takes them away, and the next glyph asked for loads the atlas again.
  std::string m_atlas;
  // Strip form.
  std::shared_ptr<Texture> m_strip;
  int m_itemWidth = 0;
  int m_itemHeight = 0;
  char32_t m_startChar = 0;
  bool m_isStrip = false;
  float m_spacing = 0;
  float m_lineHeight = 0;
};

}  // namespace engine
