/*
 * Keeps one IsolatedDataHome alive as a file-local constant throughout the program.
 */
#include "../support/IsolatedDataHome.h"

namespace {
const testsupport::IsolatedDataHome dataHome;
}  // namespace
