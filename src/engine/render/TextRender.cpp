/*
 * Turns a text request into a texture. Measuring and drawing both start from layoutFor, so the
 * size a label reserves agrees with its picture. On a cache miss, draw works out the pads that
 * shadows and hanging punctuation need, paint composes each line onto a transparent canvas, and
 * the result goes to the front of a least-recently-used list. The cache is one shared static
 * object with no locking of its own.
 */
#include "engine/render/TextRender.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <list>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/RenderLog.h"
#include "engine/render/TextLayout.h"

namespace engine::detail {

namespace {

// A label box beyond this is a mistake in the caller; drawing it would take a huge picture.
constexpr int kMaxTextSide = 4096;

// A request field that changes the pixels must also appear in this key, or two different labels
// would share one picture. Colours are packed as RGBA hex: opaque red gives ff0000ff.
std::string cacheKey(const TextRequest& r, const std::string& fontFile) {
  auto rgba = [](const Rgba& c) { return (c.r << 24) | (c.g << 16) | (c.b << 8) | c.a; };
  return fmt::format("{}\x1f{}\x1f{}\x1f{:08x}\x1f{}x{}/{}\x1f{}{}\x1f{}:{:08x}:{},{}\x1f{}:{:08x}",
                     r.text, fontFile, r.fontSize, static_cast<unsigned>(rgba(r.color)), r.boxWidth,
                     r.boxHeight, r.maxLineWidth, r.hAlign, r.vAlign, r.shadow ? 1 : 0,
                     static_cast<unsigned>(rgba(r.shadowColor)), r.shadowDx, r.shadowDy, r.outline,
                     static_cast<unsigned>(rgba(r.outlineColor)));
}

// The index holds iterators into the list, which stay valid when nodes move or others are erased.
// List, index and `bytes` have to change together.
struct TextCache {
  std::list<std::pair<std::string, RenderedText>> entries;  // most recent first
  std::unordered_map<std::string, decltype(entries)::iterator> index;
  std::size_t bytes = 0;
  std::uint64_t renders = 0;
};

std::size_t bytesOf(const RenderedText& text) {
  if (!text.texture) return 0;
  return static_cast<std::size_t>(text.texture->getPixelsWide()) *
         static_cast<std::size_t>(text.texture->getPixelsHigh()) * 4;
}

TextCache& textCache() {
  static TextCache cache;
  return cache;
}

struct Layout {
  TTF_Font* font = nullptr;
  TextLines lines;
  TextSize size;
};

Layout layoutFor(const TextRequest& r) {
  Layout out;
  out.font = FontLibrary::getInstance().font(r.fontPath, r.fontSize);
  int wrap = r.boxWidth > 0 ? r.boxWidth : r.maxLineWidth;
  // The outline takes room on both sides: a box of 200 with outline 3 wraps at 194. The floor of 1
  // matters because layoutText reads 0 as no wrapping, so a tiny box would otherwise not wrap at
  // all.
  int wrapWidth = wrap > 0 ? std::max(1, wrap - 2 * r.outline) : 0;
  out.lines = layoutText(out.font, r.fontSize, r.text, wrapWidth);
  out.size.lines = static_cast<int>(out.lines.lines.size());
  int textW = out.lines.width > 0 ? out.lines.width + 2 * r.outline : 0;
  int textH = out.lines.height > 0 ? out.lines.height + 2 * r.outline : 0;
  out.size.width = r.boxWidth > 0 ? r.boxWidth : textW;
  out.size.height = r.boxHeight > 0 ? r.boxHeight : textH;
  return out;
}

// Straight-alpha "over" of `src` (tinted by `color`) onto `dst` at (x, y), both ARGB8888.
// SDL's own blit darkens antialiased edges on a transparent canvas, which shows as a grey
// fringe once the picture is blended again onto the scene.
void compose(SDL_Surface* dst, SDL_Surface* src, int x, int y, const Rgba& color) {
  for (int sy = 0; sy < src->h; ++sy) {
    int dy = y + sy;
    if (dy < 0 || dy >= dst->h) continue;
    auto* srow = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) +
                                                        sy * src->pitch);
    auto* drow = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) + dy * dst->pitch);
    for (int sx = 0; sx < src->w; ++sx) {
      int dx = x + sx;
      if (dx < 0 || dx >= dst->w) continue;
      std::uint32_t s = srow[sx];
      std::uint32_t sa = ((s >> 24) & 0xFF) * color.a / 255;
      // Skipping here also keeps the division below valid, since `oa` is at least `sa`. For
      // example, white at alpha 128 over opaque black gives oa 255 and channels of 128.
      if (sa == 0) continue;
      std::uint32_t d = drow[dx];
      std::uint32_t da = (d >> 24) & 0xFF;
      std::uint32_t oa = sa + da * (255 - sa) / 255;
      auto channel = [&](int shift, std::uint32_t tint) {
        std::uint32_t sc = ((s >> shift) & 0xFF) * tint / 255;
        std::uint32_t dc = (d >> shift) & 0xFF;
        return (sc * sa + dc * da * (255 - sa) / 255) / oa;
      };
      drow[dx] = (oa << 24) | (channel(16, color.r) << 16) | (channel(8, color.g) << 8) | channel(0, color.b);
    }
  }
}

