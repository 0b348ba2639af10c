# Precompiled headers: the standard headers most files use and the two libraries nearly every
# file reaches (fmt, nlohmann's JSON), parsed once per target instead of once per file. Test
# programs add GoogleTest. The headers of this project are never precompiled, so a change to one
# of them rebuilds only its includers, as without precompiled headers.
#
# A precompiled header is included in every file of its target, which hides a missing include;
# configure with -DMJ_PCH=OFF to check that each file includes what it uses.
option(MJ_PCH "Precompile the common standard and library headers" ON)

set(MJ_PCH_HEADERS
  <algorithm> <array> <cmath> <cstddef> <cstdint> <deque> <filesystem> <functional> <map>
  <memory> <optional> <string> <string_view> <utility> <vector>
  <fmt/format.h> <nlohmann/json.hpp>)

# mj_precompile(target [TESTS]): TESTS adds GoogleTest's header.
function(mj_precompile target)
  if(NOT MJ_PCH)
    return()
  endif()
  set(headers ${MJ_PCH_HEADERS})
  if("TESTS" IN_LIST ARGN)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
  # gcc 12 loses the system-header mark of the standard library's inlined code when that code
  # comes from a precompiled header, and then reports its known false bounds warnings on string
  # copies (inside <bits/char_traits.h>) against our files. The clang tree keeps its own bounds
  # warnings, and ASan checks the accesses themselves.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds
    -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict>)
  # Without a timestamp in clang's precompiled header, ccache can cache the files that use it.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>)
  # json.hpp must resolve in the precompiled header of a target that does not link it itself.
  target_link_libraries(${target} PRIVATE nlohmann_json::nlohmann_json fmt::fmt)
endfunction()
