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
    # GoogleTest's headers alone load slower precompiled than parsed.
    set(support vorn_test_plain_main)
  else()
    set(support vorn_test_support)
    vorn_reuse_pch(${name} vorn_test_support)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${support} GTest::gtest GTest::gmock)
  if(VORN_PCH AND NOT ARG_NO_DISPLAY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 keeps quiet on libstdc++'s own string copies when it parses
    # the headers, but reports them as out of bounds once they come from a
    # precompiled header and the optimiser inlines them into a test (none
    # is; a longer build path gives more). The clang build still checks
    # array bounds, and the sanitizer tests the copies themselves.
    target_compile_options(${name} PRIVATE -Wno-array-bounds -Wno-stringop-overflow
      -Wno-stringop-overread)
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
