// Parsing of layout files against the schema. The schema is one table of fields: each says its
// JSON type, the kinds that may carry it and the kinds that must, and how it is stored in the
// description. Checking and storing walk the same table, so the two can never disagree.
#include "engine/ui/LayoutFormat.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <span>

namespace engine::ui {

using nlohmann::json;

namespace {

// The position of each name is the numeric value of its WidgetKind: widgetKindName indexes this
// array with the enum and widgetKindFromName casts the index back. A new kind needs its name at
// the matching place, or names and kinds drift apart.
constexpr std::array<std::string_view, kWidgetKindCount> kKindNames = {
    "Widget",   "Layout",    "ScrollView", "ListView", "PageView", "Button",    "ImageView",
    "Text",     "TextField", "EditBox",    "CheckBox", "Slider",   "LoadingBar",
};

using KindMask = std::uint32_t;
// A set of kinds holds one bit per kind, so membership is a single AND. Button has the value 5, so
// its bit is 1 << 5 = 32.
constexpr KindMask bit(WidgetKind k) { return KindMask{1} << static_cast<unsigned>(k); }
// With 13 kinds this is (1 << 13) - 1 = 8191. The shift must stay below the 32 bits of KindMask,
// which leaves room for 31 kinds.
constexpr KindMask kAll = (KindMask{1} << kWidgetKindCount) - 1;
constexpr KindMask kScrolls = bit(WidgetKind::ScrollView) | bit(WidgetKind::ListView);
// These are bits 1 to 4, 30 in all. The mask serves the schema and also widgetKindIsA, so changing
// it alters both which fields are accepted and which kinds count as a Layout.
constexpr KindMask kLayouts = bit(WidgetKind::Layout) | kScrolls | bit(WidgetKind::PageView);
constexpr KindMask kTextInputs = bit(WidgetKind::TextField) | bit(WidgetKind::EditBox);
constexpr KindMask kTexts = bit(WidgetKind::Text) | kTextInputs;
constexpr KindMask kNinePatch = bit(WidgetKind::Button) | bit(WidgetKind::ImageView) |
                                bit(WidgetKind::LoadingBar) | kLayouts;
// Kinds whose size cannot come from an image or a text, so the file must give one.
constexpr KindMask kNeedSize = kLayouts | kTextInputs;

// Selects the check typeProblem runs. Some types are stored alike and differ in range: Number,
// Positive and Percent all end up as float, Int and NonNegativeInt as int.
enum class FieldType : std::uint8_t {
  Int, Number, Bool, String, Vec2, Scale, Color, Byte, Percent, Image, Rect, Enum, Children,
  Positive, NonNegativeInt,
};

// One row of the schema. Keep required a subset of allowed: a kind that requires a field it may
// not carry would be refused with the field and without it.
struct FieldSpec {
  std::string_view name;
  FieldType type;
  KindMask allowed;
  KindMask required;
  // The span does not own its strings, so the choice arrays have to outlive the table; they sit at
  // namespace scope for that.
  std::span<const std::string_view> choices;  // FieldType::Enum only
  // Runs after typeProblem has accepted the value, so it converts without checking. It is null for
  // the fields the walker handles itself, and being a plain function pointer it takes only lambdas
  // without captures.
  void (*store)(const json& value, WidgetDesc& desc);
};

// Relies on isNumberArray(v, 2) having passed. Indexing a const JSON array past its end is
// undefined, so a one-element array must not get this far.
DescVec2 vec2Of(const json& v) { return {v[0].get<float>(), v[1].get<float>()}; }
// The conversion to uint8_t does not check the range: 300 would become 44. typeProblem refuses
// such a component first.
DescColor colorOf(const json& v) {
  return {v[0].get<std::uint8_t>(), v[1].get<std::uint8_t>(), v[2].get<std::uint8_t>()};
}
DescImage imageOf(const json& v) { return parseImageRef(v.get<std::string>()); }

// Callers cast the returned index straight to an enum, so each list must follow the order of its
// enumerators. For example, "email" is at index 1 of kInputModes and EditInputMode::EmailAddress
// has the value 1.
template <std::size_t N>
int choiceIndex(const std::array<std::string_view, N>& choices, const json& v) {
  const auto s = v.get<std::string>();
  for (std::size_t i = 0; i < N; ++i)
    if (choices[i] == s) return static_cast<int>(i);
  return 0;  // unreachable after checking
}

// In this list and the ones below, position is the link to the enum in the header. Reordering
// either side changes what existing files mean, and the compiler does not notice.
constexpr std::array<std::string_view, 3> kHAligns = {"left", "center", "right"};
constexpr std::array<std::string_view, 3> kVAligns = {"top", "center", "bottom"};
constexpr std::array<std::string_view, 3> kLayoutTypes = {"absolute", "vertical", "horizontal"};
constexpr std::array<std::string_view, 4> kDirections = {"none", "vertical", "horizontal", "both"};
constexpr std::array<std::string_view, 2> kBarDirections = {"left", "right"};
constexpr std::array<std::string_view, 6> kGravities = {"left", "right", "centerHorizontal",
                                                        "top",  "bottom", "centerVertical"};
// Some words here differ from their enumerators, so match them by position: "phone" at 3 stands
// for PhoneNumber.
constexpr std::array<std::string_view, 7> kInputModes = {"any", "email", "numeric", "phone",
                                                         "url", "decimal", "singleLine"};
// Matched by position as well: "allCaps" at 0 is InitialCapsAllCharacters and "initialSentence" at
// 4 is InitialCapsSentence.
constexpr std::array<std::string_view, 5> kInputFlags = {"allCaps", "password", "sensitive",
                                                         "initialWord", "initialSentence"};

// Braces do not shield commas from the preprocessor, so an expression with a braced list such as
// DescRect{a, b, c, d} must be wrapped in parentheses, or the macro sees several arguments.
#define MJ_STORE(expr) [](const json& v, WidgetDesc& d) { expr; }

// The whole schema. "kind", "name" and "children" are handled by the walker but listed so that
// the documentation and the unknown-field check see them.
const std::array kFields = {
    FieldSpec{"kind", FieldType::String, kAll, kAll, {}, nullptr},
    FieldSpec{"name", FieldType::String, kAll, kAll, {}, nullptr},
    FieldSpec{"children", FieldType::Children, kAll, 0, {}, nullptr},
    FieldSpec{"note", FieldType::String, kAll, 0, {}, MJ_STORE((void)v; (void)d)},
    FieldSpec{"pos", FieldType::Vec2, kAll, 0, {}, MJ_STORE(d.pos = vec2Of(v))},
    FieldSpec{"posPercent", FieldType::Vec2, kAll, 0, {}, MJ_STORE(d.posPercent = vec2Of(v))},
    FieldSpec{"size", FieldType::Vec2, kAll, 0, {}, MJ_STORE(d.size = vec2Of(v))},
    FieldSpec{"sizePercent", FieldType::Vec2, kAll, 0, {}, MJ_STORE(d.sizePercent = vec2Of(v))},
    FieldSpec{"anchor", FieldType::Vec2, kAll, 0, {}, MJ_STORE(d.anchor = vec2Of(v))},
    FieldSpec{"z", FieldType::Int, kAll, 0, {}, MJ_STORE(d.z = v.get<int>())},
    FieldSpec{"tag", FieldType::Int, kAll, 0, {}, MJ_STORE(d.tag = v.get<int>())},
    FieldSpec{"visible", FieldType::Bool, kAll, 0, {}, MJ_STORE(d.visible = v.get<bool>())},
    FieldSpec{"touch", FieldType::Bool, kAll, 0, {}, MJ_STORE(d.touch = v.get<bool>())},
    FieldSpec{"swallow", FieldType::Bool, kAll, 0, {}, MJ_STORE(d.swallow = v.get<bool>())},
    FieldSpec{"enabled", FieldType::Bool, kAll, 0, {}, MJ_STORE(d.enabled = v.get<bool>())},
    FieldSpec{"bright", FieldType::Bool, kAll, 0, {}, MJ_STORE(d.bright = v.get<bool>())},
    FieldSpec{"scale", FieldType::Scale, kAll, 0, {},
              MJ_STORE(d.scale = (v.is_array() ? vec2Of(v)
                                               : DescVec2{v.get<float>(), v.get<float>()}))},
    FieldSpec{"rotation", FieldType::Number, kAll, 0, {}, MJ_STORE(d.rotation = v.get<float>())},
    FieldSpec{"opacity", FieldType::Byte, kAll, 0, {},
              MJ_STORE(d.opacity = v.get<std::uint8_t>())},
    FieldSpec{"color", FieldType::Color, kAll, 0, {}, MJ_STORE(d.color = colorOf(v))},
    FieldSpec{"flipX", FieldType::Bool, kAll, 0, {}, MJ_STORE(d.flipX = v.get<bool>())},
    FieldSpec{"flipY", FieldType::Bool, kAll, 0, {}, MJ_STORE(d.flipY = v.get<bool>())},

    // Images.
    FieldSpec{"image", FieldType::Image,
              bit(WidgetKind::ImageView) | bit(WidgetKind::LoadingBar),
              bit(WidgetKind::ImageView) | bit(WidgetKind::LoadingBar), {},
              MJ_STORE(d.image = imageOf(v))},
    FieldSpec{"normal", FieldType::Image, bit(WidgetKind::Button), bit(WidgetKind::Button), {},
              MJ_STORE(d.normal = imageOf(v))},
    FieldSpec{"pressed", FieldType::Image, bit(WidgetKind::Button), 0, {},
              MJ_STORE(d.pressed = imageOf(v))},
    FieldSpec{"disabled", FieldType::Image, bit(WidgetKind::Button), 0, {},
              MJ_STORE(d.disabled = imageOf(v))},
    FieldSpec{"background", FieldType::Image, bit(WidgetKind::CheckBox) | bit(WidgetKind::EditBox),
              bit(WidgetKind::CheckBox), {}, MJ_STORE(d.background = imageOf(v))},
    FieldSpec{"backgroundSelected", FieldType::Image, bit(WidgetKind::CheckBox), 0, {},
              MJ_STORE(d.backgroundSelected = imageOf(v))},
    FieldSpec{"backgroundDisabled", FieldType::Image, bit(WidgetKind::CheckBox), 0, {},
              MJ_STORE(d.backgroundDisabled = imageOf(v))},
    FieldSpec{"cross", FieldType::Image, bit(WidgetKind::CheckBox), bit(WidgetKind::CheckBox), {},
              MJ_STORE(d.cross = imageOf(v))},
    FieldSpec{"crossDisabled", FieldType::Image, bit(WidgetKind::CheckBox), 0, {},
              MJ_STORE(d.crossDisabled = imageOf(v))},
    FieldSpec{"bar", FieldType::Image, bit(WidgetKind::Slider), bit(WidgetKind::Slider), {},
              MJ_STORE(d.bar = imageOf(v))},
    FieldSpec{"progress", FieldType::Image, bit(WidgetKind::Slider), 0, {},
              MJ_STORE(d.progress = imageOf(v))},
    FieldSpec{"ball", FieldType::Image, bit(WidgetKind::Slider), bit(WidgetKind::Slider), {},
              MJ_STORE(d.ball = imageOf(v))},
    FieldSpec{"ballPressed", FieldType::Image, bit(WidgetKind::Slider), 0, {},
              MJ_STORE(d.ballPressed = imageOf(v))},
    FieldSpec{"ballDisabled", FieldType::Image, bit(WidgetKind::Slider), 0, {},
              MJ_STORE(d.ballDisabled = imageOf(v))},
    FieldSpec{"bgImage", FieldType::Image, kLayouts, 0, {}, MJ_STORE(d.bgImage = imageOf(v))},
    FieldSpec{"scale9", FieldType::Bool, kNinePatch, 0, {}, MJ_STORE(d.scale9 = v.get<bool>())},
    FieldSpec{"capInsets", FieldType::Rect, kNinePatch, 0, {},
              MJ_STORE(d.capInsets = (DescRect{v[0].get<float>(), v[1].get<float>(),
                                               v[2].get<float>(), v[3].get<float>()}))},

    // Texts.
    FieldSpec{"text", FieldType::String, kTexts, bit(WidgetKind::Text), {},
              MJ_STORE(d.text = v.get<std::string>())},
    FieldSpec{"placeholder", FieldType::String, kTextInputs, 0, {},
              MJ_STORE(d.placeholder = v.get<std::string>())},
    FieldSpec{"font", FieldType::String, kTexts, 0, {}, MJ_STORE(d.font = v.get<std::string>())},
    FieldSpec{"fontSize", FieldType::Positive, kTexts, 0, {},
              MJ_STORE(d.fontSize = v.get<float>())},
    FieldSpec{"textColor", FieldType::Color, kTexts, 0, {}, MJ_STORE(d.textColor = colorOf(v))},
    FieldSpec{"placeholderColor", FieldType::Color, kTextInputs, 0, {},
              MJ_STORE(d.placeholderColor = colorOf(v))},
    FieldSpec{"area", FieldType::Vec2, bit(WidgetKind::Text), 0, {},
              MJ_STORE(d.area = vec2Of(v))},
    FieldSpec{"hAlign", FieldType::Enum, kTexts, 0, kHAligns,
              MJ_STORE(d.hAlign = static_cast<HAlign>(choiceIndex(kHAligns, v)))},
    FieldSpec{"vAlign", FieldType::Enum, kTexts, 0, kVAligns,
              MJ_STORE(d.vAlign = static_cast<VAlign>(choiceIndex(kVAligns, v)))},
    FieldSpec{"shadow", FieldType::Bool, bit(WidgetKind::Text), 0, {},
              MJ_STORE(d.shadow = v.get<bool>())},
    FieldSpec{"password", FieldType::Bool, kTextInputs, 0, {},
              MJ_STORE(d.password = v.get<bool>())},
    FieldSpec{"maxLength", FieldType::NonNegativeInt, kTextInputs, 0, {},
              MJ_STORE(d.maxLength = v.get<int>())},
    FieldSpec{"inputMode", FieldType::Enum, bit(WidgetKind::EditBox), 0, kInputModes,
              MJ_STORE(d.inputMode = static_cast<EditInputMode>(choiceIndex(kInputModes, v)))},
    FieldSpec{"inputFlag", FieldType::Enum, bit(WidgetKind::EditBox), 0, kInputFlags,
              MJ_STORE(d.inputFlag = static_cast<EditInputFlag>(choiceIndex(kInputFlags, v)))},

    // Button.
    FieldSpec{"title", FieldType::String, bit(WidgetKind::Button), 0, {},
              MJ_STORE(d.title = v.get<std::string>())},
    FieldSpec{"titleColor", FieldType::Color, bit(WidgetKind::Button), 0, {},
              MJ_STORE(d.titleColor = colorOf(v))},
    FieldSpec{"titleSize", FieldType::Positive, bit(WidgetKind::Button), 0, {},
              MJ_STORE(d.titleSize = v.get<float>())},
    FieldSpec{"titleFont", FieldType::String, bit(WidgetKind::Button), 0, {},
              MJ_STORE(d.titleFont = v.get<std::string>())},
    FieldSpec{"zoomOnPress", FieldType::Bool, bit(WidgetKind::Button), 0, {},
              MJ_STORE(d.zoomOnPress = v.get<bool>())},
    FieldSpec{"zoomScale", FieldType::Number, bit(WidgetKind::Button), 0, {},
              MJ_STORE(d.zoomScale = v.get<float>())},

    // CheckBox, Slider, LoadingBar.
    FieldSpec{"selected", FieldType::Bool, bit(WidgetKind::CheckBox), 0, {},
              MJ_STORE(d.selected = v.get<bool>())},
    FieldSpec{"percent", FieldType::Percent, bit(WidgetKind::Slider) | bit(WidgetKind::LoadingBar),
              0, {}, MJ_STORE(d.percent = v.get<float>())},
    FieldSpec{"barDirection", FieldType::Enum, bit(WidgetKind::LoadingBar), 0, kBarDirections,
              MJ_STORE(d.barDirection = static_cast<BarDirection>(choiceIndex(kBarDirections, v)))},

    // Layout and the scrolling kinds.
    FieldSpec{"bgColor", FieldType::Color, kLayouts, 0, {}, MJ_STORE(d.bgColor = colorOf(v))},
    FieldSpec{"bgOpacity", FieldType::Byte, kLayouts, 0, {},
              MJ_STORE(d.bgOpacity = v.get<std::uint8_t>())},
    FieldSpec{"clip", FieldType::Bool, kLayouts, 0, {}, MJ_STORE(d.clip = v.get<bool>())},
    FieldSpec{"layoutType", FieldType::Enum, bit(WidgetKind::Layout), 0, kLayoutTypes,
              MJ_STORE(d.layoutType = static_cast<PanelLayoutType>(choiceIndex(kLayoutTypes, v)))},
    FieldSpec{"direction", FieldType::Enum, kScrolls, 0, kDirections,
              MJ_STORE(d.direction = static_cast<ScrollDirection>(choiceIndex(kDirections, v)))},
    FieldSpec{"innerSize", FieldType::Vec2, bit(WidgetKind::ScrollView), 0, {},
              MJ_STORE(d.innerSize = vec2Of(v))},
    FieldSpec{"bounce", FieldType::Bool, kScrolls | bit(WidgetKind::PageView), 0, {},
              MJ_STORE(d.bounce = v.get<bool>())},
    FieldSpec{"itemsMargin", FieldType::Number, bit(WidgetKind::ListView), 0, {},
              MJ_STORE(d.itemsMargin = v.get<float>())},
    FieldSpec{"gravity", FieldType::Enum, bit(WidgetKind::ListView), 0, kGravities,
              MJ_STORE(d.gravity = static_cast<ListGravity>(choiceIndex(kGravities, v)))},
};

#undef MJ_STORE

// Returns a pointer into the static table, so it stays valid for the whole run. Null means that no
// kind has a field of this name; whether the kind at hand may carry it is left to the caller.
const FieldSpec* findField(std::string_view name) {
  for (const auto& f : kFields)
    if (f.name == name) return &f;
  return nullptr;
}

// Integers pass as well as decimals, so both 2 and 2.5 are numbers to the schema.
bool isNumber(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }
// The length must match exactly: with n = 2, [1, 2, 3] is refused just like [1].
bool isNumberArray(const json& v, std::size_t n) {
  if (!v.is_array() || v.size() != n) return false;
  for (const auto& e : v)
    if (!isNumber(e)) return false;
  return true;
}
bool isByte(const json& v) {
  return v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= 255;
}
bool fitsInt(const json& v) {
  return v.is_number_integer() && v.get<std::int64_t>() >= INT32_MIN &&
         v.get<std::int64_t>() <= INT32_MAX;
}

// Returns "" when the value fits the field's type, else what was expected.
std::string typeProblem(const FieldSpec& f, const json& v) {
  // Each text is written to finish the sentence "field ... must be ..." that the walker builds. A
  // new FieldType needs a case here, since a type without one falls through to the final "" and
  // every value would be accepted.
  switch (f.type) {
    case FieldType::Int:
      return fitsInt(v) ? "" : "an integer";
    case FieldType::NonNegativeInt:
      return fitsInt(v) && v.get<std::int64_t>() >= 0 ? "" : "an integer of 0 or more";
    case FieldType::Number:
      return isNumber(v) ? "" : "a number";
    case FieldType::Positive:
      return isNumber(v) && v.get<double>() > 0 ? "" : "a number above 0";
    case FieldType::Percent:
      // Both ends are included, so 0 and 100 are valid.
      return isNumber(v) && v.get<double>() >= 0 && v.get<double>() <= 100
                 ? ""
                 : "a number from 0 to 100";
    case FieldType::Bool:
      return v.is_boolean() ? "" : "true or false";
    case FieldType::String:
      return v.is_string() ? "" : "a string";
    case FieldType::Image:
      // The reference is parsed here to catch an empty name, so both "" and "#" are refused.
      return v.is_string() && !parseImageRef(v.get<std::string>()).name.empty()
                 ? ""
                 : "an image: a file path or \"#frame\"";
    case FieldType::Vec2:
      return isNumberArray(v, 2) ? "" : "an array of two numbers";
    case FieldType::Scale:
      // A single number means the same factor on both axes; the store function of "scale" makes
      // the same distinction by testing is_array.
      return isNumber(v) || isNumberArray(v, 2) ? "" : "a number or an array of two numbers";
    case FieldType::Rect:
      return isNumberArray(v, 4) ? "" : "an array of four numbers [x, y, w, h]";
    case FieldType::Byte:
      return isByte(v) ? "" : "an integer from 0 to 255";
    case FieldType::Color:
      return v.is_array() && v.size() == 3 && isByte(v[0]) && isByte(v[1]) && isByte(v[2])
                 ? ""
                 : "a colour [r, g, b], each 0 to 255";
    case FieldType::Enum: {
      // A value that is not a string skips the comparison and gets the list of choices as its
      // message, just as an unknown word does.
      if (v.is_string())
        for (auto c : f.choices)
          if (c == v.get<std::string>()) return "";
      std::string all;
      // The separator depends on whether anything has been added yet. For kBarDirections the text
      // grows from "left" to "left", "right", each word in its own quotes.
      for (auto c : f.choices) all += fmt::format("{}\"{}\"", all.empty() ? "" : ", ", c);
      return "one of " + all;
    }
    case FieldType::Children:
      return v.is_array() ? "" : "an array of widgets";
  }
  return "";
}

// Bounds the recursion of Parser::widget. The root has depth 0, so depth 64 is still accepted and
// 65 is refused.
constexpr int kMaxDepth = 64;

// Walks the widget tree once, checking and storing together, and gathers problems instead of
// stopping at the first. The source name is copied into a string, so it does not depend on the
// caller's view.
class Parser {
 public:
  explicit Parser(std::string_view source) : m_source(source) {}

