# Every target of ours gets the same strict warnings; ft_target() applies them.
function(ft_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers
    # GCC 12 reports false overlaps in inlined std::string code at -O3 (a known compiler bug).
    -Wno-restrict)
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

# A test binary registered with CTest: ft_test(name SOURCES... DEPS...)
function(ft_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  ft_target(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "FT_SOURCE_DIR=${PROJECT_SOURCE_DIR}\\;SDL_VIDEODRIVER=offscreen\\;SDL_AUDIODRIVER=dummy\\;ALSOFT_DRIVERS=null")
endfunction()
