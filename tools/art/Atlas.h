#pragma once
// Packing named pictures into one atlas image and writing it with its descriptor, in the format
// the engine's SpriteFrameCache reads ("image" beside the descriptor, "frames" name -> x, y, w, h
// in pixels from the image's top-left corner).
#include <map>
#include <string>
#include <vector>

#include "art/Canvas.h"

namespace art {

class Atlas {
 public:
  // Adds a frame; a name given twice is a mistake in the group and stops the program.
  void add(const std::string& name, Canvas picture);

  struct Placed {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
  };
  // Packs the frames in rows, tallest first, with a clear gap between frames so a scaled frame
  // never picks up its neighbour's edge. Returns the atlas picture; `placed` gets the rectangles.
  Canvas pack(std::vector<Placed>& placed) const;

  std::size_t size() const { return m_frames.size(); }

 private:
  std::map<std::string, Canvas> m_frames;
};

}  // namespace art
