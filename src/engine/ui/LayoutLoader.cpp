/*
 * Turns a parsed layout description into a tree of live widgets. load reads the description by its
 * path, passes on the reason if that fails, and otherwise hands it to build, which starts the
 * recursion with the screen as the root's parent space. For each node buildWidget creates the
 * widget, applies the fields of its kind, then the common ones, and only then builds and attaches
 * the children, because their percents need the finished size of their holder. Two helpers at the
 * end find a node by name and log why a lookup failed.
 */
#include "engine/ui/LayoutLoader.h"

#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiLog.h"

#include <fmt/format.h>

#include <cmath>

namespace engine::ui {

namespace {

using ResType = Widget::TextureResType;

Vec2 vec(const DescVec2& v) { return {v.x, v.y}; }
Size size(const DescVec2& v) { return {v.x, v.y}; }
Color3B color(const DescColor& c) { return {c.r, c.g, c.b}; }
Rect rect(const DescRect& r) { return {r.x, r.y, r.w, r.h}; }
// A sprite frame is loaded as PLIST and a file path as LOCAL, so name and type must come from the
// same DescImage.
ResType typeOf(const DescImage& image) { return image.isFrame ? ResType::PLIST : ResType::LOCAL; }

// Name and type of an optional image ("" for none), as the widgets' load calls take them.
std::string nameOf(const std::optional<DescImage>& image) { return image ? image->name : ""; }
// An absent image gives LOCAL, to go with the empty name from nameOf.
ResType typeOf(const std::optional<DescImage>& image) {
  return image ? typeOf(*image) : ResType::LOCAL;
}

// The concrete class made here is what the casts in applyKindFields and buildWidget rely on, so a
// new kind must be added in step with them.
WidgetPtr makeWidget(WidgetKind kind) {
  switch (kind) {
    case WidgetKind::Widget: {
      auto w = Widget::create();
      // Gives a plain Widget the [0, 0] anchor the format promises. An "anchor" in the file still
      // wins, since applyCommon runs later.
      w->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
      return w;
    }
    case WidgetKind::Layout:
      return Layout::create();
    case WidgetKind::ScrollView:
      return ScrollView::create();
    case WidgetKind::ListView:
      return ListView::create();
    case WidgetKind::PageView:
      return PageView::create();
    case WidgetKind::Button:
      return Button::create();
    case WidgetKind::ImageView:
      return ImageView::create();
    case WidgetKind::Text:
      return Text::create();
    case WidgetKind::TextField:
      return TextField::create();
    case WidgetKind::EditBox:
      return EditBox::create();
    case WidgetKind::CheckBox:
      return CheckBox::create();
    case WidgetKind::Slider:
      return Slider::create();
    case WidgetKind::LoadingBar:
      return LoadingBar::create();
  }
  return Widget::create();
}

// Maps by name, not by cast, so the order of the two enums need not agree. Vertical, the default
// of the description, goes through the default branch.
ScrollView::Direction scrollDirection(ScrollDirection d) {
  switch (d) {
    case ScrollDirection::None:
      return ScrollView::Direction::NONE;
    case ScrollDirection::Horizontal:
      return ScrollView::Direction::HORIZONTAL;
    case ScrollDirection::Both:
      return ScrollView::Direction::BOTH;
    default:
      return ScrollView::Direction::VERTICAL;
  }
}

// CenterHorizontal, which is also the value when the file gives no gravity, is the default branch.
ListView::Gravity listGravity(ListGravity g) {
  switch (g) {
    case ListGravity::Left:
      return ListView::Gravity::LEFT;
    case ListGravity::Right:
      return ListView::Gravity::RIGHT;
    case ListGravity::Top:
      return ListView::Gravity::TOP;
    case ListGravity::Bottom:
      return ListView::Gravity::BOTTOM;
    case ListGravity::CenterVertical:
      return ListView::Gravity::CENTER_VERTICAL;
    default:
      return ListView::Gravity::CENTER_HORIZONTAL;
  }
}

// Any has no case of its own and comes out of the default branch.
EditBox::InputMode inputMode(EditInputMode m) {
  switch (m) {
    case EditInputMode::EmailAddress:
      return EditBox::InputMode::EMAIL_ADDRESS;
    case EditInputMode::Numeric:
      return EditBox::InputMode::NUMERIC;
    case EditInputMode::PhoneNumber:
      return EditBox::InputMode::PHONE_NUMBER;
    case EditInputMode::Url:
      return EditBox::InputMode::URL;
    case EditInputMode::Decimal:
      return EditBox::InputMode::DECIMAL;
    case EditInputMode::SingleLine:
      return EditBox::InputMode::SINGLE_LINE;
    default:
      return EditBox::InputMode::ANY;
  }
}

// The default branch stands for InitialCapsAllCharacters, the one enumerator without a case.
EditBox::InputFlag inputFlag(EditInputFlag f) {
  switch (f) {
    case EditInputFlag::Password:
      return EditBox::InputFlag::PASSWORD;
    case EditInputFlag::Sensitive:
      return EditBox::InputFlag::SENSITIVE;
    case EditInputFlag::InitialCapsWord:
      return EditBox::InputFlag::INITIAL_CAPS_WORD;
    case EditInputFlag::InitialCapsSentence:
      return EditBox::InputFlag::INITIAL_CAPS_SENTENCE;
    default:
      return EditBox::InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
  }
}

// The per-kind fields; run before the size is applied, so that a picture's own size is
// replaced by the file's "size" when it gives one.
void applyKindFields(Widget& w, const WidgetDesc& d) {
  // The casts below are unchecked. They hold because buildWidget passes the same description to
  // makeWidget and to this function.
  switch (d.kind) {
    case WidgetKind::Button: {
      auto& b = static_cast<Button&>(w);
      // Only true is passed on; otherwise the button keeps the setting it was created with. The
      // same pattern is used for the other kinds.
      if (d.scale9) b.setScale9Enabled(true);
      if (d.capInsets) b.setCapInsets(rect(*d.capInsets));
      // All three faces are set on every build. "normal" is required by the schema, while a
      // missing "pressed" or "disabled" is passed as an empty name.
      b.loadTextureNormal(nameOf(d.normal), typeOf(d.normal));
      b.loadTexturePressed(nameOf(d.pressed), typeOf(d.pressed));
      b.loadTextureDisabled(nameOf(d.disabled), typeOf(d.disabled));
      if (d.titleFont) b.setTitleFontName(*d.titleFont);
      if (d.titleSize) b.setTitleFontSize(*d.titleSize);
      if (d.titleColor) b.setTitleColor(color(*d.titleColor));
      if (d.title) b.setTitleText(*d.title);
      b.setPressedActionEnabled(d.zoomOnPress);
      b.setZoomScale(d.zoomScale);
      // With a size in the file the button must stop taking its size from its content, so that the
      // size applyCommon sets afterwards holds. Without one it keeps following the picture.
      if (d.size || d.sizePercent) b.ignoreContentAdaptWithSize(false);
      break;
    }
    case WidgetKind::ImageView: {
      auto& i = static_cast<ImageView&>(w);
      if (d.scale9) i.setScale9Enabled(true);
      if (d.capInsets) i.setCapInsets(rect(*d.capInsets));
      i.loadTexture(nameOf(d.image), typeOf(d.image));
      if (d.size || d.sizePercent) i.ignoreContentAdaptWithSize(false);
      break;
    }
    case WidgetKind::Text: {
      auto& t = static_cast<Text&>(w);
      if (d.font) t.setFontName(*d.font);
      if (d.fontSize) t.setFontSize(*d.fontSize);
      if (d.textColor) t.setTextColor(color(*d.textColor));
      t.setTextHorizontalAlignment(d.hAlign);
      t.setTextVerticalAlignment(d.vAlign);
      // "area" wins over "size". For a Text, "size" means the text area, so [200, 40] without an
      // "area" gives a 200 by 40 box, and applyCommon leaves "size" alone for this kind.
      if (d.area)
        t.setTextAreaSize(size(*d.area));
      else if (d.size)
        t.setTextAreaSize(size(*d.size));
      if (d.shadow) t.enableShadow(true);
      t.setString(d.text.value_or(""));
      break;
    }
    case WidgetKind::TextField: {
      auto& f = static_cast<TextField&>(w);
      if (d.font) f.setFontName(*d.font);
      if (d.fontSize) f.setFontSize(*d.fontSize);
      if (d.textColor) f.setTextColor(color(*d.textColor));
      if (d.placeholderColor) f.setPlaceHolderColor(color(*d.placeholderColor));
      f.setTextHorizontalAlignment(d.hAlign);
      // Top, which is also the value when the file gives no vAlign, is replaced by Center; Center
      // and Bottom pass through.
      f.setTextVerticalAlignment(d.vAlign == VAlign::Top ? VAlign::Center : d.vAlign);
      if (d.placeholder) f.setPlaceHolder(*d.placeholder);
      f.setPasswordEnabled(d.password);
      // A maxLength of 0 is valid in the schema and here means that no limit is switched on.
      if (d.maxLength && *d.maxLength > 0) {
        f.setMaxLengthEnabled(true);
        f.setMaxLength(*d.maxLength);
      }
      if (d.text) f.setString(*d.text);
      break;
    }
    case WidgetKind::EditBox: {
      auto& e = static_cast<EditBox&>(w);
      // The background of an EditBox is optional, so nothing is loaded when it is absent. A
      // CheckBox, in contrast, passes empty names on.
      if (d.background) e.loadBackground(d.background->name, typeOf(*d.background));
      if (d.font) e.setFontName(*d.font);
      if (d.fontSize) e.setFontSize(*d.fontSize);
      if (d.textColor) e.setFontColor(color(*d.textColor));
      if (d.placeholderColor) e.setPlaceholderFontColor(color(*d.placeholderColor));
      if (d.placeholder) e.setPlaceHolder(*d.placeholder);
      e.setInputMode(inputMode(d.inputMode));
      // An explicit inputFlag takes precedence over "password". With neither, the box keeps the
      // flag it was created with.
      if (d.inputFlag)
        e.setInputFlag(inputFlag(*d.inputFlag));
      else if (d.password)
        e.setInputFlag(EditBox::InputFlag::PASSWORD);
      if (d.maxLength) e.setMaxLength(*d.maxLength);
      if (d.text) e.setText(*d.text);
      break;
    }
    case WidgetKind::CheckBox: {
      auto& c = static_cast<CheckBox&>(w);
      // "background" and "cross" are required by the schema; the other three may arrive as empty
      // names.
      c.loadTextureBackGround(nameOf(d.background), typeOf(d.background));
      c.loadTextureBackGroundSelected(nameOf(d.backgroundSelected), typeOf(d.backgroundSelected));
      c.loadTextureBackGroundDisabled(nameOf(d.backgroundDisabled), typeOf(d.backgroundDisabled));
      c.loadTextureFrontCross(nameOf(d.cross), typeOf(d.cross));
      c.loadTextureFrontCrossDisabled(nameOf(d.crossDisabled), typeOf(d.crossDisabled));
      c.setSelected(d.selected);
      break;
    }
    case WidgetKind::Slider: {
      auto& s = static_cast<Slider&>(w);
      s.loadBarTexture(nameOf(d.bar), typeOf(d.bar));
      s.loadProgressBarTexture(nameOf(d.progress), typeOf(d.progress));
      s.loadSlidBallTextures(nameOf(d.ball), nameOf(d.ballPressed), nameOf(d.ballDisabled),
                             typeOf(d.ball));
      // The slider takes a whole number, so the percent is rounded, with halves going up: 49.5
      // becomes 50 and 33.4 becomes 33. A LoadingBar gets the unrounded float.
      s.setPercent(static_cast<int>(std::lround(d.percent)));
      break;
    }
    case WidgetKind::LoadingBar: {
      auto& l = static_cast<LoadingBar&>(w);
      if (d.scale9) l.setScale9Enabled(true);
      if (d.capInsets) l.setCapInsets(rect(*d.capInsets));
      l.loadTexture(nameOf(d.image), typeOf(d.image));
      if (d.size || d.sizePercent) l.ignoreContentAdaptWithSize(false);
      l.setDirection(d.barDirection == BarDirection::Right ? LoadingBar::Direction::RIGHT
                                                           : LoadingBar::Direction::LEFT);
      l.setPercent(d.percent);
      break;
    }
    case WidgetKind::Layout:
    case WidgetKind::ScrollView:
    case WidgetKind::ListView:
    case WidgetKind::PageView: {
      // These four kinds share the Layout base class, so the background fields are applied once
      // through it, and the kind tests further down add what differs.
      auto& l = static_cast<Layout&>(w);
      // bgOpacity takes effect only together with a bgColor. Without one, neither value is applied
      // and the background type is left alone.
      if (d.bgColor) {
        l.setBackGroundColor(color(*d.bgColor));
        l.setBackGroundColorOpacity(d.bgOpacity);
        l.setBackGroundColorType(Layout::BackGroundColorType::SOLID);
      }
      if (d.scale9) l.setBackGroundImageScale9Enabled(true);
      if (d.capInsets) l.setBackGroundImageCapInsets(rect(*d.capInsets));
      if (d.bgImage) l.setBackGroundImage(d.bgImage->name, typeOf(*d.bgImage));
      if (d.kind == WidgetKind::Layout) {
        l.setClippingEnabled(d.clip);
        switch (d.layoutType) {
          case PanelLayoutType::Vertical:
            l.setLayoutType(Layout::Type::VERTICAL);
            break;
          case PanelLayoutType::Horizontal:
            l.setLayoutType(Layout::Type::HORIZONTAL);
            break;
          // Absolute needs no call; the panel keeps the type it was created with.
          default:
            break;
        }
      }
      // A ListView is also a ScrollView, so direction and bounce are set here for both, and the
      // list's own fields follow below.
      if (d.kind == WidgetKind::ScrollView || d.kind == WidgetKind::ListView) {
        auto& s = static_cast<ScrollView&>(w);
        s.setDirection(scrollDirection(d.direction));
        s.setBounceEnabled(d.bounce);
      }
      // Has its own branch because "direction" is not a field of a PageView, while "bounce" is.
      if (d.kind == WidgetKind::PageView) static_cast<PageView&>(w).setBounceEnabled(d.bounce);
      if (d.kind == WidgetKind::ListView) {
        auto& list = static_cast<ListView&>(w);
        list.setItemsMargin(d.itemsMargin);
        list.setGravity(listGravity(d.gravity));
      }
      break;
    }
    case WidgetKind::Widget:
      break;
  }
}

// Runs after applyKindFields. parentSize is the space the widget's percents refer to: the screen
// for the root, the holder's child space for the rest.
void applyCommon(Widget& w, const WidgetDesc& d, const Size& parentSize) {
  w.setName(d.name);
  w.setTag(d.tag);
  if (d.anchor) w.setAnchorPoint(vec(*d.anchor));
  // sizePercent wins when both sizes are given. In an 800 by 600 parent, [0.5, 0.25] gives 400 by
  // 150. It holds for a Text too, whose plain "size" was already used as the text area.
  if (d.sizePercent)
    w.setContentSize(Size{parentSize.width * d.sizePercent->x, parentSize.height * d.sizePercent->y});
  else if (d.size && d.kind != WidgetKind::Text)
    w.setContentSize(size(*d.size));
  // posPercent replaces pos. [0.5, 0.5] in an 800 by 600 parent gives (400, 300). Without it pos
  // is applied, and that is (0, 0) if the file is silent.
  if (d.posPercent)
    w.setPosition(parentSize.width * d.posPercent->x, parentSize.height * d.posPercent->y);
  else
    w.setPosition(vec(d.pos));
  w.setLocalZOrder(d.z);
  w.setVisible(d.visible);
  // Touch has a different default per kind, so it is left untouched unless the file sets it.
  if (d.touch) w.setTouchEnabled(*d.touch);
  w.setSwallowTouches(d.swallow);
  w.setEnabled(d.enabled);
  // Comes after setEnabled, so a "bright" of false has the last word on the look. True makes no
  // call.
  if (!d.bright) w.setBright(false);
  w.setScale(d.scale.x, d.scale.y);
  w.setRotation(d.rotation);
  w.setOpacity(d.opacity);
  if (d.color) w.setColor(color(*d.color));
  w.setFlippedX(d.flipX);
  w.setFlippedY(d.flipY);
}

}  // namespace

// Builds one widget with everything below it. The order matters: the size must be final before it
// is read as the children's space, and the children must be attached before the closing scroll and
// layout steps.
WidgetPtr LayoutLoader::buildWidget(const WidgetDesc& d, const Size& parentSize) {
  WidgetPtr w = makeWidget(d.kind);
  applyKindFields(*w, d);
  applyCommon(*w, d, parentSize);

  // Children measure their percents against what holds them: a scroll view's content,
  // otherwise the widget itself.
  Size childSpace = w->getContentSize();
  if (d.kind == WidgetKind::ScrollView) {
    auto& sv = static_cast<ScrollView&>(*w);
    // Set before the children are built, because they measure against it. With a view 300 high and
    // an inner height of 900, a child at a posPercent y of 0.5 belongs at 450, not 150.
    if (d.innerSize) sv.setInnerContainerSize(size(*d.innerSize));
    // Read back from the view and not from the description, so it also works when the file gives
    // no innerSize.
    childSpace = sv.getInnerContainerSize();
  }
  for (const auto& childDesc : d.children) {
    // The child comes back complete with its own children before it is attached. Children are
    // added in file order.
    WidgetPtr child = buildWidget(childDesc, childSpace);
    // Lists and pages take children through their own calls, without a z argument; for them the z
    // of the child is the one applyCommon set.
    switch (d.kind) {
      case WidgetKind::ListView:
        static_cast<ListView&>(*w).pushBackCustomItem(child);
        break;
      case WidgetKind::PageView:
        static_cast<PageView&>(*w).addPage(child);
        break;
      case WidgetKind::ScrollView:
        static_cast<ScrollView&>(*w).addChild(child, childDesc.z);
        break;
      default:
        w->addChild(child, childDesc.z);
        break;
    }
  }
  // Done last, when the content is in place, so that the view opens at its top.
  if (d.kind == WidgetKind::ScrollView) static_cast<ScrollView&>(*w).jumpToTop();
  // Arranges the children, so it has to wait until all of them are attached. It runs for the plain
  // Layout kind only, the one that can carry a layoutType.
  if (d.kind == WidgetKind::Layout) static_cast<Layout&>(*w).doLayout();
  return w;
}

// The screen acts as the root's parent, so a root with a sizePercent of [1, 1] fills it.
WidgetPtr LayoutLoader::build(const LayoutDesc& layout, const Size& screenSize) {
  return buildWidget(layout.root, screenSize);
}

// Uses the Director's visible size at the moment of the call. The tree is measured once, while it
// is built.
LayoutLoad LayoutLoader::load(std::string_view layoutPath) {
  return load(layoutPath, Director::getInstance().getVisibleSize());
}

LayoutLoad LayoutLoader::load(std::string_view layoutPath, const Size& screenSize) {
  LayoutLoad result;
  auto read = readLayout(layoutPath);
  // On failure the reason is handed on and root keeps its initial value, so callers have to look
  // at the result before using the tree.
  if (!read) {
    result.reason = std::move(read.reason);
    return result;
  }
  result.root = build(*read.layout, screenSize);
  return result;
}

// A null root or an empty path gives null without starting a search, so a failed earlier lookup
// can be passed straight in.
Node* findNodeByName(Node* root, const std::string& namePath) {
  if (!root || namePath.empty()) return nullptr;
  return findDescendantByName(*root, namePath);
}

// Tells two failures apart by found: null means that nothing has that name, anything else that the
// node exists but is not of the wanted kind. It only logs and changes nothing.
void logWidgetLookupFailure(const Node* root, const std::string& namePath, const Node* found,
                            WidgetKind wanted) {
  const std::string rootName = root ? root->getName() : std::string("(none)");
  if (!found) {
    uiLog(fmt::format("no widget \"{}\" ({}) under \"{}\"", namePath, widgetKindName(wanted),
                      rootName));
    return;
  }
  uiLog(fmt::format("widget \"{}\" under \"{}\" is a {}, not a {}", namePath, rootName,
                    found->getTypeName(), widgetKindName(wanted)));
}

}  // namespace engine::ui
