#pragma once
// A decoded image. Textures are shared: every sprite, frame and label that shows one holds a
// reference, so the cache can tell a texture nobody uses. Each render context uploads what it
// draws and keeps its own copies, so the window and an offscreen capture can draw the same
// texture.
//
// Pixels. A texture holds its decoded pixels until a renderer that keeps its own copy (the
// window's) has uploaded it and releases them, so an image is not held twice. A reader of the
// pixels after that (a capture's offscreen upload) gets them made again, decoded from the file or
// rendered again, for itself alone: they are freed when it lets go, not kept beside the upload.
// A texture that cannot make its pixels again keeps them.
#include <cstdint>
#include <functional>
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
  // Makes the texture's pixels again (ARGB8888, the same size); null when it cannot.
  using Remake = std::function<SDL_Surface*()>;

  // Decodes a PNG or JPEG file; null (and a log line) when it cannot be read.
  static std::shared_ptr<Texture> createFromFile(const std::string& fullPath);
  // Takes ownership of `surface` (any format: it is converted to 32-bit ARGB). With `remake` the
  // pixels can be released and made again.
  static std::shared_ptr<Texture> createFromSurface(SDL_Surface* surface, std::string key, Remake remake = {});

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int getPixelsWide() const { return m_width; }
  int getPixelsHigh() const { return m_height; }
  // The full path it was loaded from, or the name it was made under.
  const std::string& getKey() const { return m_key; }
  // Unique for the life of the process; render contexts key their uploads by it.
  std::uint64_t getId() const { return m_id; }

  // The pixels (ARGB8888): the texture's own while it holds them, else made again for this
  // caller. Null only when they are released and cannot be made again.
  std::shared_ptr<SDL_Surface> getPixels() const;
  bool holdsPixels() const { return m_pixels != nullptr; }
  // Drops the held pixels when they can be made again; a renderer keeping its own copy calls it.
  void releasePixels();

  // How many images were decoded from files, process-wide (for tests and benchmarks).
  static std::uint64_t getFileDecodeCount();

 private:
  Texture(SDL_Surface* surface, std::string key, Remake remake);

  std::shared_ptr<SDL_Surface> m_pixels;
  Remake m_remake;
  std::string m_key;
  int m_width = 0;
  int m_height = 0;
  std::uint64_t m_id = 0;
};

}  // namespace engine
