#!/bin/bash
# package-check.sh BUILD_DIR: builds the Debian packages of BUILD_DIR with CPack, checks them
# with lintian and desktop-file-validate, unpacks the game's package into a fresh scratch root and
# starts the game from there on a fresh XDG data folder, as an installed copy runs: it must reach
# its quit save without --resources and write nothing under the installation.
set -eu
build=$(cd "${1:?build folder}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package-check: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/debs" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
game=$(ls "$work"/debs/taleloom_*.deb)
server=$(ls "$work"/debs/taleloom-server_*.deb)

# The library dependencies come from the binaries (dpkg-shlibdeps), not from a list.
dpkg-deb --field "$game" Depends | grep -q "libsdl2-2.0-0" || fail "no SDL2 dependency: $(dpkg-deb --field "$game" Depends)"
dpkg-deb --field "$server" Depends | grep -q "libsqlite3" || fail "no SQLite dependency"

if ! lintian --tag-display-limit 0 "$game" "$server" > "$work/lintian.log" 2>&1; then
  grep -q '^E:' "$work/lintian.log" && { cat "$work/lintian.log" >&2; fail "lintian reports errors"; }
fi
grep '^[EW]:' "$work/lintian.log" || true

root="$work/root"
mkdir -p "$root"
dpkg -x "$game" "$root"
dpkg -x "$server" "$root"
desktop-file-validate "$root/usr/share/applications/taleloom.desktop" || fail "desktop entry invalid"
for size in 16 32 48 256; do
  [ -s "$root/usr/share/icons/hicolor/${size}x${size}/apps/taleloom.png" ] || fail "no ${size}px icon"
done
[ -s "$root/usr/share/man/man6/taleloom.6.gz" ] || fail "no manual page"
[ -s "$root/usr/lib/taleloom/taleloom-window.so" ] || fail "no window front end in usr/lib/taleloom"

touch "$work/before"
mkdir -p "$work/elsewhere"
( cd "$work/elsewhere" && env -u TALELOOM_DATA HOME="$work/home" XDG_DATA_HOME="$work/xdg" \
    "$root/usr/bin/taleloom" --ui none --frames 10 > "$work/game.log" 2>&1 ) ||
  { cat "$work/game.log" >&2; fail "the installed game did not run"; }
[ -s "$work/xdg/taleloom/Resources/SaveFiles/Normal/PlayerData.bytes" ] ||
  { cat "$work/game.log" >&2; fail "no save under the XDG data folder"; }
# The window front end is loaded from the installation too (drawn off-screen: no display needed).
( cd "$work/elsewhere" && env -u TALELOOM_DATA HOME="$work/home" XDG_DATA_HOME="$work/xdg" \
    "$root/usr/bin/taleloom" --ui window-offscreen --frames 3 > "$work/window.log" 2>&1 ) ||
  { cat "$work/window.log" >&2; fail "the installed game did not run with its window front end"; }
grep -q "first frame drawn .* (--ui window-offscreen)" "$work/window.log" ||
  { cat "$work/window.log" >&2; fail "no first frame drawn by the installed window front end"; }
written=$(find "$root" -newer "$work/before" -print)
[ -z "$written" ] || fail "written under the installation: $written"
"$root/usr/bin/taleloom-server" --version | grep -q "^taleloom-server " || fail "server --version"
echo "package-check: $(basename "$game") and $(basename "$server") install and start"
