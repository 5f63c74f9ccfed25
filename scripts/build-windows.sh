#!/usr/bin/env bash
# Builds Tallivo for 64-bit Windows on Debian 12 and packs it as an installer
# (dist/tallivo-<version>-setup.exe, NSIS) and a portable zip.
#
#   scripts/build-windows.sh            everything below
#   scripts/build-windows.sh --qt-only  only the cached Qt (stage 2)
#   scripts/build-windows.sh --qt-cached  exit 0 if the cached Qt is there
#                                          (installs and builds nothing)
#
# 1. Installs what it needs with apt-get: MinGW-w64 GCC, NSIS, zip, and the
#    deb-src entry that `apt-get source qt6-base` needs.
# 2. Builds Qt for MinGW from Debian's source of the Linux build's version
#    (6.4.2), once per machine, into a cache outside the repository:
#    $TALLIVO_WINDOWS_CACHE, else ~/.cache/tallivo-windows. The folder's name
#    carries the Qt version and a digest of the configure options; a second
#    run reuses it, and runs at the same time wait on a lock. About 50 min
#    on two quiet cores (95 min here while other builds ran).
# 3. Builds tallivo.exe and tallivo-calc.exe in build-windows/, copies the
#    DLLs and the Qt plugins they load beside them (dist/tallivo-<version>/)
#    and makes the installer and the zip. A few minutes. Both come out the
#    same, byte for byte, from one run to the next: no link time in the
#    programs (CMakeLists.txt), every file dated SOURCE_DATE_EPOCH (the last
#    commit's time unless it is set), and the files in a fixed order.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

mode=all
case "${1:-}" in
  --qt-only) mode=qt ;;
  --qt-cached) mode=check ;;
  "") ;;
  *) echo "usage: scripts/build-windows.sh [--qt-only | --qt-cached]" >&2; exit 2 ;;
esac

jobs=$(nproc)
qt_version=6.4.2
mingw=x86_64-w64-mingw32
toolchain=$root/cmake/mingw-w64-x86_64.cmake

# Qt for MinGW is cached by its version and configure options (stage 2).
qt_configure=(
  -xplatform win32-g++ -qt-host-path /usr
  -release -shared -nomake examples -nomake tests
  # the third-party libraries Debian's tarball keeps, built into Qt
  -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre
  # TLS through Windows' own Schannel; nothing Tallivo does not use
  -schannel -no-openssl -no-dbus -no-icu -no-opengl
  -no-feature-sql -no-feature-concurrent
  # Debian's tarball lacks the wintab headers
  -no-feature-tabletevent
)
cache_root=${TALLIVO_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tallivo-windows}
compiler_version=$($mingw-g++-posix -dumpfullversion 2>/dev/null || echo none)
key=$( { echo "$qt_version"; printf '%s\n' "${qt_configure[@]}"; cat "$toolchain"; \
         echo "$compiler_version"; } | sha256sum | cut -c1-12)
qt_dir=$cache_root/qt-$qt_version-mingw-$key
qt_prefix=$qt_dir/install

if [ $mode = check ]; then
  [ "$compiler_version" != none ] && [ -f "$qt_dir/complete" ] && { echo "$qt_prefix"; exit 0; }
  exit 1
fi

# --- 1. packages -------------------------------------------------------------
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "build-windows: need root (or sudo) to install packages" >&2; exit 1; }
  sudo="sudo"
