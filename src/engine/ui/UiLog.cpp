/*
 * Sends widget messages to the warning log under the "ui" context.
 */
#include "engine/ui/UiLog.h"

#include "engine/core/Log.h"

namespace engine::ui {

void uiLog(std::string_view what) { logWarning("ui", what); }

}  // namespace engine::ui
