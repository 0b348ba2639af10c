#pragma once
// A char-map label: text drawn from a strip image of equal cells, the first cell showing
// `startCharMap` and each next cell the next character (digits "0123456789" in a row, say; cells
// run left to right, then top to bottom). Anchored at its bottom-left corner. A missing strip
// image shows a placeholder of the text's size, named after the image.
#include "engine/scene/GlyphLabel.h"

namespace engine {

class LabelAtlas;
using LabelAtlasPtr = std::shared_ptr<LabelAtlas>;

class LabelAtlas : public GlyphLabel {
 public:
  LabelAtlas() = default;

  static LabelAtlasPtr create(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, int startCharMap);

  const char* getTypeName() const override { return "LabelAtlas"; }
  const std::string& getCharMapFile() const { return m_charMapFile; }

  NodePtr clone() const override;

 protected:
  LabelAtlas(const LabelAtlas& other) = default;

 private:
  std::string m_charMapFile;
};

}  // namespace engine
