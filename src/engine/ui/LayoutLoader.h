#pragma once
// Building widget trees from layout files, and finding widgets in them by name.
//
// The file format is documented in LayoutFormat.h and res/README.md. Loading reads
// res/<path>.json through the resource search paths (LayoutFile.h), checks it against the
// schema and builds the widgets:
//
//   auto loaded = LayoutLoader::load("hall/hallLogin");
//   if (!loaded) { /* the window shows "加载" + path + "文件失败"; loaded.reason says why */ }
//   auto* login = findWidget<Button>(loaded.root.get(), "btn_login");
//
// A missing or malformed file never throws and never crashes: the result is empty, with the
// reason, and every problem of the file is logged. Percent sizes and positions are taken
// against the parent's size (the root's against the screen: the Director's visible size unless
// another size is given), once, at load.
//
// Building follows the file: children are added in file order at their "z"; a scroll view's
// children go into its inner container, a list's become its items in order, a page view's its
// pages. Widgets with an explicit "size" keep it even when they show a picture of another size.
#include "engine/ui/LayoutFile.h"
#include "engine/ui/LayoutFormat.h"
#include "engine/ui/Widget.h"

#include <string>
#include <string_view>

namespace engine::ui {

struct LayoutLoad {
  WidgetPtr root;      // null when the layout could not be loaded
  std::string reason;  // why, when it could not
  explicit operator bool() const { return root != nullptr; }
};

class LayoutLoader {
 public:
  static LayoutLoad load(std::string_view layoutPath);
  static LayoutLoad load(std::string_view layoutPath, const Size& screenSize);
  // Builds a tree from a description already read.
  static WidgetPtr build(const LayoutDesc& layout, const Size& screenSize);
  static WidgetPtr buildWidget(const WidgetDesc& desc, const Size& parentSize);
};

// The first widget of that name (or "parent/child" path) under `root`, root included, in
// depth-first order, as the class asked for. Null, with a log line naming the widget, when
// there is none or it is of another kind.
Node* findNodeByName(Node* root, const std::string& namePath);

template <class T>
T* findWidget(Node* root, const std::string& namePath);

// Logs why a lookup failed; shared by every findWidget instantiation.
void logWidgetLookupFailure(const Node* root, const std::string& namePath, const Node* found,
                            WidgetKind wanted);

template <class T>
T* findWidget(Node* root, const std::string& namePath) {
  Node* found = findNodeByName(root, namePath);
  T* typed = dynamic_cast<T*>(found);
  if (!typed) logWidgetLookupFailure(root, namePath, found, T::kKind);
  return typed;
}

}  // namespace engine::ui
