#pragma once
// Connects the drawables to the parts of the engine that make pictures by name without knowing
// of sprites (the image items of menus). Called once at start-up by the application, and by tests
// that look at menu pictures; until then those parts make plain, invisible nodes.
namespace engine {

void installDrawables();

}  // namespace engine
