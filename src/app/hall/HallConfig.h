#pragma once
// The hall's configuration: loading it marks the hall as loaded (`hall_version` 1) and brings
// up, in the hall's fixed order, the parts whose loading has an effect: the record singletons
// that exist from then on. Everything else of the hall is linked in and needs no loading; no
// code is ever loaded from the writable folder.
namespace app {

class HallConfig {
 public:
  // Runs once per process; later calls do nothing.
  static void load();
  // Forgets that the hall was loaded on the client's reset (Singletons::releaseAll).
  static bool isLoaded();
};

}  // namespace app
