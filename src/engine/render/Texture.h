#pragma once
// A decoded image held in memory. Textures are shared: every sprite, frame and label that
// shows one holds a reference, so the cache can tell a texture nobody uses. The pixels stay
// on the CPU; each render context uploads what it draws and keeps its own copies, so the
// window and an offscreen capture can draw the same texture.
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {

// A rectangle of whole pixels inside a texture, origin at the image's top-left corner.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class Texture {
 public:
  // Decodes a PNG or JPEG file; null (and a log line) when it cannot be read.
  static std::shared_ptr<Texture> createFromFile(const std::string& fullPath);
  // Takes ownership of `surface` (any format: it is converted to 32-bit ARGB).
  static std::shared_ptr<Texture> createFromSurface(SDL_Surface* surface, std::string key);

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int getPixelsWide() const { return m_width; }
  int getPixelsHigh() const { return m_height; }
  // The full path it was loaded from, or the name it was made under.
  const std::string& getKey() const { return m_key; }
  // Unique for the life of the process; render contexts key their uploads by it.
  std::uint64_t getId() const { return m_id; }
  SDL_Surface* getSurface() const { return m_surface; }

 private:
  Texture(SDL_Surface* surface, std::string key);

  SDL_Surface* m_surface = nullptr;
  std::string m_key;
  int m_width = 0;
  int m_height = 0;
  std::uint64_t m_id = 0;
};

}  // namespace engine