// The caller owns the returned surface and must free it; null means the line could not be
// rendered.
SDL_Surface* renderLine(TTF_Font* font, const std::string& line) {
  // White glyphs, tinted while composing, so one call serves every colour.
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (glyphs == nullptr) return nullptr;
  if (glyphs->format->format == SDL_PIXELFORMAT_ARGB8888) return glyphs;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(glyphs);
  return converted;
}

// Where line `i` starts in a text box of `width`: aligned without the punctuation it hangs past
// the box's edge, which is drawn there.
int lineLeft(const TextRequest& r, const TextLines& lines, int width, std::size_t i) {
  const int gap = width - 2 * r.outline - (lines.widths[i] - lines.hangs[i]);
  return r.hAlign == 1 ? gap / 2 : r.hAlign == 2 ? gap : 0;
}

// The picture of `r` laid out as `layout`, at the size and pads of `out`; null when the canvas
// cannot be made.
SDL_Surface* paint(const TextRequest& r, const Layout& layout, const RenderedText& out) {
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(
      0, out.width + out.padLeft + out.padRight, out.height + out.padTop + out.padBottom, 32,
      SDL_PIXELFORMAT_ARGB8888);
  if (canvas == nullptr) return nullptr;
  SDL_FillRect(canvas, nullptr, 0);

  const TextLines& lines = layout.lines;
  int innerH = out.height - 2 * r.outline;
  // Negative when the text is taller than its box: 60 in 40 gives -20, so centring starts 10 above
  // the top, and compose drops the rows that miss the canvas.
  int free = innerH - lines.height;
  int top = r.vAlign == 1 ? free / 2 : r.vAlign == 2 ? free : 0;
  for (std::size_t i = 0; i < lines.lines.size(); ++i) {
    // An empty line draws nothing but keeps its row, because y comes from the index.
    if (lines.lines[i].empty()) continue;
    int x = out.padLeft + r.outline + lineLeft(r, lines, out.width, i);
    int y = out.padTop + r.outline + top + static_cast<int>(i) * lines.lineHeight;
    if (r.outline > 0) {
      // The outline is a setting on the font itself, so it is put back to 0 before the fill is
      // rendered and before the font is measured again. Outlined glyphs extend by the outline on
      // each side, hence the shift up and left.
      TTF_SetFontOutline(layout.font, r.outline);
      if (SDL_Surface* ring = renderLine(layout.font, lines.lines[i])) {
        compose(canvas, ring, x - r.outline, y - r.outline, r.outlineColor);
        SDL_FreeSurface(ring);
      }
      TTF_SetFontOutline(layout.font, 0);
    }
    if (SDL_Surface* glyphs = renderLine(layout.font, lines.lines[i])) {
      // The shadow goes over the ring and under the fill. Its y is subtracted because offsets
      // point up while canvas rows run down.
      if (r.shadow) compose(canvas, glyphs, x + r.shadowDx, y - r.shadowDy, r.shadowColor);
      compose(canvas, glyphs, x, y, r.color);
      SDL_FreeSurface(glyphs);
    }
  }
  return canvas;
}

