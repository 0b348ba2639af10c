/*
 * Cuts a strip image into a font and leaves layout and drawing to the shared glyph label, with the
 * image's name for placeholders.
 */
#include "engine/scene/LabelAtlas.h"

#include <algorithm>

namespace engine {

LabelAtlasPtr LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                 int itemHeight, int startCharMap) {
  auto label = std::make_shared<LabelAtlas>();
  label->m_charMapFile = charMapFile;
  // A negative start character counts as 0. The font is set first, so setString() lays out with
  // it.
  label->setFont(BitmapFont::fromStrip(charMapFile, itemWidth, itemHeight,
                                       static_cast<char32_t>(std::max(0, startCharMap))),
                 charMapFile);
  label->setString(text);
  return label;
}

NodePtr LabelAtlas::clone() const {
  return completeClone(std::shared_ptr<LabelAtlas>(new LabelAtlas(*this)), *this);
}

}  // namespace engine
