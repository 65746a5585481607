#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
# The window: SDL2, Mesa's OpenGL (software renderer included), stb for text and PNGs, a
# font; Xvfb lets the window tests run a real X display on a machine without one.
packages=(cmake ninja-build g++ pkgconf libgtest-dev libbullet-dev libbenchmark-dev
          libsdl2-dev libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libstb-dev fontconfig fonts-dejavu-core xvfb)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
