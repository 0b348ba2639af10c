#pragma once
// The base of every window: one layout loaded by path, its widgets found by name, and the
// lifecycle calls of the window stack (UIManager), which alone creates, shows and closes
// windows.
//
// Lifecycle, in this fixed order:
//   1. constructed by the window stack (never by callers);
//   2. `show`: the layout is loaded once and added to the running scene at `zOrder`, hidden and
//      untouchable; the touch-capture layer goes up; `onInit` runs (bind widgets here); then the
//      root becomes visible and touchable, at once or at the end of its transition;
//   3. on the stack: `onShow` once (push, push with transition, replace);
//   4. `onResume` each time a pop leaves the window on top (also during popToWnd and popAllWnd,
//      and after a pop of a window below it);
//   5. `close`: after the reverse transition, if any, `onClose`, then the layout is removed.
//      The window is never shown again.
//
// A subclass names itself for the stack with `kClassName` and `getClassName` (the stack's key:
// two windows of one class share it), passes its layout path, data record and z-order to the
// constructor, and overrides only the hooks it needs.
//
// Binding. `bindWidget<T>(name)` looks a widget up in the root, typed; a widget the layout
// lacks (or holds under another kind) is logged naming the layout and the widget, and kept in
// `getMissingWidgets()`, which the test that opens every window checks.
//
// Lifetime of callbacks. Answers that arrive later (native replies, downloads, timers not
// hosted on the window's nodes) are wrapped with `whileOpen`: the wrapped call does nothing
// once the window has closed, even if the window object still exists.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/hall/network/SocketProcesserDelegate.h"
#include "engine/input/EventListener.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"
#include "engine/util/JsonFwd.h"

namespace engine::ui {
class EditBox;
class ImageView;
class TextField;
}  // namespace engine::ui

namespace app {

// Options of `getWidget` for text labels.
struct WidgetOptions {
  bool shadow = false;
  bool bold = false;
};

class UIWndBase : public SocketProcesserDelegate, public std::enable_shared_from_this<UIWndBase> {
 public:
  static constexpr const char* kClassName = "UIWndBase";
  // The client's bold CJK face. No font file carries it: the shell's wiring registers the name
  // as the default CJK font drawn in the text renderer's bold style (engine::Label::addBoldFace).
  static constexpr const char* kBoldFont = "hall/font/bold.ttf";
  virtual const char* getClassName() const { return kClassName; }

  using SocketCmdFunc = std::function<void(const engine::Json& body)>;

  // All optional: a window without a layout has no root; an absent record is an empty one.
  explicit UIWndBase(std::string uiConfig = {}, const engine::Json* data = nullptr, int zOrder = 0,
                     SocketProcesserDelegate* delegate = nullptr);
  ~UIWndBase() override;
  UIWndBase(const UIWndBase&) = delete;
  UIWndBase& operator=(const UIWndBase&) = delete;

  void setDelegate(SocketProcesserDelegate* delegate) { m_delegate = delegate; }
  SocketProcesserDelegate* getDelegate() const { return m_delegate; }

  // --- Hooks --------------------------------------------------------------------------------
  virtual void onInit() {}
  virtual void onShow() {}
  virtual void onResume() {}
  virtual void onClose() {}
  // A downloaded image was saved in the cache folder: every image waiting for that file name
  // loads it by its bare name.
  virtual void onResponseNetImg(const std::string& fileName);
  virtual void onResponseNetJson(const std::string& fileName) {}

  // Shows or hides the root widget, if there is one.
  void setVisible(bool visible);

  // --- Layout and widgets -------------------------------------------------------------------
  // Loads the layout once; on failure logs "加载" + path + "文件失败" and leaves no root.
  void loadUIConfig();
  // Finds a widget under `parent` (the root when null). With options, a text label gets a
  // shadow, or else the bold font. A text field is replaced by an edit box, which is returned.
  engine::Node* getWidget(engine::Node* parent, const std::string& name,
                          std::optional<WidgetOptions> options = std::nullopt);
  // Replaces the field by an edit box of its size, name, position, placeholder, anchor, z-order,
  // colours, font size, maximum length and password mode, under the same parent.
  std::shared_ptr<engine::ui::EditBox> setTextFieldToEditBox(engine::ui::TextField& field);

  // --- Stack calls (the window stack only) ----------------------------------------------------
  // `anim`: TRAN_RIGHT_TO_LEFT, PUSH_BOTTOM_TO_TOP, or anything else for none.
  void show(std::optional<int> anim = std::nullopt);
  void close(bool noTransition = false);

