#!/usr/bin/env bash
# The compiler launcher of the window units in a build that runs none of
# them (the sanitizer build, see VornCheckedOnly.cmake).
#   compile COMMAND...  runs the compiler for its warnings and errors alone,
#                       and leaves an empty file where the object would be;
#                       a precompiled header is still made, as those
#                       checks read it.
#   link COMMAND...     leaves an empty file where the program would be,
#                       and makes no archive: nothing in the build runs or
#                       links either.
set -euo pipefail
mode=$1
shift
out=
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  [ "${args[i]}" = -o ] && out=${args[i + 1]}
done
case $mode in
compile)
  for arg in "$@"; do
    [ "$arg" = -emit-pch ] && exec "$@"
  done
  "$@" -fsyntax-only
  : >"$out"
  ;;
link)
  [ -z "$out" ] || : >"$out"
  ;;
esac
