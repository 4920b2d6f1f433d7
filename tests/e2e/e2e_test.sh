#!/usr/bin/env bash
# The built program on a real X display, driven by real input events:
# a slider step, a copy through the copy dialog read back from the X
# clipboard by another program, a colour picked from another program's window
# with Ctrl+P and checked in Ctrl+K's table, JPEG, AVIF, JPEG XL, SVG and TIFF
# wallpapers through our plug-ins checked on the screen, Ctrl+M cycling the
# colour-vision simulation on the screen, a dark variant made and checked,
# its stylesheet copied and shown by Chromium, and the End button writing the
# settings file.
#   e2e_test.sh BUNDLE_DIR XPIXEL XCOLOURWIN
set -euo pipefail
bundle=$1 xpixel=$2 xcolourwin=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
xvfb_pid= app_pid= colour_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$colour_pid" ] && kill "$colour_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# What a failure leaves to go on: the windows on the screen and the program's log.
fail() {
  echo "e2e: $*" >&2
  if [ -n "${DISPLAY:-}" ]; then
    echo "e2e: windows on the screen:" >&2
    for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
      echo "  $(xdotool getwindowname "$w" 2>/dev/null) $(xdotool getwindowgeometry "$w" 2>/dev/null | tr -s '\n ' ' ')" >&2
    done
  fi
  [ -s "$work/app.log" ] && { echo "e2e: the program's log:" >&2; sed 's/^/  /' "$work/app.log" >&2; }
  exit 1
}
step() { echo "e2e: $*"; }

# A private X display.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"
unset QT_QPA_PLATFORM
# Windows are found by their Japanese titles. Without a UTF-8 locale (a bare
# container has none) Qt writes the legacy title property as Latin-1 and
# xdotool no longer matches it, though the window is right.
export LC_ALL=C.UTF-8

cp -a "$bundle" "$work/bundle"
printf '[Application]\r\nName=Pigmora\r\n[Color]\r\nTextR=010\r\nTextG=020\r\nTextB=030\r\n[CheckBox]\r\nEndKakunin=1\r\n[Susie]\r\nSPIFile=%s\r\n[Copy]\r\nEx01=color:#%%TC;\r\nEx02=%%{css}\r\n' \
  "$work/bundle/spi" >"$work/bundle/pigmora.DAT"
(cd "$work/bundle" && exec ./pigmora.bin 2>"$work/app.log") &
app_pid=$!

wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Pigmora$' | head -1) || fail "no main window"
eval "$(xdotool getwindowgeometry --shell "$wid")"
wx=$X wy=$Y
click() { xdotool mousemove --sync $((wx + $1)) $((wy + $2)) click 1; }
wait_window() { timeout 10 xdotool search --sync --onlyvisible --name "$1" | head -1; }
# Runs the command until it succeeds, for up to five seconds: the state each
# step waits for, rather than a guess at how long it takes.
poll() { for _ in $(seq 100); do "$@" && return 0; sleep 0.05; done; return 1; }
# The same for up to twenty seconds: past the decode helper's own time limit.
poll_long() { for _ in $(seq 400); do "$@" && return 0; sleep 0.05; done; return 1; }
gone() { ! xdotool search --onlyvisible --name "$1" >/dev/null; }
wait_gone() { poll gone "$1"; }
clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null; }
clipboard_is() { [ "$(clipboard)" = "$1" ]; }

step "a step of the red slider's right arrow"
click 216 255  # the program takes the clicks in order: the copy below sees the step

step "copy 拡張１ through the copy dialog"
click 340 210
dlg=$(wait_window '^クリップボードへのコピー$') || fail "no copy dialog"
xdotool windowfocus --sync "$dlg" key Return
wait_gone '^クリップボードへのコピー$' || fail "copy dialog stayed"
poll clipboard_is "color:#0B141E;" || fail "clipboard holds '$(clipboard)'"

