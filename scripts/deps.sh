#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
PACKAGES=(build-essential cmake ninja-build pkg-config lld
          libgtest-dev libgmock-dev libbenchmark-dev
          libxerces-c-dev libtinyxml-dev libantlr3c-dev libsndfile1-dev
          antlr3 default-jre-headless ccache
          libcairo2-dev libpng-dev libfreetype-dev libfontconfig1-dev fonts-dejavu-core
          libosmesa6-dev libglu1-mesa-dev libx11-dev xvfb xdotool twm openbox xdg-utils locales clang-format)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
