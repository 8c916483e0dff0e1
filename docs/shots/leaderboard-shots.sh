#!/bin/sh
# Makes docs/shots/leaderboard.png and docs/shots/leaderboard-rename.png. The ranking comes from
# the leaderboard service, and no script line can answer for it, so the pictures are drawn by a
# test of the UI tests: the shipped game at its main menu, 排行榜 pressed, the answer filled from a
# fixture of ten players (one name holding a colour tag, shown as typed), then 改名 with a name
# typed. Run from the repository after building into build-h (or pass the build folder):
#   docs/shots/leaderboard-shots.sh [BUILD]
set -e
build=${1:-build-h}
TL_SHOTS_DIR=$(dirname "$0") "$build/tests/tests_ui" --gtest_also_run_disabled_tests \
  --gtest_filter='LeaderboardShots.*'