  // Fills out as far as the node allows and reports the rest through error. It returns early where
  // nothing further can be judged: no object, too deep, or no usable kind. After an error out may
  // be half filled, so parseLayout hands over the tree only when the error list is empty.
  void widget(const json& node, const std::string& parentPath, int index, int depth,
              WidgetDesc& out) {
    // The position among its siblings stands in for a missing, empty or non-string name. An
    // unnamed third child of "panel" is reported as "panel/#2".
    std::string label = fmt::format("#{}", index);
    if (node.is_object()) {
      auto it = node.find("name");
      if (it != node.end() && it->is_string() && !it->get<std::string>().empty())
        label = it->get<std::string>();
    }
    const std::string path = parentPath.empty() ? label : parentPath + "/" + label;
    if (!node.is_object()) {
      error(path, "a widget must be a JSON object");
      return;
    }
    // Checked before the children are visited, so a subtree that is too deep yields one error and
    // is not descended into.
    if (depth > kMaxDepth) {
      error(path, fmt::format("widgets are nested deeper than {}", kMaxDepth));
      return;
    }

    // The kind has to be known before any other field, because the masks are tested against it. It
    // is looked up by key, so its place in the file does not matter.
    auto kindIt = node.find("kind");
    if (kindIt == node.end()) {
      error(path, "missing required field \"kind\"");
      return;
    }
    std::optional<WidgetKind> kind;
    if (kindIt->is_string()) kind = widgetKindFromName(kindIt->get<std::string>());
    if (!kind) {
      // dump writes the value back as JSON, so a kind that is not a string, such as 5 or null, can
      // be shown too.
      error(path, fmt::format("unknown kind {}", kindIt->dump()));
      return;
    }
    out.kind = *kind;
    const KindMask me = bit(*kind);
    // Uses the official name of the kind, so a widget written with the alias "Panel" is reported
    // as a Layout.
    const std::string where = fmt::format("{} ({})", path, widgetKindName(*kind));

    auto nameIt = node.find("name");
    if (nameIt == node.end()) {
      error(where, "missing required field \"name\"");
    } else if (!nameIt->is_string() || nameIt->get<std::string>().empty()) {
      error(where, "field \"name\" must be a non-empty string");
    } else {
      out.name = nameIt->get<std::string>();
    }

    for (const auto& [key, value] : node.items()) {
      const FieldSpec* f = findField(key);
      // A name missing from the table and a field of another kind are refused alike. "bar" on a
      // Button gives 2048 & 32 = 0, as "bar" belongs to Slider, bit 11.
      if (!f || !(f->allowed & me)) {
        error(where, fmt::format("unknown field \"{}\" for a {}", key, widgetKindName(*kind)));
        continue;
      }
      if (key == "kind" || key == "name") continue;
      // A value of the wrong type is reported and not stored, so store functions see checked
      // values only and the remaining fields are still examined.
      if (auto problem = typeProblem(*f, value); !problem.empty()) {
        error(where, fmt::format("field \"{}\" must be {}, not {}", key, problem, value.dump()));
        continue;
      }
      // "children" has no store function: its type has just been checked, and the array itself is
      // walked after the loop.
      if (f->store) f->store(value, out);
    }
    // Goes through the table, not the file, to find what is absent. A Slider without "ball" is
    // caught here. A field that is present with a wrong type counts as present.
    for (const auto& f : kFields)
      if ((f.required & me) && !node.contains(f.name))
        error(where, fmt::format("missing required field \"{}\"", f.name));
    // Either of two fields will do, which a required mask on one row cannot express, so the rule
    // stands outside the table.
    if ((kNeedSize & me) && !node.contains("size") && !node.contains("sizePercent"))
      error(where, "missing required field \"size\" (or \"sizePercent\")");

    // The array test is repeated because a "children" of the wrong type was reported in the loop
    // above without ending the call.
    if (auto it = node.find("children"); it != node.end() && it->is_array()) {
      // All slots are made before the recursion, so the reference handed to each child stays
      // valid: a child resizes its own list, not this one. A refused child keeps its slot, which
      // does not matter since the whole layout is then dropped.
      out.children.resize(it->size());
      for (std::size_t i = 0; i < it->size(); ++i)
        widget((*it)[i], path, static_cast<int>(i), depth + 1, out.children[i]);
    }
  }

