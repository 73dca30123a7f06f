enable_language(RC)
# Windows build (mingw-w64): the product and the Windows-side test programs.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
add_link_options(-static -static-libgcc -static-libstdc++ -municode)

# The common controls, the common dialogs and sound are not needed for the
# planet's first frame: their DLLs (and what those load and set up) wait for
# the first call. Import libraries that load on first call are made from the
# short lists in cmake/delayload; anything not listed links as usual.
# 64-bit only: the 32-bit libraries dlltool makes this way jump to address 0 at
# the first call, so the 32-bit build imports these DLLs as usual.
string(REPLACE "-gcc-posix" "-dlltool" ORVELLE_DLLTOOL "${CMAKE_C_COMPILER}")
set(ORVELLE_DELAYED_LIBRARIES "")
set(ORVELLE_DELAYED_DLLS "")
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/delayload)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(ORVELLE_DELAYED_DLLS comctl32 comdlg32 winmm)
endif()
foreach(dll ${ORVELLE_DELAYED_DLLS})
  set(def_file ${CMAKE_SOURCE_DIR}/cmake/delayload/${dll}.def)
  set(delay_library ${CMAKE_BINARY_DIR}/delayload/lib${dll}_delayed.a)
  add_custom_command(OUTPUT ${delay_library}
    COMMAND ${ORVELLE_DLLTOOL} --input-def ${def_file} --dllname ${dll}.dll --output-delaylib ${delay_library}
    DEPENDS ${def_file} VERBATIM)
  list(APPEND ORVELLE_DELAYED_LIBRARIES ${delay_library})
endforeach()
add_custom_target(orvelle_delayload DEPENDS ${ORVELLE_DELAYED_LIBRARIES})

file(GLOB_RECURSE ORVELLE_WIN32_SOURCES CONFIGURE_DEPENDS src/toolkit/win32/*.cpp)
add_library(orvelle_win32 STATIC ${ORVELLE_WIN32_SOURCES})
add_dependencies(orvelle_win32 orvelle_delayload)
target_link_libraries(orvelle_win32 PUBLIC orvelle_core ${ORVELLE_DELAYED_LIBRARIES}
  gdiplus comctl32 comdlg32 shell32 shlwapi winmm ole32 uuid advapi32 gdi32 user32)

add_executable(Orvelle WIN32 app/WinMain.cpp app/Orvelle.rc)
target_link_libraries(Orvelle PRIVATE orvelle_win32)
target_include_directories(Orvelle PRIVATE ${CMAKE_BINARY_DIR}/generated)

# Windows-side test programs, run under Wine by `make test`.
file(GLOB ORVELLE_WINE_TESTS CONFIGURE_DEPENDS tests/wine/*.cpp)
foreach(test_source ${ORVELLE_WINE_TESTS})
  get_filename_component(test_name ${test_source} NAME_WE)
  # A test program with a resource script of its own (a manifest) gets it linked in.
  get_filename_component(test_dir ${test_source} DIRECTORY)
  set(test_resources "")
  if(EXISTS ${test_dir}/${test_name}.rc)
    set(test_resources ${test_dir}/${test_name}.rc)
  endif()
  add_executable(${test_name} ${test_source} ${test_resources})
  target_link_libraries(${test_name} PRIVATE orvelle_win32 version)
  set_target_properties(${test_name} PROPERTIES LINK_FLAGS "-mconsole")
endforeach()

if(ORVELLE_BENCH)
  file(GLOB ORVELLE_WIN_BENCH_SOURCES CONFIGURE_DEPENDS bench/win32/*.cpp)
  foreach(bench_source ${ORVELLE_WIN_BENCH_SOURCES})
    get_filename_component(bench_name ${bench_source} NAME_WE)
    add_executable(${bench_name} ${bench_source})
    target_link_libraries(${bench_name} PRIVATE orvelle_win32)
    set_target_properties(${bench_name} PROPERTIES LINK_FLAGS "-mconsole")
  endforeach()
endif()
