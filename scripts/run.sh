#!/usr/bin/env bash
# Builds the programs, starts the two local servers with a demo account and
# starts the client against them (under Xvfb when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# A folder of its own, so that the test build in build/ keeps its test
# programs whatever was run last.
out=build-run
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
cmake --build "$out" -j"$(nproc)" --target VORNscript vornupd vornsrv

demo_login=${VORN_DEMO_LOGIN:-demo}
demo_password=${VORN_DEMO_PASSWORD:-demo123}
main_port=${VORN_MAIN_PORT:-8460}
second_port=${VORN_SECOND_PORT:-8461}
mkdir -p run/main run/second run/client

for data in run/main run/second; do
  "$out"/server/vornsrv add-account --data "$data" --login "$demo_login" --password "$demo_password" >/dev/null || true
  "$out"/server/vornsrv seed-demo --data "$data" --login "$demo_login" >/dev/null 2>&1 || true
done

# The updater and the client, published on the main server and signed with
# its release key, whose public half the client is given.
mkdir -p run/main/vornnc
cp "$out"/updater/vornupd "$out"/client/VORNscript run/main/vornnc/
"$out"/server/vornsrv sign --data run/main vornupd >/dev/null
VORN_RELEASE_KEY=$("$out"/server/vornsrv sign --data run/main VORNscript)
export VORN_RELEASE_KEY

"$out"/server/vornsrv serve --data run/main --port "$main_port" >run/main.log 2>&1 &
main_pid=$!
"$out"/server/vornsrv serve --data run/second --port "$second_port" >run/second.log 2>&1 &
second_pid=$!
trap 'kill $main_pid $second_pid 2>/dev/null || true' EXIT
sleep 0.5

echo "Servers on 127.0.0.1:$main_port and 127.0.0.1:$second_port"
echo "Demo account: login '$demo_login', password '$demo_password'"

export VORN_SITE_ROOT=${VORN_SITE_ROOT:-http://127.0.0.1:$main_port/}
export VORN_SITE_ROOT2=${VORN_SITE_ROOT2:-http://127.0.0.1:$second_port/}
export QT_MEDIA_BACKEND=gstreamer
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
# The client keeps its settings and adventure folders beside its program.
cp "$out"/client/VORNscript run/client/VORNscript
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  run/client/VORNscript
else
  xvfb-run -a -s "-screen 0 1600x1000x24" run/client/VORNscript
fi
