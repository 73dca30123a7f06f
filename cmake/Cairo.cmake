# The cairo renderer shared by the backends that draw with cairo.
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
file(GLOB ORVELLE_CAIRO_SOURCES CONFIGURE_DEPENDS src/toolkit/cairo/*.cpp)
add_library(orvelle_cairo STATIC ${ORVELLE_CAIRO_SOURCES})
target_link_libraries(orvelle_cairo PUBLIC orvelle_core PkgConfig::CAIRO)
