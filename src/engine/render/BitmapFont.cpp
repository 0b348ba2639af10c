/*
 * Builds bitmap fonts from JSON descriptors or from strip settings given in code, and hands out
 * one sprite frame per character. A descriptor goes from load to parse, and a successful result
 * stays in a process-wide cache under the path. After that, glyph picks cells by arithmetic for a
 * strip, or looks the character up among ready rectangles and then among frame names. Named frames
 * live in the shared SpriteFrameCache, not in the font, so a lookup can load the atlas again.
 */
#include "engine/render/BitmapFont.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/render/DescriptorFile.h"
#include "engine/render/RenderLog.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

using nlohmann::json;

std::map<std::string, std::shared_ptr<const BitmapFont>>& fontCache() {
  static std::map<std::string, std::shared_ptr<const BitmapFont>> cache;
  return cache;
}

// The one character a key names; U+FFFD when it is not exactly one.
char32_t singleChar(const std::string& key) {
  // U+FFFD doubles as the error value, so an empty key, a key with text left after its first code
  // point, and a key holding U+FFFD itself all look the same to the caller. "7" gives U+0037,
  // while "77" stops at position 1 of 2 and gives U+FFFD.
  if (key.empty()) return 0xFFFD;
  std::size_t pos = 0;
  char32_t c = detail::nextCodePoint(key, pos);
  return pos == key.size() ? c : 0xFFFD;
}

}  // namespace

// The cache key is the path as the caller wrote it, not the resolved one, so two spellings of one
// file make two fonts. Failures are not remembered: a missing or malformed descriptor is looked up
// and logged again on each call.
std::shared_ptr<const BitmapFont> BitmapFont::load(const std::string& path) {
  auto& cache = fontCache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::string fullPath = resolveResourcePath(path);
  if (fullPath.empty()) {
    detail::renderLog("bitmap font not found: {}", path);
    return nullptr;
  }
  std::ifstream in(fullPath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  auto font = parse(text.str(), path);
  if (font) cache.emplace(path, font);
  return font;
}

std::shared_ptr<const BitmapFont> BitmapFont::fromStrip(const std::string& imagePath, int itemWidth,
                                                        int itemHeight, char32_t startChar) {
  auto font = std::make_shared<BitmapFont>();
  font->m_path = imagePath;
  font->m_isStrip = true;
  // Negative sizes become 0 rather than failing, and glyph then returns null for every character
  // of such a font.
  font->m_itemWidth = std::max(0, itemWidth);
  font->m_itemHeight = std::max(0, itemHeight);
  font->m_startChar = startChar;
  font->m_lineHeight = static_cast<float>(font->m_itemHeight);
  font->m_strip = TextureCache::getInstance().addImage(imagePath);
  return font;
}

std::shared_ptr<const BitmapFont> BitmapFont::parse(const std::string& text, const std::string& path) {
  // With exceptions off, malformed text comes back as a discarded value, which the next check
  // turns into a log line and null.
  json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    detail::renderLog("bitmap font {} is not a JSON object", path);
    return nullptr;
  }
  auto font = std::make_shared<BitmapFont>();
  font->m_path = path;
  if (auto atlas = doc.find("atlas"); atlas != doc.end() && atlas->is_string()) {
    font->m_atlas = atlas->get<std::string>();
    // This has to come before the "chars" loop, which asks the frame cache for each named frame's
    // height.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(font->m_atlas);
  }
  std::shared_ptr<Texture> image;
  if (auto name = doc.find("image"); name != doc.end() && name->is_string()) {
    image = descriptorImage(name->get<std::string>(), path);
  }
  if (auto spacing = doc.find("spacing"); spacing != doc.end() && spacing->is_number()) {
    font->m_spacing = std::clamp(spacing->get<float>(), -1000.0f, 1000.0f);
  }

  if (auto chars = doc.find("chars"); chars != doc.end() && chars->is_object()) {
    float tallest = 0;
    for (const auto& [key, value] : chars->items()) {
      char32_t c = singleChar(key);
      if (c == 0xFFFD) {
        detail::renderLog("bitmap font {}: key \"{}\" is not one character", path, key);
        continue;
      }
      if (value.is_string()) {
        auto name = value.get<std::string>();
        // The name is kept even when no frame answers to it yet; the frame then just adds nothing
        // to the line height.
        font->m_frameNames[c] = name;
        if (auto frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
          tallest = std::max(tallest, static_cast<float>(frame->getHeight()));
        }
      } else if (value.is_object()) {
        PixelRect rect{descriptorInt(value, "x", 0), descriptorInt(value, "y", 0),
                       descriptorInt(value, "w", 0), descriptorInt(value, "h", 0)};
        // A missing "w" or "h" reads as 0, so an incomplete rectangle is dropped here and its
        // character counts as one the font lacks.
        if (rect.width <= 0 || rect.height <= 0) continue;
        font->m_glyphs[c] = SpriteFrame::create(path + ":" + key, image, rect);
        tallest = std::max(tallest, static_cast<float>(rect.height));
      }
    }
    font->m_lineHeight = tallest;
  } else if (doc.contains("itemWidth")) {
    // Reached only when "chars" is absent or not an object, so a descriptor with both forms is
    // read as mapped characters.
    font->m_isStrip = true;
    font->m_strip = image;
    font->m_itemWidth = std::max(0, descriptorInt(doc, "itemWidth", 0));
    font->m_itemHeight = std::max(0, descriptorInt(doc, "itemHeight", 0));
    auto start = doc.find("startChar");
    font->m_startChar = start != doc.end() && start->is_string() ? singleChar(start->get<std::string>()) : U'0';
    font->m_lineHeight = static_cast<float>(font->m_itemHeight);
    // glyph divides the image size by the cell size, so a strip with a zero side is refused.
    if (font->m_itemWidth == 0 || font->m_itemHeight == 0) {
      detail::renderLog("bitmap font {}: strip without a cell size", path);
      return nullptr;
    }
  } else {
    detail::renderLog("bitmap font {} has neither \"chars\" nor a strip", path);
    return nullptr;
  }
  // Read after both forms have set their own height, so an explicit value wins over the tallest
  // glyph or the cell height.
  if (auto height = doc.find("lineHeight"); height != doc.end() && height->is_number()) {
    font->m_lineHeight = std::clamp(height->get<float>(), 0.0f, 10000.0f);
  }
  return font;
}

