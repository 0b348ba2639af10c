/*
 * Sizes a new scene from the Director's window; a clone's enter count restarts at zero.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene::Scene() { setContentSize(Director::getInstance().getWinSize()); }

NodePtr Scene::clone() const { return completeClone(std::shared_ptr<Scene>(new Scene(*this)), *this); }

}  // namespace engine