  // --- Back key -----------------------------------------------------------------------------
  // Calls keyBack only while the root exists, is visible and accepts touches.
  void onKeyBack();
  // Pops this window (its class's top-most window closes).
  virtual void keyBack();

  // --- Network reactions (defaults of the hall) ---------------------------------------------
  // Replaces the main hall by the login window (with that window's data) when a network
  // dialog closes; the shell's wiring installs it, as the base knows no concrete window.
  static void setLoginWindowOpener(std::function<void(const engine::Json& data)> opener);
  void onNetWorkConnected() override {}
  void onNetWorkClosed() override;
  void onNetWorkClose() override {}
  void onNetWorkConnectFail() override;
  void onNetWorkConnectWeak() override;
  void onNetWorkConnectException() override;
  void onNetWorkReconnected() override;

  // --- Touch ---------------------------------------------------------------------------------
  virtual bool onTouchBegan(const engine::Touch& touch, engine::Event& event) { return false; }
  virtual void onTouchMoved(const engine::Touch& touch, engine::Event& event) {}
  virtual void onTouchEnded(const engine::Touch& touch, engine::Event& event) {}
  // Registers a one-touch listener on the root that calls the three hooks above.
  void regTouchEvent();

  // --- Commands ------------------------------------------------------------------------------
  // Runs this window's handler of the command, or logs "Not such socket cmd=<n>in current wnd".
  void handleSocketCmd(int cmd, const engine::Json& body) override;

  // --- State ---------------------------------------------------------------------------------
  const std::string& getUIConfig() const { return m_uiConfig; }
  const engine::Json& getData() const;
  int getZOrder() const { return zOrder; }
  const engine::ui::WidgetPtr& getRoot() const { return m_pWidget; }
  std::optional<int> getAnimType() const { return m_AnimType; }
  // True from construction until the window is closed.
  bool isOpen() const { return m_openToken != nullptr; }
  // Widgets that `bindWidget` looked for and did not find, as "name (Kind)".
  const std::vector<std::string>& getMissingWidgets() const { return m_missingWidgets; }

  // As bindWidget, under a part of this window (a seat panel cloned from the layout's
  // template, say): a missing widget is reported as this window's.
  template <class T>
  T* bindWidgetIn(engine::Node* parent, const std::string& name) {
    engine::Node* found = parent ? engine::ui::findNodeByName(parent, name) : nullptr;
    T* typed = dynamic_cast<T*>(found);
    if (!typed) reportMissingWidget(name, T::kKind, found != nullptr);
    return typed;
  }

  // Wraps a callback so that it runs only while this window is open.
  template <class... Args>
  std::function<void(Args...)> whileOpen(std::function<void(Args...)> fn) const {
    return [token = std::weak_ptr<int>(m_openToken), fn = std::move(fn)](Args... args) {
      if (token.expired() || !fn) return;
      fn(args...);
    };
  }

 protected:
  // The first widget of that name (or "parent/child" path) under the root, as the kind asked
  // for; null (logged and recorded as missing) when there is none.
  template <class T>
  T* bindWidget(const std::string& name) {
    return bindWidgetIn<T>(m_pWidget.get(), name);
  }
  // Adds an image widget to the ones waiting for a downloaded file.
  void addNetImg(const std::string& fileName, const std::shared_ptr<engine::ui::ImageView>& image);
  // This window's command handlers (the class's table).
  void bindSocketCmd(int cmd, SocketCmdFunc handler) { m_socketCmdFuncMap[cmd] = std::move(handler); }

  std::string m_uiConfig;
  std::unique_ptr<engine::Json> m_data;
  int zOrder = 0;
  SocketProcesserDelegate* m_delegate = nullptr;
  std::map<std::string, std::vector<std::weak_ptr<engine::ui::ImageView>>> netImgsTable;
  engine::ui::WidgetPtr m_pWidget;
  std::optional<int> m_AnimType;
  std::unordered_map<int, SocketCmdFunc> m_socketCmdFuncMap;

 private:
  void reportMissingWidget(const std::string& name, engine::ui::WidgetKind kind, bool foundOtherKind);
  void finishClose(const std::weak_ptr<UIWndBase>& top);

  std::shared_ptr<int> m_openToken;
  std::vector<std::string> m_missingWidgets;
  std::shared_ptr<engine::EventListenerTouchOneByOne> m_touchListener;
};

}  // namespace app
