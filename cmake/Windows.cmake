enable_language(RC)
# Windows build (mingw-w64): the product and the Windows-side test programs.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
add_link_options(-static -static-libgcc -static-libstdc++ -municode)

file(GLOB_RECURSE ORVELLE_WIN32_SOURCES CONFIGURE_DEPENDS src/toolkit/win32/*.cpp)
add_library(orvelle_win32 STATIC ${ORVELLE_WIN32_SOURCES})
target_link_libraries(orvelle_win32 PUBLIC orvelle_core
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