RenderedText draw(const TextRequest& r) {
  Layout layout = layoutFor(r);
  RenderedText out;
  out.width = layout.size.width;
  out.height = layout.size.height;
  // The size is still returned without a texture, so a label with nothing to draw keeps its place
  // in layout.
  if (layout.font == nullptr || layout.lines.width == 0 || out.width <= 0 || out.height <= 0) {
    return out;
  }
  if (out.width > kMaxTextSide || out.height > kMaxTextSide) {
    renderLog("text of {}x{} pixels not drawn: \"{:.40}\"", out.width, out.height, r.text);
    return out;
  }
  if (r.shadow) {
    // A shadow of (2, -2) falls right and down, giving 2 pixels on the right and bottom and none
    // elsewhere.
    out.padRight = std::max(0, r.shadowDx);
    out.padLeft = std::max(0, -r.shadowDx);
    out.padTop = std::max(0, r.shadowDy);
    out.padBottom = std::max(0, -r.shadowDy);
  }
  for (std::size_t i = 0; i < layout.lines.lines.size(); ++i) {
    if (layout.lines.hangs[i] == 0) continue;
    // The right end of the hanging line, outline included. With end 212, width 200 and a shadow 2
    // to the right, the pad becomes 14.
    const int end = 2 * r.outline + lineLeft(r, layout.lines, out.width, i) + layout.lines.widths[i];
    out.padRight = std::max(out.padRight, (r.shadow ? std::max(0, r.shadowDx) : 0) + end - out.width);
  }
  SDL_Surface* canvas = paint(r, layout, out);
  if (canvas == nullptr) return out;
  // The pixels can be painted again from the request, so a window that holds its own copy lets
  // them go; a capture paints them again (the same font, the same picture).
  auto remake = [r, geometry = out]() -> SDL_Surface* {
    // Works on copies of the request and geometry; the geometry was copied while its texture was
    // still null, so it holds no reference to the new texture.
    Layout again = layoutFor(r);
    if (again.font == nullptr || again.size.width != geometry.width || again.size.height != geometry.height) {
      return nullptr;
    }
    return paint(r, again, geometry);
  };
  out.texture = Texture::createFromSurface(canvas, "text:" + r.text, std::move(remake));
  return out;
}

}  // namespace

// Lays the text out on each call, without touching the cache.
TextSize measureText(const TextRequest& request) { return layoutFor(request).size; }

RenderedText renderText(const TextRequest& request) {
  TextCache& cache = textCache();
  std::string key = cacheKey(request, FontLibrary::getInstance().resolvedFontFile(request.fontPath));
  if (auto it = cache.index.find(key); it != cache.index.end()) {
    // Splicing moves the node to the front without copying it, so the stored iterator stays good.
    cache.entries.splice(cache.entries.begin(), cache.entries, it->second);
    return it->second->second;
  }
  RenderedText rendered = draw(request);
  ++cache.renders;
  // Results without a texture are cached too, at zero bytes, so they are not worked out again on
  // each call.
  cache.entries.emplace_front(key, rendered);
  cache.index[key] = cache.entries.begin();
  cache.bytes += bytesOf(rendered);
  // A 2048x2048 picture takes exactly the 16 MiB budget; it stays while alone and goes once
  // another picture with pixels is added.
  while (cache.entries.size() > 1 &&
         (cache.entries.size() > kTextCacheCapacity || cache.bytes > kTextCacheByteBudget)) {
    // The byte count and index are updated first, as both read the entry that pop_back destroys.
    cache.bytes -= bytesOf(cache.entries.back().second);
    cache.index.erase(cache.entries.back().first);
    cache.entries.pop_back();
  }
  return rendered;
}

// The render count is left alone, so it keeps growing across clears.
void clearTextCache() {
  textCache().entries.clear();
  textCache().index.clear();
  textCache().bytes = 0;
}

std::size_t textCacheBytes() { return textCache().bytes; }

std::size_t textCacheSize() { return textCache().entries.size(); }

std::uint64_t textRenderCount() { return textCache().renders; }

}  // namespace engine::detail