// Fonts still held elsewhere live on through their shared pointers; the next load of a path parses
// it anew.
void BitmapFont::clearCache() { fontCache().clear(); }

std::shared_ptr<SpriteFrame> BitmapFont::glyph(char32_t c) const {
  if (m_isStrip) {
    // The order test must precede the subtraction, which is unsigned and would wrap for a
    // character below the start.
    if (c < m_startChar || m_itemWidth <= 0 || m_itemHeight <= 0) return nullptr;
    const auto index = static_cast<int>(c - m_startChar);
    if (!m_strip) return SpriteFrame::createPlaceholder({}, m_itemWidth, m_itemHeight);
    // At least one column and one row are counted, so an image smaller than a cell cannot cause a
    // division by zero below. A 200x60 image with 20x30 cells has 10 columns and 2 rows; starting
    // at '0', ':' has index 10 and gets the cell at x 0, y 30.
    const int columns = std::max(1, m_strip->getPixelsWide() / m_itemWidth);
    const int rows = std::max(1, m_strip->getPixelsHigh() / m_itemHeight);
    if (index >= columns * rows) return nullptr;
    PixelRect cell{(index % columns) * m_itemWidth, (index / columns) * m_itemHeight, m_itemWidth,
                   m_itemHeight};
    return SpriteFrame::create({}, m_strip, cell);
  }
  if (auto it = m_glyphs.find(c); it != m_glyphs.end()) return it->second;
  if (auto it = m_frameNames.find(c); it != m_frameNames.end()) {
    auto& frames = SpriteFrameCache::getInstance();
    if (auto frame = frames.getSpriteFrameByName(it->second)) return frame;
    // A name still missing while its atlas counts as loaded ends the search, so a frame the atlas
    // lacks does not trigger a reload on every lookup.
    if (m_atlas.empty() || frames.isSpriteFramesWithFileLoaded(m_atlas)) return nullptr;
    frames.addSpriteFramesWithFile(m_atlas);
    return frames.getSpriteFrameByName(it->second);
  }
  return nullptr;
}

}  // namespace engine
