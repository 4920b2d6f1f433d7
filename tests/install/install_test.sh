#!/usr/bin/env bash
# Installs the build into a fresh folder and checks that a desktop would find
# and start the program there: launcher, bundle, every plug-in built, menu
# entry, icons, metadata; then runs the installed program on a private X
# display and checks that it keeps its settings with the user, not in its
# own folder, whoever runs it (root included).
#   install_test.sh BUILD_DIR PLUGINS   (PLUGINS: our plug-ins, "ifjpeg,ifgif,...")
set -euo pipefail
build=$1 plugins=$2
dest=$(mktemp -d)
xvfb_pid= app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$dest"
}
trap cleanup EXIT
cmake --install "$build" --prefix "$dest/prefix" >/dev/null
p=$dest/prefix
lib=$p/lib/pigmora
fail() { echo "install_test: $*" >&2; exit 1; }

[ -x "$p/bin/pigmora" ] || fail "no launcher"
[ -x "$lib/pigmora.bin" ] || fail "no program in lib/pigmora"
[ -f "$lib/MANUAL/index.html" ] || fail "no help pages"
[ -f "$lib/pigmora.installed" ] || fail "the installed bundle is not marked as installed"

# The plug-ins installed are exactly the ones built.
names() { for f in "$@"; do [ -e "$f" ] && basename "$f" .spi; done | sort | tr '\n' ' '; }
wanted=$(tr ',' '\n' <<<"$plugins" | sort | tr '\n' ' ')
built=$(names "$build"/bundle/spi/*.spi)
installed=$(names "$lib"/spi/*.spi)
[ "$built" = "$wanted" ] || fail "built plug-ins '$built', the build's list '$wanted'"
[ "$installed" = "$built" ] || fail "installed plug-ins '$installed', built '$built'"

desktop=$p/share/applications/io.pigmora.Pigmora.desktop
[ -f "$desktop" ] || fail "no menu entry"
grep -qx "Exec=$p/bin/pigmora" "$desktop" || fail "menu entry does not start the installed launcher"
grep -qx "Icon=pigmora" "$desktop" || fail "menu entry names no icon"
[ "$(grep -c '^Categories=Graphics;' "$desktop")" = 1 ] || fail "Graphics is not the main category"
for key in 'Name\[ja\]' 'Comment\[ja\]' Keywords 'Keywords\[ja\]'; do
  grep -q "^$key=" "$desktop" || fail "menu entry has no $key"
done
[ -f "$p/share/icons/hicolor/scalable/apps/pigmora.svg" ] || fail "no scalable icon"
for s in 16 32 48 64 128 256; do
  [ -f "$p/share/icons/hicolor/${s}x${s}/apps/pigmora.png" ] || fail "no ${s}px icon"
done
metainfo=$p/share/metainfo/io.pigmora.Pigmora.metainfo.xml
[ -f "$metainfo" ] || fail "no AppStream data"
! grep -q '@' "$metainfo" || fail "AppStream data with a placeholder left: $(grep '@' "$metainfo")"
[ -f "$p/share/man/man1/pigmora.1.gz" ] || fail "no manual page"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop"; fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$metainfo" >"$dest/as.log" 2>&1 ||
    { cat "$dest/as.log" >&2; fail "AppStream data does not validate"; }
fi

# The installed program, run on a private display by this user (root in a
# container), ends through its End button: the settings file lands in the
# user's configuration folder and nothing is written into the bundle.
exec 3>"$dest/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$dest/display" ] && break; sleep 0.05; done
[ -s "$dest/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$dest/display")" LC_ALL=C.UTF-8
unset QT_QPA_PLATFORM
export HOME=$dest/home XDG_CONFIG_HOME=$dest/config
mkdir -p "$HOME" "$XDG_CONFIG_HOME/pigmora"
settings=$XDG_CONFIG_HOME/pigmora/pigmora.DAT
# No question at the start (a plug-in folder is named) nor at the end.
printf '[Application]\r\nName=Pigmora\r\n[CheckBox]\r\nEndKakunin=0\r\n[Susie]\r\nSPIFile=%s\r\n' \
  "$lib/spi" >"$settings"
touch "$dest/before"
sleep 1  # file times in whole seconds on some file systems
(cd / && exec "$p/bin/pigmora") &
app_pid=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Pigmora$' | head -1) || fail "no main window"
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove --sync $((X + 430)) $((Y + 296)) click 1  # 終了(X)
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$app_pid" 2>/dev/null || fail "the program did not end"
app_pid=
grep -q '^Version=Version ' "$settings" || fail "the settings were not written to $settings"
[ ! -e "$lib/pigmora.DAT" ] || fail "settings written beside the installed program"
written=$(find "$lib" -newer "$dest/before")
[ -z "$written" ] || fail "written into the installed bundle: $written"

# The launcher starts the program from its bundle folder, from anywhere.
cat >"$lib/pigmora.bin" <<'SH'
#!/bin/sh
pwd
SH
[ "$(cd / && "$p/bin/pigmora")" = "$(cd "$lib" && pwd -P)" ] || fail "launcher does not start in the bundle"
echo "install_test: ok"
