# Native Linux build: the program on GTK 3 (X11), drawing with cairo.
find_package(PkgConfig REQUIRED)
include(cmake/Cairo.cmake)
include(cmake/Posix.cmake)
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
pkg_check_modules(CANBERRA REQUIRED IMPORTED_TARGET libcanberra)
pkg_check_modules(X11EXT REQUIRED IMPORTED_TARGET x11 xext)

file(GLOB ORVELLE_GTK_SOURCES CONFIGURE_DEPENDS src/toolkit/gtk/*.cpp)
add_library(orvelle_gtk STATIC ${ORVELLE_GTK_SOURCES})
target_link_libraries(orvelle_gtk PUBLIC orvelle_core orvelle_cairo orvelle_posix PkgConfig::GTK3 PkgConfig::CANBERRA
  PkgConfig::X11EXT)

add_executable(orvelle app/main_linux.cpp)
target_link_libraries(orvelle PRIVATE orvelle_gtk)

# Test programs that drive the backend on a real X display (tests/gtk/run-all.sh).
file(GLOB ORVELLE_GTK_TESTS CONFIGURE_DEPENDS tests/gtk/*.cpp)
foreach(test_source ${ORVELLE_GTK_TESTS})
  get_filename_component(test_name ${test_source} NAME_WE)
  add_executable(${test_name} ${test_source})
  target_include_directories(${test_name} PRIVATE tests)
  target_link_libraries(${test_name} PRIVATE orvelle_gtk)
endforeach()

# The start-up benchmark's yardstick: the planet in a bare GTK window (tools/bench-linux.sh).
add_executable(bare_planet_window bench/linux/bare_planet_window.cpp src/toolkit/gtk/FirstFrameReport.cpp)
target_include_directories(bare_planet_window PRIVATE src)
target_link_libraries(bare_planet_window PRIVATE PkgConfig::GTK3)
