include(GoogleTest)

# vorn_add_test(NAME [NO_DISPLAY] [SANITIZED] SOURCES... LIBS ...): one gtest
# program, its cases registered with CTest one by one. Every test runs
# offscreen, with its own configuration folder, so no user setting is ever
# touched.
# NO_DISPLAY programs start no application object and link no window
# library of the tests' support, so they run with no display at all.
# SANITIZED programs are the ones the sanitizer build (VORN_SANITIZE) runs;
# that build compiles every other program too, for the compiler's warnings,
# but registers none of them.
function(vorn_add_test name)
  cmake_parse_arguments(ARG "NO_DISPLAY;SANITIZED" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_NO_DISPLAY)
    set(support vorn_test_plain_main)
    vorn_reuse_pch(${name} vorn_test_files)
  else()
    set(support vorn_test_support)
    vorn_reuse_pch(${name} vorn_test_support)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${support} GTest::gtest GTest::gmock)
  if(VORN_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 with a precompiled libstdc++ reports string copies that the
    # optimiser inlines into a test as out of bounds (none is, and without
    # the precompiled header it says nothing). The clang build still checks
    # array bounds.
    target_compile_options(${name} PRIVATE -Wno-array-bounds)
  endif()
  if(VORN_SANITIZE AND NOT ARG_SANITIZED)
    return()
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;QT_MEDIA_BACKEND=gstreamer"
      TIMEOUT 120)
endfunction()
