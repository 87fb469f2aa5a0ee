#!/usr/bin/env bash
# Installs what the build, the tests, the demo and the fuzz targets (clang) need on a Debian machine.
# Installs only what is missing, so a machine that has everything is not touched.
set -euo pipefail
packages=(g++ cmake make pkg-config liblua5.1-0-dev libgtest-dev libgmock-dev libbenchmark-dev binutils diffutils
  clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