fi
packages=(
  # the cross compilers (GCC 12, POSIX threads, 80-bit long double)
  g++-mingw-w64-x86-64-posix
  # Qt's own build: CMake and Ninja as for the Linux build, Debian's Qt host
  # tools (moc, rcc, uic of the same version), perl for its configure
  cmake ninja-build qt6-base-dev qt6-base-dev-tools perl xz-utils dpkg-dev
  # the installer and the portable zip
  nsis zip
  # the case file's JSON reader (header-only)
  nlohmann-json3-dev
  # tests/windows/smoke_test.sh: Wine (`wine` runs 64-bit programs), a
  # display with a window manager, keystrokes, screenshots, the PDF read
  # back, and Chinese fonts to copy into the test's Wine prefix
  wine wine64 xvfb xauth x11-utils openbox xdotool imagemagick poppler-utils
  fonts-arphic-uming fonts-wqy-zenhei
)
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
done
src_list=/etc/apt/sources.list.d/tallivo-deb-src.sources
need_src=0
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  need_src=1
fi
if [ ${#missing[@]} -gt 0 ] || [ $need_src = 1 ]; then
  export DEBIAN_FRONTEND=noninteractive
  if [ $need_src = 1 ]; then
    # Debian's own archive for source packages, signed with the key apt
    # already trusts.
    echo "build-windows: adding $src_list (deb-src for apt-get source)"
    $sudo tee "$src_list" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  fi
  $sudo apt-get update -qq
  if [ ${#missing[@]} -gt 0 ]; then
    echo "build-windows: installing ${missing[*]}"
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
fi

# --- 2. Qt for MinGW, cached -------------------------------------------------
mkdir -p "$cache_root"
build_qt() {
  local work=$qt_dir/work
  rm -rf "$work" "$qt_prefix"
  mkdir -p "$work"
  echo "build-windows: building Qt $qt_version for MinGW into $qt_dir (about 50 min on two cores)"
  local started=$SECONDS
  # Debian's source of the Linux build's Qt; the tarball's name must carry
  # the version (checked below).
  (cd "$work" && apt-get source --download-only -qq qt6-base >/dev/null)
  local tarball
  tarball=$(ls "$work"/qt6-base_"$qt_version"*.orig.tar.xz 2>/dev/null | head -n1)
  [ -n "$tarball" ] || { echo "build-windows: no qt6-base $qt_version source from apt-get source" >&2; exit 1; }
  tar -C "$work" -xf "$tarball"
  local src
  src=$(ls -d "$work"/qtbase-everywhere-src-"$qt_version")
  mkdir -p "$work/build"
  (cd "$work/build" &&
     "$src/configure" -prefix "$qt_prefix" "${qt_configure[@]}" -- -G Ninja \
       -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
       -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >"$work/configure.log" 2>&1) ||
    { tail -n 40 "$work/configure.log" >&2; echo "build-windows: Qt configure failed ($work/configure.log)" >&2; exit 1; }
  (cd "$work/build" && nice cmake --build . --parallel "$jobs" >"$work/build.log" 2>&1) ||
    { tail -n 40 "$work/build.log" >&2; echo "build-windows: Qt build failed ($work/build.log)" >&2; exit 1; }
  (cd "$work/build" && cmake --install . >"$work/install.log" 2>&1) ||
    { tail -n 20 "$work/install.log" >&2; exit 1; }
  rm -rf "$work"
  echo "$((SECONDS - started))" >"$qt_dir/build-seconds"
  touch "$qt_dir/complete"
  echo "build-windows: Qt built in $(( (SECONDS - started) / 60 )) min"
}

(
  # One build at a time; a second run waits and then finds it complete.
  flock 9
  if [ ! -f "$qt_dir/complete" ]; then
    build_qt
  else
    echo "build-windows: using the cached Qt in $qt_dir"
  fi
) 9>"$cache_root/.lock"
[ $mode = qt ] && exit 0


# --- 3. Tallivo, its DLLs, the installer -------------------------------------
version=$(sed -n 's/^project(Tallivo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# The one date of the build's files (Qt's rcc dates the resources by it too).
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || stat -c %Y CMakeLists.txt)
fi
export SOURCE_DATE_EPOCH
export TZ=UTC LC_ALL=C.UTF-8
build=$(realpath -m "${TALLIVO_WINDOWS_BUILD_DIR:-build-windows}")
started=$SECONDS
if [ ! -f "$build/build.ninja" ]; then
  # Qt's toolchain file finds the cross-built Qt and Debian's host tools and
  # hands on to ours for the compilers.
  # -O2, as the Linux build and the Windows tests of the figures are built
  # (GCC 12 at -O3 also warns falsely of overlapping string copies).
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DTALLIVO_BUILD_TESTS=OFF -DTALLIVO_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j "$jobs" --target tallivo tallivo-calc 2>&1 |
  { grep -v -E '^\[[0-9]+/[0-9]+\] ' || true; }
[ "${PIPESTATUS[0]}" -eq 0 ] || { echo "build-windows: the build failed" >&2; exit 1; }

dist=$root/dist
stage=$dist/tallivo-$version
rm -rf "$stage"
mkdir -p "$stage"
# Qt's project set-up puts the programs at the top of the build tree on
# Windows; the window starts tallivo-update.exe (its update run) from beside
# itself.
for program in tallivo.exe tallivo-calc.exe tallivo-update.exe; do
  found=$(find "$build" -name "$program" -not -path '*/CMakeFiles/*' | head -n1)
  [ -n "$found" ] || { echo "build-windows: no $program in $build" >&2; exit 1; }
  cp "$found" "$stage/"
done
# The user's guide, which the 关于 page opens from beside the program.
cp "docs/使用说明.html" "$stage/"
# Modules the window and tallivo-calc load at first use live beside them.
find "$build/src" -name 'tallivo*.dll' -exec cp {} "$stage/" \;
# Qt's plugins: the Windows platform and style, the picture formats of the
# window's images, the TLS backend of the update run (Schannel).
for plugin in platforms/qwindows.dll styles/qwindowsvistastyle.dll \
  imageformats/qjpeg.dll imageformats/qico.dll tls/qschannelbackend.dll; do
  mkdir -p "$stage/plugins/$(dirname "$plugin")"
  cp "$qt_prefix/plugins/$plugin" "$stage/plugins/$plugin"
done
# Qt's own texts in Chinese (确定, 取消): the catalogue is the same file on
# every platform.
mkdir -p "$stage/translations"
for qm in qtbase_zh_CN.qm qt_zh_CN.qm; do
  [ -f "/usr/share/qt6/translations/$qm" ] && cp "/usr/share/qt6/translations/$qm" "$stage/translations/"
done
# Qt finds its plugins and texts beside the program, wherever it is installed.
printf '[Paths]\r\nPrefix=.\r\nPlugins=plugins\r\nTranslations=translations\r\n' >"$stage/qt.conf"

# Every DLL the programs, modules and plugins import, and theirs in turn,
# from Qt and the MinGW runtime; Windows' own DLLs are not shipped.
dll_dirs=("$qt_prefix/bin" /usr/lib/gcc/$mingw/12-posix /usr/$mingw/lib)
queue=("$stage"/*.exe "$stage"/*.dll)
mapfile -t -O "${#queue[@]}" queue < <(find "$stage/plugins" -name '*.dll')
declare -A seen=()
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  [ -f "$file" ] || continue
  while read -r dll; do
    key=${dll,,}
    [ -n "${seen[$key]:-}" ] && continue
    seen[$key]=1
    for dir in "${dll_dirs[@]}"; do
      if [ -f "$dir/$dll" ]; then
        cp "$dir/$dll" "$stage/$dll"
        queue+=("$stage/$dll")
        break
      fi
    done
  done < <($mingw-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
done
$mingw-strip --strip-unneeded "$stage"/*.exe "$stage"/*.dll
find "$stage/plugins" -name '*.dll' -exec $mingw-strip --strip-unneeded {} \;
# Every file and folder of the build's one date, which the installer and the
# zip keep.
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
echo "build-windows: Tallivo built and deployed in $((SECONDS - started)) s: $stage"

# The installer installs the files in name order, folder by folder
# (INSTALLLIST); the uninstaller deletes exactly those (FILELIST).
installlist=$build/install-files.nsh
filelist=$build/uninstall-files.nsh
files=$(cd "$stage" && find . -type f | sed 's|^\./||' | sort)
folders=$(cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||' | sort)
{
  outdir=none
  while read -r f; do
    dir=$(dirname "$f")
    if [ "$dir" != "$outdir" ]; then
      if [ "$dir" = . ]; then
        printf 'SetOutPath "$INSTDIR"\n'
      else
        printf 'SetOutPath "$INSTDIR\\%s"\n' "${dir//\//\\}"
      fi
      outdir=$dir
    fi
    printf 'File "${SOURCE}/%s"\n' "$f"
  done <<<"$files"
  printf 'SetOutPath "$INSTDIR"\n'
} >"$installlist"
{
  while read -r f; do
    printf 'Delete "$INSTDIR\\%s"\n' "${f//\//\\}"
  done <<<"$files"
  [ -z "$folders" ] || sort -r <<<"$folders" | while read -r d; do
    printf 'RMDir "$INSTDIR\\%s"\n' "${d//\//\\}"
  done
} >"$filelist"
setup=$dist/tallivo-$version-setup.exe
makensis -V2 -DVERSION="$version" -DSOURCE="$stage" -DICON="$build/src/ui/tallivo.ico" \
  -DINSTALLLIST="$installlist" -DFILELIST="$filelist" -DOUTFILE="$setup" packaging/windows/tallivo.nsi
touch -d "@$SOURCE_DATE_EPOCH" "$setup"
# The zip: its entries in name order, without the extra fields of owners
# and times beyond the one date (-X); DOS times are read in UTC (TZ above).
zip_file=$dist/tallivo-$version-windows-portable.zip
rm -f "$zip_file"
(cd "$dist" && find "tallivo-$version" | sort | zip -qX9 -@ "$zip_file")
touch -d "@$SOURCE_DATE_EPOCH" "$zip_file"
echo "build-windows: $setup ($(du -k "$setup" | cut -f1) KiB)"
echo "build-windows: $zip_file ($(du -k "$zip_file" | cut -f1) KiB)"
