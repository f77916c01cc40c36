#!/usr/bin/env bash
# Installs what building, playing and testing need on Debian 12, only what is missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang-format git
  libglm-dev libsqlite3-dev sqlite3 librecast-dev libstb-dev zlib1g-dev
  libcli11-dev
  libsdl2-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0 mesa-utils
  fonts-dejavu-core
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