  // Public because parseLayout reports the problems of the top-level object through it as well,
  // with "(file)" in place of a widget path.
  void error(const std::string& where, const std::string& what) {
    m_errors.push_back(fmt::format("{}: {}: {}", m_source, where, what));
  }

  // Moves the list out, so call it once, after the walk is finished.
  std::vector<std::string> takeErrors() { return std::move(m_errors); }

 private:
  std::string m_source;
  std::vector<std::string> m_errors;
};

// Turns the library's exceptions into an empty result, so callers need no try block. why may be
// null when the reason is of no interest.
std::optional<json> parseJsonQuietly(std::string_view text, std::string* why) {
  try {
    return json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    if (why) *why = e.what();
    return std::nullopt;
  }
}

}  // namespace

// The kind must be one of the declared enumerators, as the index is not checked. The view points
// at a string literal and does not expire.
std::string_view widgetKindName(WidgetKind kind) {
  return kKindNames[static_cast<std::size_t>(kind)];
}

// The match is exact, including case. The alias is one-way: "Panel" gives Layout, and
// widgetKindName(Layout) gives "Layout" back.
std::optional<WidgetKind> widgetKindFromName(std::string_view name) {
  if (name == "Panel") return WidgetKind::Layout;
  for (std::size_t i = 0; i < kKindNames.size(); ++i)
    if (kKindNames[i] == name) return static_cast<WidgetKind>(i);
  return std::nullopt;
}

bool widgetKindIsA(WidgetKind actual, WidgetKind expected) {
  if (actual == expected || expected == WidgetKind::Widget) return true;
  // A PageView passes as a Layout, since 16 & 30 is not 0, but not as a ScrollView, where a
  // ListView is the one other kind accepted. The remaining kinds match themselves alone.
  switch (expected) {
    case WidgetKind::Layout:
      return (bit(actual) & kLayouts) != 0;
    case WidgetKind::ScrollView:
      return actual == WidgetKind::ListView;
    default:
      return false;
  }
}

// Takes off one leading '#' and leaves the rest as it is: "#ok.png" becomes the frame "ok.png",
// and "hall/ok.png" stays a file path.
DescImage parseImageRef(std::string_view text) {
  if (!text.empty() && text.front() == '#') return {std::string(text.substr(1)), true};
  return {std::string(text), false};
}

// Bad JSON or a top level that is not an object ends the parse at once. Everything after that adds
// to one list, and layout is set only if that list stays empty, so a result has either a layout or
// errors.
LayoutParse parseLayout(std::string_view text, std::string_view source) {
  LayoutParse result;
  std::string why;
  auto doc = parseJsonQuietly(text, &why);
  if (!doc) {
    result.errors.push_back(fmt::format("{}: not valid JSON: {}", source, why));
    return result;
  }
  if (!doc->is_object()) {
    result.errors.push_back(fmt::format("{}: a layout file must be a JSON object", source));
    return result;
  }
  Parser parser(source);
  LayoutDesc layout;
  auto marker = doc->find("layout");
  // A missing or wrong marker does not stop the parse, so the author of a file sees the problems
  // in its widgets in the same run. The marker must be the integer 1; 1.0 and "1" are refused.
  if (marker == doc->end()) {
    parser.error("(file)", "missing the layout marker \"layout\": 1");
  } else if (!marker->is_number_integer() || marker->get<std::int64_t>() != 1) {
    parser.error("(file)", fmt::format("unsupported layout version {}", marker->dump()));
  }
  // A top-level "note" is let through and ignored, like the one on a widget.
  for (const auto& [key, value] : doc->items())
    if (key != "layout" && key != "root" && key != "note")
      parser.error("(file)", fmt::format("unknown top-level field \"{}\"", key));
  // The root starts with an empty parent path and index 0, so a root without a name is reported as
  // "#0".
  auto root = doc->find("root");
  if (root == doc->end())
    parser.error("(file)", "missing required field \"root\"");
  else
    parser.widget(*root, "", 0, 0, layout.root);

  result.errors = parser.takeErrors();
  if (result.errors.empty()) result.layout = std::move(layout);
  return result;
}

// Tests only that the key is there; its value is not looked at, so a file with an unsupported
// version still counts as marked. Text that is not valid JSON gives false.
bool hasLayoutMarker(std::string_view text) {
  auto doc = parseJsonQuietly(text, nullptr);
  return doc && doc->is_object() && doc->contains("layout");
}

// The marker alone is enough, even without a root. Without it, "root" must be an object with a
// "kind", whatever that kind is.
bool looksLikeLayout(std::string_view text) {
  auto doc = parseJsonQuietly(text, nullptr);
  if (!doc || !doc->is_object()) return false;
  if (doc->contains("layout")) return true;
  auto root = doc->find("root");
  return root != doc->end() && root->is_object() && root->contains("kind");
}

namespace {
// Tests a node before its children and finishes one child's subtree before the next, so the first
// hit in file order wins. The pointer leads into the given tree and lasts only as long as that
// tree is unchanged.
const WidgetDesc* findByName(const WidgetDesc& node, std::string_view name, bool includeSelf) {
  if (includeSelf && node.name == name) return &node;
  for (const auto& child : node.children)
    if (auto* hit = findByName(child, name, true)) return hit;
  return nullptr;
}
}  // namespace

// Each segment is searched in the whole subtree of the previous hit, not just among its direct
// children. The search keeps the first hit of a segment and does not go back to a later widget of
// the same name.
const WidgetDesc* findDesc(const WidgetDesc& root, std::string_view namePath) {
  const WidgetDesc* at = &root;
  bool first = true;
  while (at) {
    auto slash = namePath.find('/');
    auto segment = namePath.substr(0, slash);
    // The root may match the first segment only. From then on the current node is left out, so
    // "a/a" needs a second "a" below the first.
    at = findByName(*at, segment, first);
    first = false;
    // Without a slash this was the last segment, and at is the answer, null included. A miss on an
    // earlier segment ends the loop instead.
    if (slash == std::string_view::npos) return at;
    namePath.remove_prefix(slash + 1);
  }
  return nullptr;
}

}  // namespace engine::ui
