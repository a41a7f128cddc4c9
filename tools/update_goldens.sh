#!/bin/sh
# Writes tests/golden/*.json again from the golden scripts (tests/golden/*.script), by running the
# golden play tests in update mode: review the diff and commit it when the change was meant.
# Usage: tools/update_goldens.sh [BUILD_DIR]   (default: build)
set -eu
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" -j8 --target play_tests raid
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy RAID_UPDATE_GOLDENS=1 \
    "$build/tests/play_tests" --gtest_filter='Scripts/GoldenRunPlayTest.*'
git status --short tests/golden
