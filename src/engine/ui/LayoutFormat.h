#pragma once
// The project's own layout files: what a designer-made screen holds, as JSON under res/.
//
// A layout is named by its path without extension ("hall/hallLogin") and lives at
// res/<path>.json. The file is one object:
//
//   {
//     "layout": 1,                      marker and format version; files without it are not layouts
//     "root": { ...widget... }          the root widget (usually a full-screen "Layout")
//   }
//
// A widget is an object with a required "kind" and "name" and, depending on the kind, the
// fields of the table in LayoutSchema.cpp (documented for people in res/README.md). Common to
// every kind:
//
//   "kind"        one of Widget, Layout (alias Panel), Button, ImageView, Text, TextField,
//                 EditBox, CheckBox, Slider, LoadingBar, ScrollView, ListView, PageView
//   "name"        the name windows look the widget up by; need not be unique (lookups take the
//                 first in depth-first order, and a "parent/child" path narrows it down)
//   "pos"         [x, y] in the parent's space, y up, default [0, 0]
//   "posPercent"  [px, py] as fractions of the parent's size, replacing "pos"
//   "size"        [w, h]; image widgets default to their image's size
//   "sizePercent" [pw, ph] as fractions of the parent's size (the root: of the screen)
//   "anchor"      [ax, ay]; default [0, 0] for Layout, ScrollView, ListView, PageView and
//                 Widget, [0.5, 0.5] for every other kind (as the designer tool does)
//   "z"           local z-order, default 0;  "tag" integer tag, default -1
//   "visible", "touch", "swallow", "enabled", "bright"   booleans (touch defaults per kind)
//   "scale" number or [sx, sy]; "rotation" degrees clockwise; "opacity" 0..255;
//   "color" [r, g, b] node tint; "flipX", "flipY" booleans
//   "children"    array of widgets, drawn in order (later on top at equal z)
//   "note"        free text for the designer, ignored
//
// Images are strings: "#name" names a sprite frame from a loaded atlas, anything else a file
// path looked up through the resource search paths ("hall/Common/blank.png").
//
// Parsing checks every field against the schema, so a layout with an unknown field, a field of
// the wrong type or a missing required field is refused as a whole with a precise reason.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// Widget kinds, in the order of their class hierarchy where one derives from another:
// ListView and PageView are scroll views are layouts (panels), and every kind is a Widget.
enum class WidgetKind : std::uint8_t {
  Widget,
  Layout,
  ScrollView,
  ListView,
  PageView,
  Button,
  ImageView,
  Text,
  TextField,
  EditBox,
  CheckBox,
  Slider,
  LoadingBar,
};
inline constexpr int kWidgetKindCount = 13;

// The name written in layout files and shown by the driver's dump ("Button").
std::string_view widgetKindName(WidgetKind kind);
// Accepts the names above and the alias "Panel" for Layout.
std::optional<WidgetKind> widgetKindFromName(std::string_view name);
// True when a widget of kind `actual` may be used where `expected` is asked for, following the
// class hierarchy: every kind is a Widget, ScrollView/ListView/PageView are Layouts, a ListView
// is a ScrollView.
bool widgetKindIsA(WidgetKind actual, WidgetKind expected);

struct DescVec2 {
  float x = 0;
  float y = 0;
  bool operator==(const DescVec2&) const = default;
};

struct DescColor {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  bool operator==(const DescColor&) const = default;
};

struct DescRect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
  bool operator==(const DescRect&) const = default;
};

// An image named in a layout: a file path, or a sprite frame when written "#name".
struct DescImage {
  std::string name;  // without the '#'
  bool isFrame = false;
  bool operator==(const DescImage&) const = default;
};
DescImage parseImageRef(std::string_view text);

enum class HAlign : std::uint8_t { Left, Center, Right };
enum class VAlign : std::uint8_t { Top, Center, Bottom };
enum class PanelLayoutType : std::uint8_t { Absolute, Vertical, Horizontal };
enum class ScrollDirection : std::uint8_t { None, Vertical, Horizontal, Both };
enum class BarDirection : std::uint8_t { Left, Right };
// ListView gravity: where items sit across the list's direction.
enum class ListGravity : std::uint8_t { Left, Right, CenterHorizontal, Top, Bottom, CenterVertical };
enum class EditInputMode : std::uint8_t { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
enum class EditInputFlag : std::uint8_t { InitialCapsAllCharacters, Password, Sensitive, InitialCapsWord, InitialCapsSentence };

// One widget of a layout file, with every field it may carry. Fields a kind does not take stay
// at their defaults; the schema makes sure a file never sets them.
struct WidgetDesc {
  WidgetKind kind = WidgetKind::Widget;
  std::string name;

