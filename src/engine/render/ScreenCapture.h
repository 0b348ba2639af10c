#pragma once
// Rendering a scene offscreen, and the screen capture the application asks for.
//
// Offscreen rendering uses SDL's software renderer on a memory surface: it needs no window and
// no display, so captures work the same headless, in tests and on the desktop. A capture is
// always taken at the design size (the Director's win size), whatever the window's size.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/render/PixelImage.h"

namespace engine {

class Node;

// Draws `root` and its visible subtree over an opaque black area of `size` points (one pixel a
// point), the origin at the bottom-left. Nothing when the area is empty or too large.
std::optional<PixelImage> renderNodeToImage(const Node& root, const Size& size);
// The same written to a PNG or JPEG file (by extension); false when it could not be written.
bool renderNodeToFile(const Node& root, const Size& size, const std::string& path);

// The running scene rendered at the design size into `path` at once (the test driver's `shot`);
// false without a running scene or when the file cannot be written.
bool captureScreenNow(const std::string& path);

// Called with whether the file was written, and its path.
using CaptureCallback = std::function<void(bool ok, const std::string& path)>;

// Renders the running scene at the design size into `path` (PNG, or JPEG for .jpg/.jpeg) in the
// next frame, then calls `callback` there, on the frame thread. Without a running scene the
// callback is told of a failure, also in the next frame.
void captureScreen(const std::string& path, CaptureCallback callback);

}  // namespace engine
