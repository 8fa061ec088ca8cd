include(GoogleTest)

# vorn_add_test(NAME SOURCES... LIBS ...): one gtest program, its cases
# registered with CTest one by one. Every test runs offscreen, with its own
# configuration folder, so no user setting is ever touched.
function(vorn_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vorn_test_support GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;QT_MEDIA_BACKEND=gstreamer"
      TIMEOUT 120)
endfunction()