open_wallpaper() {  # open_wallpaper FILE: typed into the open dialog
  xdotool mousemove --sync 0 0  # a pointer already on the button would keep --sync waiting
  click 344 234
  fdlg=$(wait_window '^壁紙ﾌｧｲﾙｵｰﾌﾟﾝ$') || fail "no open dialog"
  xdotool windowfocus --sync "$fdlg"
  xdotool type --delay 5 "$1"
  xdotool key Return
  wait_gone '^壁紙ﾌｧｲﾙｵｰﾌﾟﾝ$' || fail "open dialog stayed"
}
near() { [ $(($1 - $2)) -le 6 ] && [ $(($2 - $1)) -le 6 ]; }
corner() { "$xpixel" $((wx + 20)) $((wy + 14)); }  # the preview's top left, on the screen
corner_near() {
  local pixel
  pixel=$(corner)
  near $((16#${pixel:0:2})) $((16#${1:0:2})) && near $((16#${pixel:2:2})) $((16#${1:2:2})) &&
    near $((16#${pixel:4:2})) $((16#${1:4:2}))
}
preview_shows() {  # preview_shows RRGGBB
  poll_long corner_near "$1" || fail "preview shows $(corner), not the wallpaper $1"
}

step "a JPEG wallpaper through ifjpeg.spi"
click 384 192  # 壁紙使用, before there is a picture: the one read next shows at once
open_wallpaper "$here/wall.jpg"
preview_shows 3366CC

for wall in avif:CC3366 jxl:33CC66 svg:996633 tif:663399; do
  step "a ${wall%%:*} wallpaper"
  open_wallpaper "$here/wall.${wall%%:*}"
  preview_shows "${wall#*:}"
done

step "Ctrl+M: 1型 changes the preview, 全色盲 makes it grey, the fifth press ends it"
spot() { "$xpixel" $((wx + 20)) $((wy + 150)); }
spot_is() { [ "$(spot)" = "$1" ]; }
spot_is_not() { [ "$(spot)" != "$1" ]; }
spot_grey() { local p; p=$(spot); [ "${p:0:2}" = "${p:2:2}" ] && [ "${p:2:2}" = "${p:4:2}" ]; }
before=$(spot)
xdotool windowfocus --sync "$wid" key ctrl+m
poll spot_is_not "$before" || fail "1型 left the preview at $before"
xdotool key ctrl+m ctrl+m ctrl+m
poll spot_grey || fail "全色盲 shows $(spot)"
xdotool key ctrl+m
poll spot_is "$before" || fail "without simulation the preview shows $(spot), not $before"

step "Ctrl+P takes another window's colour as the page background"
xdotool mousemove --sync 0 0  # the pointer still rests on the check box
click 384 192  # 壁紙使用 off: the page background shows again
"$xcolourwin" 700 400 120 90 8A2BE2 &
colour_pid=$!
wait_window '^xcolourwin$' >/dev/null || fail "no window to pick from"
click 324 172  # 背景
xdotool windowfocus --sync "$wid" key ctrl+p
wait_window '^スポイト$' >/dev/null || fail "no picker"
xdotool mousemove --sync 760 445 click 1
wait_gone '^スポイト$' || fail "picker stayed"
kill "$colour_pid"; colour_pid=
poll eval '[ "$(corner)" = 8A2BE2 ]' || fail "preview shows $(corner), not the picked 8A2BE2"

step "Ctrl+K: the body text on that background, copied with Ctrl+C"
xdotool windowfocus --sync "$wid" key ctrl+k
check=$(wait_window '^配色チェック$') || fail "no contrast check"
xdotool windowfocus --sync "$check" key ctrl+c
expected=$'本文／背景\t0B141E\t8A2BE2\t3.11\tfail\tpass\tfail\tfail\t24.7\tbg A34FFF'
poll eval '[ "$(clipboard | sed -n 2p)" = "$expected" ]' ||
  fail "table row '$(clipboard | sed -n 2p)'"
xdotool windowfocus --sync "$check" key Escape
wait_gone '^配色チェック$' || fail "contrast check stayed"

step "Ctrl+Shift+D: a dark variant whose every row passes AA normal text"
xdotool windowfocus --sync "$wid" key ctrl+shift+d
wait_window '^Pigmora - ダーク$' >/dev/null || fail "no dark variant in the title"
xdotool key ctrl+k
check=$(wait_window '^配色チェック$') || fail "no contrast check"
xdotool windowfocus --sync "$check" key ctrl+c
poll eval '[ "$(clipboard | sed -n 2p | cut -f1)" = 本文／背景 ] && [ "$(clipboard | sed -n 2p | cut -f3)" != 8A2BE2 ]' ||
  fail "the check shows '$(clipboard | sed -n 2p)'"
table=$(clipboard)
failing=$(echo "$table" | awk -F'\t' 'NR > 1 && $5 == "fail"')
[ -z "$failing" ] || fail "rows failing AA normal text in the dark variant: $failing"
dark_bg=$(echo "$table" | sed -n 2p | cut -f3)
xdotool windowfocus --sync "$check" key Escape
wait_gone '^配色チェック$' || fail "contrast check stayed"

step "Ctrl+D shows the light variant again; 拡張２ copies both as a stylesheet that Chromium shows"
xdotool windowfocus --sync "$wid" key ctrl+d
wait_window '^Pigmora - ライト$' >/dev/null || fail "no light variant in the title"
click 391 210
dlg=$(wait_window '^クリップボードへのコピー$') || fail "no copy dialog"
xdotool windowfocus --sync "$dlg" key Return
wait_gone '^クリップボードへのコピー$' || fail "copy dialog stayed"
poll eval 'clipboard | grep -q "prefers-color-scheme: dark"' || fail "clipboard holds '$(clipboard)'"
{
  echo '<!DOCTYPE html><html><head><style>'
  clipboard
  echo '</style></head><body><p id="read"></p><script>'
  echo 'document.getElementById("read").textContent = "bg=" + getComputedStyle(document.body).backgroundColor;'
  echo '</script></body></html>'
} >"$work/css.html"
shown_bg() {  # shown_bg [CHROMIUM FLAG]: the body's background as Chromium computes it
  chromium --headless --no-sandbox --disable-gpu --no-first-run --user-data-dir="$work/chromium" "$@" \
    --dump-dom "file://$work/css.html" 2>/dev/null | grep -o 'bg=rgb([0-9, ]*)'
}
rgb() { echo "bg=rgb($((16#${1:0:2})), $((16#${1:2:2})), $((16#${1:4:2})))"; }
[ "$(shown_bg)" = "$(rgb 8A2BE2)" ] || fail "light preference: $(shown_bg), not 8A2BE2"
[ "$(shown_bg --force-dark-mode)" = "$(rgb "$dark_bg")" ] ||
  fail "dark preference: $(shown_bg --force-dark-mode), not $dark_bg"

step "End, answered Yes"
click 432 296
q=$(wait_window '^確認$') || fail "no question"
xdotool windowfocus --sync "$q" key alt+y
poll eval '! kill -0 "$app_pid" 2>/dev/null' || fail "program did not end"
wait "$app_pid" || fail "program ended with status $?"
app_pid=
grep -q $'TextR=011\r' "$work/bundle/pigmora.DAT" || fail "settings file lacks the new colour"
grep -q $'Ex01=color:#%TC;\r' "$work/bundle/pigmora.DAT" || fail "settings file lost the template"
grep -q $'^\\[DarkColor\\]\r' "$work/bundle/pigmora.DAT" || fail "settings file lacks the dark variant"
echo "e2e: ok"
