#!/usr/bin/env bash
# Installs the build into a fresh folder and checks that a desktop would find
# and start the program there: launcher, bundle, menu entry, icons, metadata.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
cmake --install "$build" --prefix "$dest/prefix" >/dev/null
p=$dest/prefix
fail() { echo "install_test: $*" >&2; exit 1; }

[ -x "$p/bin/pigmora" ] || fail "no launcher"
[ -x "$p/lib/pigmora/pigmora.bin" ] || fail "no program in lib/pigmora"
[ -d "$p/lib/pigmora/MANUAL" ] || fail "no MANUAL folder"
[ -d "$p/lib/pigmora/spi" ] || fail "no spi folder"
desktop=$p/share/applications/io.pigmora.Pigmora.desktop
[ -f "$desktop" ] || fail "no menu entry"
grep -qx "Exec=$p/bin/pigmora" "$desktop" || fail "menu entry does not start the installed launcher"
grep -qx "Icon=pigmora" "$desktop" || fail "menu entry names no icon"
[ -f "$p/share/icons/hicolor/scalable/apps/pigmora.svg" ] || fail "no scalable icon"
for s in 16 32 48 64 128 256; do
  [ -f "$p/share/icons/hicolor/${s}x${s}/apps/pigmora.png" ] || fail "no ${s}px icon"
done
[ -f "$p/share/metainfo/io.pigmora.Pigmora.metainfo.xml" ] || fail "no AppStream data"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop"; fi

# The launcher starts the program from its bundle folder, from anywhere.
cat >"$p/lib/pigmora/pigmora.bin" <<'SH'
#!/bin/sh
pwd
SH
[ "$(cd / && "$p/bin/pigmora")" = "$(cd "$p/lib/pigmora" && pwd -P)" ] || fail "launcher does not start in the bundle"
echo "install_test: ok"
