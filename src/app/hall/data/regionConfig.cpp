#include "app/hall/data/regionConfig.h"

namespace app {

int REGION = 34;

namespace kRegionConfig {

std::string_view getCityName(int code) {
  for (std::size_t i = 0; i < kCityCodeConfig.size(); ++i) {
    if (kCityCodeConfig[i] == code) return kCityNameConfig[i];
  }
  return "江苏";
}

}  // namespace kRegionConfig

}  // namespace app
