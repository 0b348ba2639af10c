/*
 * Carries a window from layout loading through its opening and closing slides, and supplies
 * default reactions to network trouble, touches and socket commands. The root widget is the hinge:
 * `show` obtains it, both ways of closing drop it, and much of the code in between does nothing
 * while it is null. The transition that `show` records decides which reverse slide `close` plays.
 * During a slide the touch-capture layer is up and the roots involved are untouchable, so the step
 * that ends the slide has to undo both. Slide callbacks hold the window weakly while it opens and
 * strongly while it closes.
 */
#include "app/hall/common/UIWndBase.h"

#include "app/common/Display.h"
#include "app/common/Singletons.h"
#include "app/hall/common/CommonDialog.h"
#include "app/hall/common/GameConst.h"
#include "app/hall/common/LoadingView.h"
#include "app/common/Log.h"
#include "app/hall/common/Toast.h"
#include "app/hall/common/TouchCaptureView.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/network/ISocketManager.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/util/Json.h"

#include <fmt/format.h>

namespace app {
namespace {

// Shared by the opening and closing slides, so two roots that move together stay side by side all
// the way.
constexpr double kSlideSeconds = 0.2;

// Accepts a null window and one without a root, so callers can pass on a stack lookup or the
// result of `lock()` unchecked.
void setTouchable(const std::shared_ptr<UIWndBase>& wnd, bool on) {
  if (wnd && wnd->getRoot()) wnd->getRoot()->setTouchEnabled(on);
}

// The network dialogs of the hall are not stacked: while one about the network or about a
// login elsewhere is open, no other opens.
bool networkDialogOpen() {
  auto dialog = UIManager::getInstance().getWnd<CommonDialog>();
  if (!dialog) return false;
  // An absent content type equals neither constant, so a dialog without one does not hold back a
  // network dialog.
  const std::optional<int> type = dialog->getContentType();
  return type == COMNONDIALOG_TYPE_NETWORK || type == COMNONDIALOG_TYPE_KICKED;
}

// Returns a reference to one shared slot, used both to install the opener and to call it. The slot
// is built on the first call, so it does not depend on the initialisation order of other source
// files. It is empty until an opener is installed.
std::function<void(const engine::Json&)>& loginWindowOpener() {
  static ProcessValue<std::function<void(const engine::Json&)>> opener;
  return opener.get();
}

// Closing the dialog first closes the socket, then decides where the user lands. With
// `stayOnLogin`, an open HallLogin ends the matter there; otherwise the login opener runs,
// provided HallMain is on the stack. The callback captures only the flag, so it does not depend on
// the window that raised the dialog still existing.
void pushNetworkDialog(const char* content, bool stayOnLogin) {
  CommonDialogData data;
  data.type = 1;
  data.title = "提示";
  data.contentType = COMNONDIALOG_TYPE_NETWORK;
  data.content = content;
  data.closeCallback = [stayOnLogin] {
    ISocketManager::current().closeSocket();
    UIManager& stack = UIManager::getInstance();
    if (stayOnLogin && stack.getWnd("HallLogin")) return;
    // The opener is tested before the call because invoking an empty `std::function` throws.
    if (stack.getWnd("HallMain") && loginWindowOpener()) loginWindowOpener()(engine::Json{{"isExit", true}});
  };
  UIManager::getInstance().pushWnd<CommonDialog>(std::move(data));
}

}  // namespace

void UIWndBase::setLoginWindowOpener(std::function<void(const engine::Json& data)> opener) {
  loginWindowOpener() = std::move(opener);
}

// The record is copied, so the caller's JSON need not outlive the call. A null pointer or a JSON
// value that is not an object becomes an empty object, which keeps `getData` returning an object.
// The number in the open token has no meaning; only the token's lifetime counts, as `whileOpen`
// callbacks watch it through weak pointers.
UIWndBase::UIWndBase(std::string uiConfig, const engine::Json* data, int zOrder,
                     SocketProcesserDelegate* delegate)
    : m_uiConfig(std::move(uiConfig)),
      m_data(std::make_unique<engine::Json>(data && data->is_object() ? *data : engine::Json::object())),
      zOrder(zOrder),
      m_delegate(delegate),
      m_openToken(std::make_shared<int>(0)) {}

UIWndBase::~UIWndBase() {
  // The listener's lambdas capture a raw `this`, so it must be gone from the dispatcher before the
  // window's memory is.
  if (m_touchListener) engine::Director::getInstance().getEventDispatcher().removeEventListener(m_touchListener);
}

const engine::Json& UIWndBase::getData() const { return *m_data; }

void UIWndBase::setVisible(bool visible) {
  if (m_pWidget) m_pWidget->setVisible(visible);
}

void UIWndBase::onResponseNetImg(const std::string& fileName) {
  if (fileName.empty()) return;
  auto it = netImgsTable.find(fileName);
  if (it == netImgsTable.end()) return;
  // The list stays: it is emptied only when the window closes.
  for (const auto& weak : it->second) {
    // Images destroyed since they were registered fail to lock and are skipped.
    if (auto image = weak.lock()) image->loadTexture(fileName);
  }
}

void UIWndBase::addNetImg(const std::string& fileName, const std::shared_ptr<engine::ui::ImageView>& image) {
  // Held weakly, so waiting for a download does not keep an image widget alive. Several images may
  // wait for one file; an image added twice is loaded twice.
  if (image) netImgsTable[fileName].push_back(image);
}

void UIWndBase::loadUIConfig() {
  // Makes repeated calls harmless once a root exists. After a failed load the root is still null,
  // so a later call tries again.
  if (m_pWidget) return;
  engine::ui::LayoutLoad loaded = engine::ui::LayoutLoader::load(m_uiConfig);
  if (!loaded) {
    Log::print("加载" + m_uiConfig + "文件失败");
    return;
  }
  m_pWidget = loaded.root;
  m_pWidget->setTouchEnabled(true);
  m_pWidget->setSwallowTouches(true);
}

void UIWndBase::reportMissingWidget(const std::string& name, engine::ui::WidgetKind kind, bool foundOtherKind) {
  std::string entry = fmt::format("{} ({})", name, engine::ui::widgetKindName(kind));
  // Names the layout in the log, or the class when the window was given no layout path.
  engine::logError(m_uiConfig.empty() ? std::string_view(getClassName()) : std::string_view(m_uiConfig),
                   foundOtherKind ? "widget " + entry + " is of another kind" : "no widget " + entry);
  // Moved only now, because the log message above still needed the text.
  m_missingWidgets.push_back(std::move(entry));
}

// Returns null both when there is no root to search and when the name is not found; unlike
// `bindWidget`, it neither logs nor records the miss.
engine::Node* UIWndBase::getWidget(engine::Node* parent, const std::string& name, std::optional<WidgetOptions> options) {
  engine::Node* under = parent ? parent : m_pWidget.get();
  if (!under) return nullptr;
  engine::Node* found = engine::ui::findNodeByName(under, name);
  if (!found) return nullptr;
  if (auto* text = dynamic_cast<engine::ui::Text*>(found); text && options) {
    // Shadow wins: with both options set, the label gets the shadow and keeps its font.
    if (options->shadow) text->enableShadow(true);
    else if (options->bold) text->setFontName(kBoldFont);
  }
  if (auto* field = dynamic_cast<engine::ui::TextField*>(found)) return setTextFieldToEditBox(*field).get();
  return found;
}

std::shared_ptr<engine::ui::EditBox> UIWndBase::setTextFieldToEditBox(engine::ui::TextField& field) {
  // Everything is read into locals up front, since the field is removed from its parent further
  // down.
  const engine::Size size = field.getContentSize();
  engine::Node* parent = field.getParent();
  const engine::Vec2 position = field.getPosition();
  const std::string placeholder = field.getPlaceHolder();
  const engine::Vec2 anchor = field.getAnchorPoint();
  const int z = field.getLocalZOrder();
  const engine::Color3B color = field.getTextColor();
  const bool password = field.isPasswordEnabled();
  const float fontSize = field.getFontSize();
  // Zero stands for "no limit", and the box's limit is then left untouched.
  const int maxLength = field.isMaxLengthEnabled() ? field.getMaxLength() : 0;
  const std::string name = field.getName();

  auto box = engine::ui::EditBox::create(size, "hall/Common/blank.png");
  // Copied into the handler, so logging does not depend on the window still being alive.
  const std::string className = getClassName();
  box->registerEventHandler([className](engine::ui::EditBox::EventType type, engine::ui::EditBox*) {
    switch (type) {
      case engine::ui::EditBox::EventType::BEGAN: Log::i(className, "editBox began"); break;
      case engine::ui::EditBox::EventType::CHANGED: Log::i(className, "editBox changed"); break;
      case engine::ui::EditBox::EventType::ENDED: Log::i(className, "editBox ended"); break;
      case engine::ui::EditBox::EventType::RETURN: Log::i(className, "editBox return"); break;
    }
  });
  box->setContentSize(size);
  // With the field's name on the box, later lookups by that name can find the replacement.
  box->setName(name);
  box->setPosition(position);
  box->setPlaceHolder(placeholder);
  // The bold face and the grey placeholder are fixed here; they are not taken from the field,
  // unlike the text colour and font size.
  box->setFontName(kBoldFont);
  box->setPlaceholderFontColor(engine::Color3B{128, 128, 128});
  box->setAnchorPoint(anchor);
  box->setLocalZOrder(z);
  box->setFontColor(color);
  box->setFontSize(fontSize);
  if (maxLength != 0) box->setMaxLength(maxLength);
  if (password) box->setInputFlag(engine::ui::EditBox::InputFlag::PASSWORD);

  if (parent) {
    // The field goes first; `field` must not be used after this line.
    parent->removeChild(&field, true);
    parent->addChild(box, z);
  }
  return box;
}

void UIWndBase::show(std::optional<int> anim) {
  loadUIConfig();
  // Without a root the window stops here: the touch-capture layer is not raised and `onInit` does
  // not run.
  if (!m_pWidget) return;
  UIManager::getInstance().addToRoot(m_pWidget, zOrder);
  m_pWidget->setVisible(false);
  m_pWidget->setTouchEnabled(false);
  TouchCaptureView::getInstance().show();
  // Runs while the root is attached but hidden, so widgets can be bound and filled before the
  // first visible frame of the window.
  onInit();

  const float width = display().width;
  const float height = display().height;
  std::weak_ptr<UIWndBase> weak = weak_from_this();

  // An absent `anim` equals neither constant and falls through to the last branch.
  if (anim == TRAN_RIGHT_TO_LEFT) {
    m_AnimType = anim;
    // The zero-length move parks the root one width to the right before it is made visible, so it
    // does not flash at its final place. With a width of 1280, its x offset goes 0, 1280, then
    // slides back to 0, while the root beneath goes from 0 to -1280. That one stays shifted until
    // `close` moves it back.
    m_pWidget->runAction(engine::Sequence::create(
        engine::MoveBy::create(0, engine::Vec2{width, 0}), engine::CallFunc::create([weak, width] {
          auto self = weak.lock();
          if (!self || !self->m_pWidget) return;
          self->m_pWidget->setVisible(true);
          if (auto below = UIManager::getInstance().getSecondTopWnd(); below && below->m_pWidget) {
            below->m_pWidget->setTouchEnabled(false);
            below->m_pWidget->runAction(engine::MoveBy::create(kSlideSeconds, engine::Vec2{-width, 0}));
          }
          self->m_pWidget->runAction(engine::Sequence::create(
              engine::MoveBy::create(kSlideSeconds, engine::Vec2{-width, 0}), engine::CallFunc::create([weak] {
                auto me = weak.lock();
                if (!me || !me->m_pWidget) return;
                TouchCaptureView::getInstance().hide();
                me->m_pWidget->setTouchEnabled(true);
                // The window beneath is looked up afresh, so whichever is second when the slide
                // ends becomes touchable.
                setTouchable(UIManager::getInstance().getSecondTopWnd(), true);
              })));
        })));
  } else if (anim == PUSH_BOTTOM_TO_TOP) {
    m_AnimType = anim;
    // Same scheme vertically, from one height below, except that the window beneath stays in place
    // and only loses its touches for the duration.
    m_pWidget->runAction(engine::Sequence::create(
        engine::MoveBy::create(0, engine::Vec2{0, -height}), engine::CallFunc::create([weak, height] {
          auto self = weak.lock();
          if (!self || !self->m_pWidget) return;
          self->m_pWidget->setVisible(true);
          setTouchable(UIManager::getInstance().getSecondTopWnd(), false);
          self->m_pWidget->runAction(engine::Sequence::create(
              engine::MoveBy::create(kSlideSeconds, engine::Vec2{0, height}), engine::CallFunc::create([weak] {
                auto me = weak.lock();
                if (!me || !me->m_pWidget) return;
                TouchCaptureView::getInstance().hide();
                me->m_pWidget->setTouchEnabled(true);
                setTouchable(UIManager::getInstance().getSecondTopWnd(), true);
              })));
        })));
  } else {
    // `m_AnimType` is not set here, so `close` will also skip the slide.
    TouchCaptureView::getInstance().hide();
    m_pWidget->setVisible(true);
    m_pWidget->setTouchEnabled(true);
  }
}

void UIWndBase::close(bool noTransition) {
  // From here on, late answers no longer reach this window.
  m_openToken.reset();
  // A window whose layout failed to load, or whose closing has finished, ends here without
  // `onClose`.
  if (!m_pWidget) return;
  TouchCaptureView::getInstance().show();
  m_pWidget->setTouchEnabled(false);

  // The stack has already removed this window, so the top is the one it uncovers.
  std::shared_ptr<UIWndBase> top = UIManager::getInstance().getTopWnd();
  std::weak_ptr<UIWndBase> weakTop = top;
  // The window must live until its slide has ended and onClose has run.
  std::shared_ptr<UIWndBase> self = shared_from_this();
  const float width = display().width;
  const float height = display().height;

  // Plays the opening in reverse: both roots move right by one width, which cancels the offset
  // `show` gave the window beneath.
  if (m_AnimType == TRAN_RIGHT_TO_LEFT && !noTransition) {
    if (top && top->m_pWidget) {
      top->m_pWidget->setTouchEnabled(false);
      top->m_pWidget->runAction(engine::MoveBy::create(kSlideSeconds, engine::Vec2{width, 0}));
    }
    // The action owns a strong reference to the closing window but only a weak one to the
    // uncovered window, which may itself go away during the slide.
    m_pWidget->runAction(engine::Sequence::create(engine::MoveBy::create(kSlideSeconds, engine::Vec2{width, 0}),
                                                  engine::CallFunc::create([self, weakTop] { self->finishClose(weakTop); })));
  } else if (m_AnimType == PUSH_BOTTOM_TO_TOP && !noTransition) {
    setTouchable(top, false);
    m_pWidget->runAction(engine::Sequence::create(engine::MoveBy::create(kSlideSeconds, engine::Vec2{0, -height}),
                                                  engine::CallFunc::create([self, weakTop] { self->finishClose(weakTop); })));
  } else {
    TouchCaptureView::getInstance().hide();
    // Runs before the root is dropped, so the hook can still read its widgets.
    onClose();
    UIManager::getInstance().removeToRoot(m_pWidget);
    m_pWidget = nullptr;
    netImgsTable.clear();
  }
}

// Last step of a sliding close. The uncovered window gets its touches back before `onClose` runs;
// if it has gone meanwhile, `lock()` gives null and that step is skipped.
void UIWndBase::finishClose(const std::weak_ptr<UIWndBase>& top) {
  TouchCaptureView::getInstance().hide();
  setTouchable(top.lock(), true);
  onClose();
  // Keeps the root alive while the action that called us is still on it.
  engine::ui::WidgetPtr root = std::move(m_pWidget);
  // `m_pWidget` is already null at this point, so `onKeyBack` and `setVisible` have no effect from
  // here on.
  UIManager::getInstance().removeToRoot(root);
  netImgsTable.clear();
}

void UIWndBase::onKeyBack() {
  // Since a sliding root is untouchable, the back key is ignored until the transition is over.
  if (m_pWidget && m_pWidget->isVisible() && m_pWidget->isTouchEnabled()) keyBack();
}

void UIWndBase::keyBack() { UIManager::getInstance().popWnd(*this); }

void UIWndBase::onNetWorkClosed() {
  LoadingView::getInstance().hide();
  // When several failures arrive in a row, the first dialog stays and later ones add nothing; the
  // loading view is hidden in either case.
  if (networkDialogOpen()) return;
  pushNetworkDialog("网络异常，请检查您的网络是否正常再进入游戏", true);
}

void UIWndBase::onNetWorkConnectFail() {
  LoadingView::getInstance().hide();
  if (networkDialogOpen()) return;
  // Passing `false` means an open login window does not stop the opener from being called when the
  // dialog closes.
  pushNetworkDialog("连接服务器失败，请检查您的网络是否正常再进入游戏", false);
}

void UIWndBase::onNetWorkConnectWeak() {
  // Made anew in the scene running now, which may not be the one the old view lives in.
  LoadingView::releaseInstance();
  LoadingView::getInstance().show("您当前的网络不稳定，请检查您的网络", 10, true);
}

// The notice is taken down by `onNetWorkReconnected`, `onNetWorkClosed` or `onNetWorkConnectFail`.
void UIWndBase::onNetWorkConnectException() { LoadingView::getInstance().show("网络异常，正在重连..."); }

void UIWndBase::onNetWorkReconnected() {
  LoadingView::getInstance().hide();
  Toast::getInstance().show("重连成功");
}

void UIWndBase::regTouchEvent() {
  // Needs a root, so it belongs in `onInit` or later. A second call adds no second listener, which
  // would run each hook twice.
  if (!m_pWidget || m_touchListener) return;
  auto listener = engine::EventListenerTouchOneByOne::create();
  const std::string className = getClassName();
  listener->onTouchBegan = [this, className](const engine::Touch& touch, engine::Event& event) {
    Log::i(className, "onTouchBegan", touch.getLocation().x, touch.getLocation().y);
    return onTouchBegan(touch, event);
  };
  listener->onTouchMoved = [this, className](const engine::Touch& touch, engine::Event& event) {
    Log::i(className, "onTouchMoved", touch.getLocation().x, touch.getLocation().y);
    onTouchMoved(touch, event);
  };
  listener->onTouchEnded = [this, className](const engine::Touch& touch, engine::Event& event) {
    Log::i(className, "onTouchEnded", touch.getLocation().x, touch.getLocation().y);
    onTouchEnded(touch, event);
  };
  engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                              m_pWidget.get());
  m_touchListener = listener;
}

void UIWndBase::handleSocketCmd(int cmd, const engine::Json& body) {
  // Uses `find` because `operator[]` would insert an empty handler for an unknown command.
  auto it = m_socketCmdFuncMap.find(cmd);
  if (it == m_socketCmdFuncMap.end()) {
    Log::i("UIWndBase", fmt::format("Not such socket cmd={}in current wnd", cmd));
    return;
  }
  // The handler may close the window (its stack entry held the last reference): the window and
  // the handler are kept alive until it returns.
  std::shared_ptr<UIWndBase> keep = weak_from_this().lock();
  // Copied rather than referenced, since a handler that rebinds its own command through
  // `bindSocketCmd` would otherwise destroy the function being run.
  const SocketCmdFunc handler = it->second;
  handler(body);
}

}  // namespace app
