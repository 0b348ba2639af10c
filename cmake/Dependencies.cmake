# Every dependency is a Debian package found through CMake or pkg-config; nothing is vendored.
find_package(nlohmann_json 3.10 REQUIRED)
find_package(fmt REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(Threads REQUIRED)

# Standalone Asio is header-only and ships no CMake package.
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
add_library(mj_asio INTERFACE)
target_include_directories(mj_asio SYSTEM INTERFACE ${ASIO_INCLUDE_DIR})
target_compile_definitions(mj_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(mj_asio INTERFACE Threads::Threads)

find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_image SDL2_mixer)
add_library(mj_sdl INTERFACE)
target_link_libraries(mj_sdl INTERFACE PkgConfig::SDL2)

find_package(GTest REQUIRED)
if(MJ_BENCH AND NOT MJ_SANITIZE AND NOT MJ_FUZZ)
  find_package(benchmark REQUIRED)
endif()