  // Geometry and node state.
  DescVec2 pos;
  std::optional<DescVec2> posPercent;
  std::optional<DescVec2> size;
  std::optional<DescVec2> sizePercent;
  std::optional<DescVec2> anchor;
  int z = 0;
  int tag = -1;
  bool visible = true;
  std::optional<bool> touch;
  bool swallow = true;
  bool enabled = true;
  bool bright = true;
  DescVec2 scale{1, 1};
  float rotation = 0;
  std::uint8_t opacity = 255;
  std::optional<DescColor> color;
  bool flipX = false;
  bool flipY = false;

  // Images (meaning per kind: Button normal/pressed/disabled faces, ImageView and LoadingBar
  // "image", CheckBox background/cross, Slider bar/progress/ball, Layout bgImage, EditBox
  // background).
  std::optional<DescImage> image;
  std::optional<DescImage> normal;
  std::optional<DescImage> pressed;
  std::optional<DescImage> disabled;
  std::optional<DescImage> background;
  std::optional<DescImage> backgroundSelected;
  std::optional<DescImage> backgroundDisabled;
  std::optional<DescImage> cross;
  std::optional<DescImage> crossDisabled;
  std::optional<DescImage> bar;
  std::optional<DescImage> progress;
  std::optional<DescImage> ball;
  std::optional<DescImage> ballPressed;
  std::optional<DescImage> ballDisabled;
  std::optional<DescImage> bgImage;
  bool scale9 = false;
  std::optional<DescRect> capInsets;

  // Texts.
  std::optional<std::string> text;
  std::optional<std::string> placeholder;
  std::optional<std::string> font;
  std::optional<float> fontSize;
  std::optional<DescColor> textColor;
  std::optional<DescColor> placeholderColor;
  std::optional<DescVec2> area;
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  bool shadow = false;
  bool password = false;
  std::optional<int> maxLength;
  EditInputMode inputMode = EditInputMode::Any;
  std::optional<EditInputFlag> inputFlag;

  // Button.
  std::optional<std::string> title;
  std::optional<DescColor> titleColor;
  std::optional<float> titleSize;
  std::optional<std::string> titleFont;
  bool zoomOnPress = false;
  float zoomScale = 0.1f;

  // CheckBox, Slider, LoadingBar.
  bool selected = false;
  float percent = 0;
  BarDirection barDirection = BarDirection::Left;

  // Layout and its scrolling kinds.
  std::optional<DescColor> bgColor;
  std::uint8_t bgOpacity = 255;
  bool clip = false;
  PanelLayoutType layoutType = PanelLayoutType::Absolute;
  ScrollDirection direction = ScrollDirection::Vertical;
  std::optional<DescVec2> innerSize;
  bool bounce = false;
  float itemsMargin = 0;
  ListGravity gravity = ListGravity::CenterHorizontal;

  std::vector<WidgetDesc> children;
};

struct LayoutDesc {
  int version = 1;
  WidgetDesc root;
};

// The outcome of parsing one layout file: the description when the file is sound, else every
// problem found (each naming the source, the widget's path and the field).
struct LayoutParse {
  std::optional<LayoutDesc> layout;
  std::vector<std::string> errors;
  explicit operator bool() const { return layout.has_value(); }
};

// Parses and checks a layout file's text. `source` names the file in the error lines.
LayoutParse parseLayout(std::string_view text, std::string_view source);

// True when the text is a JSON object carrying the layout marker ("layout" at the top level);
// the schema test uses it to tell layouts from the other JSON resources under res/.
bool hasLayoutMarker(std::string_view text);
// True when the text looks like a layout (a top-level "root" object with a "kind") whether or
// not it carries the marker; a file that looks like one without the marker is a mistake.
bool looksLikeLayout(std::string_view text);

// Depth-first, pre-order search of a description tree by name; "a/b" finds a `b` under an `a`.
const WidgetDesc* findDesc(const WidgetDesc& root, std::string_view namePath);

}  // namespace engine::ui
