#!/bin/sh
# tallivo-calc names none of the window's libraries (Qt Gui, Qt Print
# Support, Qt Widgets) among those it needs: loading them was nearly all of
# a command's cost. Its sheet writer, the module it loads for --pdf, names
# Qt Gui: that shows the libraries are read as they should be.
#   linked_libraries_test.sh READELF TALLIVO-CALC SHEET-WRITER-MODULE
set -eu
readelf=$1 calc=$2 module=$3
needed() {
  "$readelf" -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\].*/\1/p'
}
module_needs=$(needed "$module")
echo "$module_needs" | grep -qx 'libQt6Gui\.so\.6' ||
  { echo "the sheet writer $module does not name Qt Gui: $module_needs"; exit 1; }
calc_needs=$(needed "$calc")
if echo "$calc_needs" | grep -E '^libQt6(Gui|PrintSupport|Widgets)\.so'; then
  echo "tallivo-calc ($calc) links the libraries above"
  exit 1
fi
echo "tallivo-calc needs: $(echo $calc_needs)"
