/*
 * Loads a bitmap font by file name and passes it to the shared glyph label, which names its
 * placeholder after that file.
 */
#include "engine/scene/LabelBMFont.h"

namespace engine {

LabelBMFont::LabelBMFont() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

LabelBMFontPtr LabelBMFont::create(const std::string& text, const std::string& fntFile) {
  auto label = std::make_shared<LabelBMFont>();
  label->setFntFile(fntFile);
  label->setString(text);
  return label;
}

void LabelBMFont::setFntFile(const std::string& fntFile) {
  m_fntFile = fntFile;
  // Setting the font also lays out the current text again.
  setFont(BitmapFont::load(fntFile), fntFile);
}

NodePtr LabelBMFont::clone() const {
  return completeClone(std::shared_ptr<LabelBMFont>(new LabelBMFont(*this)), *this);
}

}  // namespace engine
