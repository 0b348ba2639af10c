#pragma once
// The province code and the city table of the province the service runs in.
//
// `REGION` is the province code: 34 until the host's phone information (`pu`) replaces it.
// It is not sent to the server. The two city lists are parallel: code i names city i.
#include <array>
#include <string_view>

namespace app {

extern int REGION;

inline constexpr std::array<std::string_view, 13> kCityNameConfig{
    "南京", "无锡", "徐州", "常州", "苏州", "南通", "连云港",
    "淮安", "盐城", "扬州", "镇江", "泰州", "宿迁"};
inline constexpr std::array<int, 13> kCityCodeConfig{3401, 3402, 3403, 3404, 3405, 3406, 3407,
                                                     3408, 3409, 3410, 3411, 3412, 3413};

// A plain table of functions, called as `kRegionConfig::getCityName(code)`.
namespace kRegionConfig {

// The city of a code, or the province's name "江苏" for a code the table lacks.
std::string_view getCityName(int code);

}  // namespace kRegionConfig

}  // namespace app
