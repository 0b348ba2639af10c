#pragma once
// The full JSON type with the engine's helpers. Include this only in .cpp files (and narrow
// headers) that build or walk JSON values; other headers use engine/util/JsonFwd.h.
#include <nlohmann/json.hpp>

#include "engine/util/JsonFwd.h"
