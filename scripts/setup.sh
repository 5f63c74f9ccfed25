#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need,
# and only those that are missing. Safe to run again: then it installs nothing.
set -euo pipefail

packages=(
  # tool chain
  g++ cmake ninja-build pkgconf
  # tests and benchmarks; clang with its sanitizer and libFuzzer runtime
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  # the window: Qt 6 widgets and network, the banner's web engine
  qt6-base-dev qt6-webengine-dev
  # the start-up reads the font configuration on a second thread, ahead of Qt
  libfontconfig-dev
  # the enforcement ledger's case file (JSON); header-only, nothing to ship
  nlohmann-json3-dev
  # 宋体 / 黑体 / Tahoma stand-ins: a Song face that stays sharp at 11-12 px,
  # a Hei face, and Wine's Tahoma
  fonts-arphic-uming fonts-wqy-zenhei fonts-wine
  # a display for the window when there is none (CI, ssh), and for screenshots;
  # a window manager for the tests of how the window takes the focus back
  xvfb xauth openbox
  # Qt's own texts in Chinese (the buttons of message boxes: 确定, 取消)
  qt6-translations-l10n
  # the update run's tests serve files over HTTP from a local folder
  python3
  # the calculation-sheet tests read the PDF files back (pdftotext, pdfinfo,
  # pdffonts) and render a page (pdftoppm)
  poppler-utils
  # the package: dpkg-shlibdeps finds its library dependencies; the test
  # validates its menu entry and AppStream file
  dpkg-dev file desktop-file-utils appstream
  # the part without Qt (core, data files, tallivo-calc) cross-built for
  # 64-bit Windows, whose tests run under Wine: MinGW-w64 GCC with POSIX
  # threads (std::thread, std::mutex; it keeps the 80-bit long double), and
  # Wine's 64-bit loader
  g++-mingw-w64-x86-64-posix wine64
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: need root (or sudo) to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
