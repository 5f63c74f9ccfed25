#!/usr/bin/env bash
# Builds the Debian package from the build tree, unpacks it into a scratch
# root and checks that its programs start and its desktop files validate.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >/dev/null
deb=$(ls "$scratch"/out/tallivo_*.deb)
root=$scratch/root
dpkg-deb -x "$deb" "$root"

depends=$(dpkg-deb -f "$deb" Depends)
# Qt Network comes from the update program and Qt Print Support from the
# module the window loads when first needed: they are declared all the same.
for needed in libqt6widgets6 libqt6core6 libqt6network6 libqt6printsupport6 libjpeg62-turbo \
  fonts-arphic-uming fonts-wqy-zenhei; do
  [[ $depends == *"$needed"* ]] || { echo "Depends lacks $needed: $depends"; exit 1; }
done

# The window's module and its update program, in the library directory
# where it looks for them.
[ -n "$(find "$root/usr/lib" -path "*/tallivo/libtallivo_print.so")" ] ||
  { echo "the package lacks the module tallivo_print"; exit 1; }
update=$(find "$root/usr/lib" -path "*/tallivo/tallivo-update")
[ -n "$update" ] && [ -x "$update" ] || { echo "the package lacks the update program"; exit 1; }
# It refuses a site that is not a web address, fetching nothing.
set +e
"$update" --site file:///etc/passwd 2>/dev/null
status=$?
set -e
[ $status -eq 2 ] || { echo "the update program took a file address (status $status)"; exit 1; }

version=$("$root/usr/bin/tallivo-calc" --version)
[[ $version == "tallivo-calc "* ]] || { echo "unexpected --version: $version"; exit 1; }
[ "$("$root/usr/bin/tallivo-calc" acceptance 250000 | sed -n 2p)" = "财产案件	5050.00" ]
# tallivo-calc links no Qt; it writes its sheets through its module, which
# it finds in the package's library directory (run from the scratch root,
# outside the build tree, it never looks there).
if readelf -d "$root/usr/bin/tallivo-calc" | grep -E 'NEEDED.*libQt6'; then
  echo "the installed tallivo-calc links Qt"; exit 1
fi
[ -n "$(find "$root/usr/lib" -path "*/tallivo/libtallivo_pdf.so")" ] ||
  { echo "the package lacks tallivo-calc's sheet writer tallivo_pdf"; exit 1; }
XDG_DATA_HOME=$scratch/data "$root/usr/bin/tallivo-calc" acceptance 250000 --pdf "$scratch/sheet.pdf" >/dev/null
[ "$(head -c 5 "$scratch/sheet.pdf")" = "%PDF-" ] || { echo "the installed tallivo-calc wrote no PDF"; exit 1; }
gzip -dc "$root/usr/share/man/man1/tallivo-calc.1.gz" >/dev/null 2>&1 || [ -f "$root/usr/share/man/man1/tallivo-calc.1" ]

# The user's guide, where the installed window looks for it (beside bin/,
# share/tallivo).
grep -q '<title>Tallivo 诉讼费用计算 使用说明</title>' "$root/usr/share/tallivo/使用说明.html" ||
  { echo "the package lacks the user's guide"; exit 1; }

desktop=$root/usr/share/applications/example.tallivo.Tallivo.desktop
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/example.tallivo.Tallivo.metainfo.xml" >/dev/null
for size in 16 24 32 48 64 128 256; do
  [ -f "$root/usr/share/icons/hicolor/${size}x${size}/apps/tallivo.png" ]
done

# The menu entry's command starts the window: still running after a moment.
# Its update run asks a closed port of this machine, not the default site.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
program=$root/usr/bin/${exec_line%% *}
set +e
XDG_DATA_HOME=$scratch/data XDG_CONFIG_HOME=$scratch/config QT_QPA_PLATFORM=offscreen \
  TALLIVO_SITE=http://127.0.0.1:9 timeout 3 "$program" >/dev/null 2>&1
status=$?
set -e
[ $status -eq 124 ] || { echo "the window did not keep running (status $status)"; exit 1; }
echo "package ok: $(basename "$deb")"
