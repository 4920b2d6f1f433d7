#!/usr/bin/env bash
# The program as Orca sees it: on a private Xvfb display and a private session
# bus with the AT-SPI bus, every window is walked for controls without a name
# (walk.py), or, under another locale, for names in the wrong language.
#   walk_test.sh BUNDLE_DIR [SCRIPT.py LANG]
set -euo pipefail
bundle=$1 script=${2:-walk.py} locale=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
xvfb_pid= app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${PIGMORA_PRIVATE_BUS:-}" ]; then  # the walk needs a session bus of its own
  PIGMORA_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@" 2> >(grep -v 'fd limit' >&2)
fi

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "walk: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")" QT_QPA_PLATFORM=xcb
if [ -n "$locale" ]; then
  unset LC_ALL LC_MESSAGES LANGUAGE
  export LANG=$locale
else
  export LC_ALL=C.UTF-8
fi
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

cp -a "$bundle" "$work/bundle"
printf '[Application]\r\nName=Pigmora\r\n[Color]\r\nTextR=010\r\nTextG=020\r\nTextB=030\r\n[CheckBox]\r\nEndKakunin=0\r\n[Susie]\r\nSPIFile=%s\r\n' \
  "$work/bundle/spi" >"$work/bundle/pigmora.DAT"
(cd "$work/bundle" && exec ./pigmora.bin) &
app_pid=$!
PYTHONPATH=$here timeout 120 /usr/bin/python3 "$here/$script"
