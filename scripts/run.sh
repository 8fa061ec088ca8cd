#!/usr/bin/env bash
# Builds the programs, starts the two local servers with a demo account and
# starts the client against them (under Xvfb when there is no display). The
# servers stay up until no program of run/client is left: the client hands
# over to the updater, which fetches the new client from the main server and
# starts it.
set -euo pipefail

# Whether a process runs a program of the folder, also one whose file was
# replaced while it ran (the updater writes the new client over the old).
# One find for every process: a process that ends meanwhile is skipped.
programs_run_from() {
  [ -n "$(find /proc/[0-9]*/exe -maxdepth 0 -lname "$1/*" -print -quit 2>/dev/null)" ]
}

# The client starts the updater and ends; the updater starts the new client
# and ends. Each starts the next before it ends, so the folder is never
# without a running program until the round is over.
wait_for_programs_of() {
  echo "Waiting until no program of $1 runs (Ctrl-C stops the servers now)"
  while programs_run_from "$1"; do
    sleep 1
  done
}

# Starts the servers of run/main and run/second, which stop when this
# shell ends.
start_servers() {
  local vornsrv=$1
  "$vornsrv" serve --data run/main --port "$main_port" >run/main.log 2>&1 &
  main_pid=$!
  "$vornsrv" serve --data run/second --port "$second_port" >run/second.log 2>&1 &
  second_pid=$!
  trap 'kill $main_pid $second_pid 2>/dev/null || true' EXIT
  # Ctrl-C may come while a command of the wait has the terminal; the shell
  # ends then too, whatever that command made of the signal.
  trap 'exit 130' INT
  trap 'exit 143' TERM
  sleep 0.5
}

# Runs run/client/VORNscript and waits for the programs it leaves running;
# under Xvfb the wait runs inside, so that the display lasts as long.
run_client() {
  local folder
  folder=$(realpath run/client)
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    run/client/VORNscript || true
    wait_for_programs_of "$folder"
  else
    xvfb-run -a -s "-screen 0 1600x1000x24" bash -c \
      "$(declare -f programs_run_from wait_for_programs_of)
       run/client/VORNscript || true
       wait_for_programs_of '$folder'"
  fi
}

main() {
  cd "$(dirname "$0")/.."
  bash scripts/install-deps.sh
  # A folder of its own, so that the test build in build/ keeps its test
  # programs whatever was run last.
  local out=build-run
  cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
  cmake --build "$out" -j"$(nproc)" --target VORNscript vornupd vornsrv

  local demo_login=${VORN_DEMO_LOGIN:-demo}
  local demo_password=${VORN_DEMO_PASSWORD:-demo123}
  main_port=${VORN_MAIN_PORT:-8460}
  second_port=${VORN_SECOND_PORT:-8461}
  mkdir -p run/main run/second run/client

  local data
  for data in run/main run/second; do
    "$out"/server/vornsrv add-account --data "$data" --login "$demo_login" --password "$demo_password" >/dev/null || true
    "$out"/server/vornsrv seed-demo --data "$data" --login "$demo_login" >/dev/null 2>&1 || true
  done

  # The updater and the client, published on the main server and signed
  # with its release key, whose public half the client is given.
  mkdir -p run/main/vornnc
  cp "$out"/updater/vornupd "$out"/client/VORNscript run/main/vornnc/
  "$out"/server/vornsrv sign --data run/main vornupd >/dev/null
  VORN_RELEASE_KEY=$("$out"/server/vornsrv sign --data run/main VORNscript)
  export VORN_RELEASE_KEY

  start_servers "$out"/server/vornsrv
  echo "Servers on 127.0.0.1:$main_port and 127.0.0.1:$second_port"
  echo "Demo account: login '$demo_login', password '$demo_password'"

  export VORN_SITE_ROOT=${VORN_SITE_ROOT:-http://127.0.0.1:$main_port/}
  export VORN_SITE_ROOT2=${VORN_SITE_ROOT2:-http://127.0.0.1:$second_port/}
  export QT_MEDIA_BACKEND=gstreamer
  [ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
  # The client keeps its settings and adventure folders beside its program.
  cp "$out"/client/VORNscript run/client/VORNscript
  run_client
}

# Sourced, it only defines its steps (the tests run them with stand-ins).
if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
  main "$@"
fi
