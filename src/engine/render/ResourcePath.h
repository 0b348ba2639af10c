#pragma once
// How the drawing side finds its files. The renderer, the texture cache, the frame cache and
// the fonts never walk search paths themselves: they ask one resolver, which the application
// points at its file utilities (ordered search paths, cache folder, update folder). Until it
// does, a name is taken as given when that file exists, else under the source tree's res/,
// which is what tests and a bare desktop run need.
#include <functional>
#include <string>

namespace engine {

// Gives the full path of an existing file for a resource name, or an empty text when no
// such file is found.
using PathResolver = std::function<std::string(const std::string&)>;

// The resolver every cache and renderer uses. An empty function restores the default.
void setResourceResolver(PathResolver resolver);

// The full path of `name` through the current resolver; empty when not found.
std::string resolveResourcePath(const std::string& name);

// The default resolver: `name` itself if it names a file, else MJ_SOURCE_DIR/res/`name`.
std::string defaultResolveResourcePath(const std::string& name);

}  // namespace engine
