# Every target of ours gets the same strict warnings; ft_target() applies them.
function(ft_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers
    # GCC 12 reports false overlaps in inlined std::string code at -O3 (a known compiler bug).
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# A library of one subsystem: ft_library(name SOURCES... DEPS...)
function(ft_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  ft_target(${name})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# A test binary registered with CTest: ft_test(name [USES_GL] SOURCES... DEPS...)
# USES_GL: the binary opens a GL context, so it is not leak-checked (see tests/common/no_leak_check.cpp).
# The video and audio drivers for tests come from the test presets.
function(ft_test name)
  cmake_parse_arguments(ARG "USES_GL" "" "SOURCES;DEPS" ${ARGN})
  if(ARG_USES_GL)
    list(APPEND ARG_SOURCES ${PROJECT_SOURCE_DIR}/tests/common/no_leak_check.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  ft_target(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "FT_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
