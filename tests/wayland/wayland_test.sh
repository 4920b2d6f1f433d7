#!/usr/bin/env bash
# The built program as a native Wayland client under weston's headless
# back-end, driven through AT-SPI (see drive.py); the settings file must then
# hold the new colours.
#   wayland_test.sh BUNDLE_DIR SEAT_MODULE
set -euo pipefail
bundle=$1 seat=$2
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${PIGMORA_PRIVATE_BUS:-}" ]; then  # AT-SPI needs a session bus of its own
  PIGMORA_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@" 2> >(grep -v 'fd limit' >&2)
fi

work=$(mktemp -d)
weston_pid= app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "wayland: $*" >&2; exit 1; }

# A compositor of our own: its socket in a private runtime folder; pixman so
# that the screenshot has pixels; --debug lets weston-screenshooter ask for
# one; our seat module gives it the seat that the clipboard needs.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR" "$work/shots"
unset DISPLAY
weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --socket=pigmora-test \
  --idle-time=0 --no-config --debug --modules="$seat" --log="$work/weston.log" 2>/dev/null &
weston_pid=$!
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/pigmora-test" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/pigmora-test" ] || { cat "$work/weston.log" >&2; fail "weston did not start"; }
export WAYLAND_DISPLAY=pigmora-test QT_QPA_PLATFORM=wayland LC_ALL=C.UTF-8
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

cp -a "$bundle" "$work/bundle"
printf '[Application]\r\nName=Pigmora\r\n[Color]\r\nTextR=010\r\nTextG=020\r\nTextB=030\r\n[CheckBox]\r\nEndKakunin=1\r\n[Susie]\r\nSPIFile=%s\r\n[Copy]\r\nEx01=color:#%%TC;\r\n' \
  "$work/bundle/spi" >"$work/bundle/pigmora.DAT"
(cd "$work/bundle" && exec ./pigmora.bin) &
app_pid=$!

PYTHONPATH=$here/../atspi timeout 120 /usr/bin/python3 "$here/drive.py" "$work/shots"

for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app_pid" 2>/dev/null && fail "program did not end"
wait "$app_pid" || fail "program ended with status $?"
app_pid=
grep -q $'TextR=011\r' "$work/bundle/pigmora.DAT" || fail "settings file lacks the new text colour"
grep -q $'BackB=086\r' "$work/bundle/pigmora.DAT" || fail "settings file lacks the new background"
grep -q $'Ex01=color:#%TC;\r' "$work/bundle/pigmora.DAT" || fail "settings file lost the template"
echo "wayland: ok"
