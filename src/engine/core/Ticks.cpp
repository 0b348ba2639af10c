#include "engine/core/Ticks.h"
