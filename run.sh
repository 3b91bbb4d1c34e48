#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Without a display the game
# plays 10 seconds headless and prints its report.
set -euo pipefail
cd "$(dirname "$0")"

./tools/install-deps.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)" --target tovaro

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  exec ./build/release/tovaro --headless --seconds 10 "$@"
fi
exec ./build/release/tovaro "$@"
