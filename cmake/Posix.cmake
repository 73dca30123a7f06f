# The file services shared by the backends that run on a POSIX system.
file(GLOB ORVELLE_POSIX_SOURCES CONFIGURE_DEPENDS src/toolkit/posix/*.cpp)
add_library(orvelle_posix STATIC ${ORVELLE_POSIX_SOURCES})
target_link_libraries(orvelle_posix PUBLIC orvelle_core)
