#pragma once
// A bitmap-font label: text drawn from the pictures of a bitmap font (see BitmapFont for the
// descriptor). Anchored at its centre. A missing font shows nothing and has no size; a font whose
// pictures are missing shows a placeholder of the text's size, named after the font.
#include "engine/scene/GlyphLabel.h"

namespace engine {

class LabelBMFont;
using LabelBMFontPtr = std::shared_ptr<LabelBMFont>;

class LabelBMFont : public GlyphLabel {
 public:
  LabelBMFont();

  static LabelBMFontPtr create(const std::string& text, const std::string& fntFile);

  const char* getTypeName() const override { return "LabelBMFont"; }
  void setFntFile(const std::string& fntFile);
  const std::string& getFntFile() const { return m_fntFile; }

  NodePtr clone() const override;

 protected:
  LabelBMFont(const LabelBMFont& other) = default;

 private:
  std::string m_fntFile;
};

}  // namespace engine
