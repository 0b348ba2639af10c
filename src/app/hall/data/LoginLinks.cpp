/*
 * Keeps one process-wide pointer to the installed links and hands out a shared do-nothing object
 * while it is null.
 */
#include "app/hall/data/LoginLinks.h"

namespace app {
namespace {

LoginLinks*& installed() {
  static LoginLinks* links = nullptr;
  return links;
}

}  // namespace

LoginLinks& LoginLinks::current() {
  static LoginLinks none;
  LoginLinks* links = installed();
  return links ? *links : none;
}

void LoginLinks::install(LoginLinks* links) { installed() = links; }

}  // namespace app
