#!/usr/bin/env bash
# Installs what is missing, builds the framework, both plug-ins and the
# stand-in host, then renders a built-in demo signal through the stereo and
# the mono plug-in into WAV files, takes a snapshot of each plug-in's editor
# showing the settings it rendered with, and prints where they are.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh build -DMORVIK_BUILD_TESTS=OFF -DMORVIK_BUILD_BENCHMARKS=OFF
host=build/platform/host/plughost
out="$PWD/build/demo"
mkdir -p "$out"
# The plug-ins keep their preferences in the user's folder: keep the demo's inside the build.
export XDG_CONFIG_HOME="$out/config"
"$host" demo-signal --out "$out/demo-stereo.wav" --channels 2
"$host" demo-signal --out "$out/demo-mono.wav" --channels 1
"$host" render --plugin build/effects/chorus/ZandorChorusStereo.so --in "$out/demo-stereo.wav" \
  --out "$out/demo-stereo-chorus.wav" --set Wet=100 --set Depth=80 --state-out "$out/demo-stereo.state"
"$host" render --plugin build/effects/chorus/ZandorChorusMono.so --in "$out/demo-mono.wav" \
  --out "$out/demo-mono-chorus.wav" --set Wet=100 --set Depth=80 --state-out "$out/demo-mono.state"
"$host" editor --plugin build/effects/chorus/ZandorChorusStereo.so --state-in "$out/demo-stereo.state" \
  --snapshot "$out/editor-stereo.png"
"$host" editor --plugin build/effects/chorus/ZandorChorusMono.so --state-in "$out/demo-mono.state" \
  --snapshot "$out/editor-mono.png"
echo "Built into build/."
echo "Demo signal (generated): $out/demo-stereo.wav and $out/demo-mono.wav"
echo "Through ZandorChorusStereo: $out/demo-stereo-chorus.wav"
echo "Through ZandorChorusMono:   $out/demo-mono-chorus.wav"
echo "Their editors (snapshots):  $out/editor-stereo.png and $out/editor-mono.png"
