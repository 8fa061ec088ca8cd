#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the local run need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang clang-format
  libclang-rt-14-dev
  qt6-base-dev qt6-webengine-dev qt6-multimedia-dev libqt6opengl6-dev
  qml6-module-qtquick
  gstreamer1.0-plugins-good gstreamer1.0-plugins-base
  libcurl4-openssl-dev libpng-dev libjpeg-dev libgif-dev libsodium-dev
  libqrencode-dev libcpp-httplib-dev libsqlite3-dev libgtest-dev libgmock-dev
  libboost-dev libicu-dev libjemalloc-dev
  xvfb xauth xdotool fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
