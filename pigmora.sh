#!/usr/bin/env bash
# Set up, build and run Pigmora, or run its tests.
#   ./pigmora.sh        install what is missing, build the program, start it
#   ./pigmora.sh test   install what is missing, build, run every test,
#                       then again under AddressSanitizer + UndefinedBehaviorSanitizer
#   ./pigmora.sh fuzz [SECONDS]   run every fuzz target for SECONDS (default 60) each
#   ./pigmora.sh package   build the Debian package (build/pigmora_*.deb) and check it with lintian,
#                          hardening included
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  libgtest-dev libgmock-dev libbenchmark-dev
  libjpeg62-turbo-dev libgif-dev libpng-dev libwebp-dev
  libavif-dev libjxl-dev librsvg2-dev libtiff-dev
  libseccomp-dev bubblewrap
  fonts-ipafont-gothic qt6-translations-l10n desktop-file-utils
  xvfb xdotool xclip libx11-dev dbus-daemon xdg-utils appstream
  qt6-wayland weston libweston-10-dev wl-clipboard at-spi2-core python3-pyatspi
)

install_missing() {  # install_missing [extra packages...]
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "pigmora.sh: installing ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "pigmora.sh: need root or sudo to install ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q || { echo "pigmora.sh: apt-get update failed" >&2; exit 1; }
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" \
    || { echo "pigmora.sh: could not install ${missing[*]}" >&2; exit 1; }
}

configure() {  # configure DIR [extra cmake args...]
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

build() {  # build DIR [extra cmake args...]: everything, tests and benchmarks included
  configure "$@"
  cmake --build "$1" -j "$(nproc)"
}

case "${1:-run}" in
  run)
    install_missing
    # Only the program and its plug-ins: the tests and benchmarks wait for `test`.
    configure build
    cmake --build build -j "$(nproc)" --target pigmora
    cd build/bundle
    exec ./pigmora.bin
    ;;
  test)
    install_missing chromium  # reads the copy templates' stylesheet as a browser does
    export QT_QPA_PLATFORM=offscreen
    build build
    ctest --test-dir build --output-on-failure -j "$(nproc)"
    build build-asan -DPIGMORA_SANITIZE=ON
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
    ;;
  fuzz)
    install_missing clang libclang-rt-14-dev
    seconds=${2:-60}
    CC=clang CXX=clang++ build build-fuzz -DPIGMORA_FUZZ=ON
    found=0
    for target in build-fuzz/tests/fuzz/fuzz_*; do
      name=${target##*/fuzz_}
      corpus=build-fuzz/corpus/$name findings=build-fuzz/findings/$name
      rm -rf "$findings"  # what an earlier run found is in the tree's corpus once fixed
      mkdir -p "$corpus" "$findings"
      echo "== fuzz_$name for ${seconds}s"
      "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/" \
        "$corpus" "tests/fuzz/corpus/$name" 2>&1 | grep -E '^(stat::number_of_executed_units|==|SUMMARY|.*property failed)' || true
      if [ -n "$(ls -A "$findings")" ]; then
        echo "pigmora.sh: fuzz_$name found inputs that fail, in $findings" >&2
        found=1
      fi
    done
    exit $found
    ;;
  package)
    install_missing lintian
    build build
    (cd build && cpack -G DEB)
    # With the informational tags, as a binary without immediate binding is
    # only that. No fortified call is no fault in a binary that makes no call
    # whose buffer size the compiler knows, as in most of ours.
    lintian --pedantic --display-info --fail-on error build/pigmora_*.deb | tee build/lintian.txt
    if grep 'hardening-' build/lintian.txt | grep -qv 'hardening-no-fortify-functions'; then
      echo "pigmora.sh: the package's binaries lack hardening (build/lintian.txt)" >&2
      exit 1
    fi
    ;;
  *)
    echo "usage: $0 [test|fuzz [SECONDS]|package]" >&2
    exit 2
    ;;
esac
