#pragma once
// The engine layer: frame loop, clock and scheduler, node tree, actions, input and skeletal
// animations (and, beside them, drawables, renderers, UI, audio, storage and networking).
//
// Naming scheme. Everything is in namespace `engine`. Classes are PascalCase and named as 2D
// game engines commonly name them (Director, Scene, Node, Sprite, MoveTo, EventListenerTouchOneByOne,
// Armature); methods are camelCase with the usual verbs (addChild, runAction, setPosition,
// getChildByName, scheduleOnce); enumerators and constants that belong to such an API keep their
// familiar upper case (ResolutionPolicy::FIXED_WIDTH, KeyCode::KEY_BACK, Node::INVALID_TAG), the
// engine's own constants are kCamelCase (kTicksPerSecond). Members carry an m_ prefix. Files are
// named after their main class, one area per folder: core/ (time, geometry, log, scheduler),
// scene/ (Node, Scene, Director), action/, input/, anim/.
//
// Objects. Nodes, scenes, actions and listeners are held by std::shared_ptr and made by a static
// `create` (or std::make_shared). Durations passed to the API are seconds (double); inside, time
// is integer microsecond ticks (engine::Ticks).
//
// Frame order (Director::mainLoop): I/O pollers, global per-frame callbacks, due timers (global,
// then node-hosted), actions, queued input, the pending scene switch, render.
//
// Errors. No exception crosses a frame: each callback boundary catches, logs
// "engine: <context>: <what>" through engine/core/Log.h and drops the callback.
#include "engine/action/Action.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/ActionManager.h"
#include "engine/action/Animation.h"
#include "engine/anim/Armature.h"
#include "engine/core/Geometry.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Ticks.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Menu.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
