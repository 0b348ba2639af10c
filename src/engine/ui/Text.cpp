/*
 * Shows a string through one internal label and keeps the widget's content size equal to the
 * label's. Setters that can alter the measured size write to the label and then call adaptSize,
 * which sets the content size; that in turn runs onSizeChanged, which centres the label again.
 * Colour and shadow changes skip this step.
 */
#include "engine/ui/Text.h"

#include "engine/ui/UiText.h"

namespace engine::ui {

Text::Text() {
  m_label.attach(*this, -1);
  adaptSize();
}

Text::Text(const Text& other) : Widget(other) {
  // The base copy leaves out renderer children, so the copy attaches a label of its own and takes
  // the looks over one by one; a new label property has to be added here or clones lose it.
  m_label.attach(*this, -1);
  m_label.setFontName(other.m_label.getFontName());
  m_label.setFontSize(other.m_label.getFontSize());
  m_label.setColor(other.m_label.getColor());
  m_label.setArea(other.m_label.getArea());
  m_label.setAlignment(other.m_label.getHAlign(), other.m_label.getVAlign());
  m_label.enableShadow(other.m_label.isShadowEnabled());
  m_label.setString(other.m_label.getString());
  adaptSize();
}

Text::~Text() = default;

TextPtr Text::create() { return std::make_shared<Text>(); }

TextPtr Text::create(const std::string& text, const std::string& font, float fontSize) {
  auto label = create();
  label->setFontName(font);
  label->setFontSize(fontSize);
  label->setString(text);
  return label;
}

NodePtr Text::clone() const {
  return completeWidgetClone(std::shared_ptr<Text>(new Text(*this)), *this);
}

void Text::setString(const std::string& text) {
  // Same text means same size, so measuring and layout are skipped.
  if (text == m_label.getString()) return;
  m_label.setString(text);
  adaptSize();
}

std::size_t Text::getStringLength() const { return utf8CharCount(getString()); }

void Text::setFontSize(float size) {
  m_label.setFontSize(size);
  adaptSize();
}

void Text::setFontName(const std::string& font) {
  m_label.setFontName(font);
  adaptSize();
}

void Text::setTextColor(const Color3B& color) { m_label.setColor(color); }

void Text::setTextAreaSize(const Size& size) {
  m_label.setArea(size);
  adaptSize();
}

void Text::setTextHorizontalAlignment(HAlign alignment) {
  m_label.setAlignment(alignment, m_label.getVAlign());
  adaptSize();
}

void Text::setTextVerticalAlignment(VAlign alignment) {
  m_label.setAlignment(m_label.getHAlign(), alignment);
  adaptSize();
}

void Text::enableShadow(bool on) { m_label.enableShadow(on); }

void Text::adaptSize() { setContentSize(m_label.getSize()); }

void Text::onSizeChanged() {
  const Size size = getContentSize();
  m_label.place(Vec2{size.width / 2, size.height / 2}, Vec2::ANCHOR_MIDDLE);
}

}  // namespace engine::ui
