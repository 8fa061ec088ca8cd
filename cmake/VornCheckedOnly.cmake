# The sanitizer build (scripts/configure-clang.sh) runs only the window-free
# and server programs, but compiles the window units too, for clang's
# warnings. With VORN_WINDOWS_CHECKED_ONLY those units are compiled for the
# compiler's checks alone, with no code made and nothing linked: the same
# warnings and errors at a third of the time.
option(VORN_WINDOWS_CHECKED_ONLY
  "Compile the window units for the compiler's checks only (needs clang)" OFF)

# Marks `target` as a window unit that this build never runs or links into
# a program it runs.
function(vorn_checked_only target)
  if(NOT VORN_WINDOWS_CHECKED_ONLY)
    return()
  endif()
  set(script ${PROJECT_SOURCE_DIR}/cmake/checked-only.sh)
  set(launcher ${script} compile)
  if(CMAKE_CXX_COMPILER_LAUNCHER)
    list(APPEND launcher ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
  set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${launcher}"
    RULE_LAUNCH_LINK "${script} link")
endfunction()
