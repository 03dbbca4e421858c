# Every outside library, found once here. Debian 12 packages (scripts/install-deps).
find_package(PkgConfig REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(OpenGL REQUIRED)
find_package(OpenAL REQUIRED)
# The sanitizer and fuzz builds compile the TOML parser from its headers, so that the sanitizers see its
# faults and the fuzzer its branches; the packaged shared library was built with neither.
option(FT_TOML_HEADER_ONLY "Compile the TOML parser from its headers instead of linking the shared library" OFF)
if(FT_TOML_HEADER_ONLY)
  find_path(TOMLPP_INCLUDE_DIR toml++/toml.h REQUIRED)
  add_library(tomlplusplus::tomlplusplus INTERFACE IMPORTED)
  set_target_properties(tomlplusplus::tomlplusplus PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${TOMLPP_INCLUDE_DIR} INTERFACE_COMPILE_DEFINITIONS TOML_HEADER_ONLY=1)
else()
  find_package(tomlplusplus CONFIG REQUIRED)
endif()
# Debian's BulletConfig.cmake is broken: pkg-config instead.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
# Recast/Detour ship neither a CMake config nor a .pc file.
find_path(RECAST_INCLUDE_DIR DetourNavMesh.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd)
  find_library(${lib}_LIBRARY ${lib} REQUIRED)
  add_library(Recast::${lib} UNKNOWN IMPORTED)
  set_target_properties(Recast::${lib} PROPERTIES IMPORTED_LOCATION ${${lib}_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${RECAST_INCLUDE_DIR})
endforeach()
if(FT_BUILD_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(FT_BUILD_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
