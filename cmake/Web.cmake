# The web build's libraries: built by scripts/web.sh into one prefix, offered under the names the native
# build finds them by, so that the rest of the tree links the same targets on both.
if(NOT CHECKPOINT_WEB_PREFIX)
  message(FATAL_ERROR "The web build needs CHECKPOINT_WEB_PREFIX (scripts/web.sh sets it)")
endif()
set(prefix ${CHECKPOINT_WEB_PREFIX})

# WebGL 2, a growing heap, the file system for the saved state; exceptions as natively.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

add_library(glm::glm INTERFACE IMPORTED GLOBAL)
target_include_directories(glm::glm INTERFACE ${prefix}/include)
add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
target_include_directories(CLI11::CLI11 INTERFACE ${prefix}/include)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
add_library(SQLite::SQLite3 STATIC IMPORTED GLOBAL)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${prefix}/lib/libsqlite3.a
                                                 INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include)
add_library(ZLIB::ZLIB STATIC IMPORTED GLOBAL)
set_target_properties(ZLIB::ZLIB PROPERTIES IMPORTED_LOCATION ${prefix}/lib/libz.a
                                            INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include)
set(RECAST_LIB ${prefix}/lib/libRecast.a)
set(DETOUR_LIB ${prefix}/lib/libDetour.a)
set(RECAST_INCLUDE ${prefix}/include/recastnavigation)

set(SDL2_DIR ${prefix}/lib/cmake/SDL2)
find_package(SDL2 CONFIG REQUIRED GLOBAL)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2-static)
# GL and EGL come with the toolchain.
add_library(PkgConfig::GLES INTERFACE IMPORTED GLOBAL)

# GoogleTest for the unit tests that run under Node (built without threads, as the tests are).
foreach(lib gtest gtest_main gmock)
  add_library(GTest::${lib} STATIC IMPORTED GLOBAL)
  set_target_properties(GTest::${lib} PROPERTIES IMPORTED_LOCATION ${prefix}/lib/lib${lib}.a
                                                 INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include
                                                 INTERFACE_COMPILE_DEFINITIONS GTEST_HAS_PTHREAD=0)
endforeach()
