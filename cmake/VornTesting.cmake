# The tests' own code is compiled without optimisation: it drives windows
# and servers, whose code keeps the build's level, and most of a test
# unit's compile time went to optimising its many small test bodies. The
# test support libraries share the level, as their precompiled headers
# are read by the test programs.
# GCC warns of a fixture in an anonymous namespace of a file that a unit
# includes; in a unity unit that is every test file but the first, and
# the warning guards against nothing there.
function(vorn_test_code target)
  target_compile_options(${target} PRIVATE -O0 $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# vorn_add_test(NAME [NO_DISPLAY] [SANITIZED] [SHARDS n] SOURCES... LIBS ...):
# one gtest program, registered with CTest as n shards (GoogleTest's own
# sharding: each shard a process that runs every n-th case), so the
# program's cases run together, as a developer runs it, and the start of an
# application and a browser engine is paid once a shard, not once a case.
# More shards for the programs that mostly wait (on servers, deadlines),
# so their waits overlap. Every test runs offscreen, with its own
# configuration folder, so no user setting is ever touched.
# NO_DISPLAY programs start no application object and link no window
# library of the tests' support, so they run with no display at all.
# SANITIZED programs are the ones the sanitizer build (VORN_SANITIZE) runs;
# that build compiles every other program too, for the compiler's warnings,
# but registers none of them.
function(vorn_add_test name)
  cmake_parse_arguments(ARG "NO_DISPLAY;SANITIZED" "SHARDS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # Compiled a few test files a unit: reading the precompiled headers and
  # making the code of GoogleTest's and the HTTP library's templates took
  # more than half of each test file's own compile time. A test file's
  # local names therefore must not repeat another's of the same program.
  # Without precompiled headers (the check that each file includes what it
  # uses) each file is compiled alone, so that none leans on another's.
  if(VORN_PCH)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
  vorn_test_code(${name})
  if(ARG_NO_DISPLAY)
    # GoogleTest's headers alone load slower precompiled than parsed.
    set(support vorn_test_plain_main)
  else()
    set(support vorn_test_support)
    vorn_reuse_pch(${name} vorn_test_support)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${support} GTest::gtest GTest::gmock)
  if(VORN_SANITIZE AND NOT ARG_SANITIZED)
    vorn_checked_only(${name})
    return()
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(test ${name})
    if(ARG_SHARDS GREATER 1)
      set(test ${name}.${shard})
    endif()
    add_test(NAME ${test} COMMAND ${name} --gtest_brief=1)
    # The time-out is a shard's whole: a hung case still ends its shard.
    set_tests_properties(${test} PROPERTIES TIMEOUT 900 ENVIRONMENT
      "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard};QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;QT_MEDIA_BACKEND=gstreamer")
  endforeach()
endfunction()
