#!/usr/bin/env bash
# Installs the build into a scratch prefix and exports a tour with the installed program:
# the export must use the installed default template, and with that template removed it
# must fail rather than take the source tree's, while the program of the build folder
# still finds the source tree's.
# Usage: installed_program.sh CMAKE BUILD_DIR BUILT_PROGRAM CONFIGURED_DATA_DIR
set -euo pipefail
cmake=$1
build=$2
built=$3
configured_data=$4

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
# The template chosen in the editor lives in the settings: start from none.
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"

fail() {
  echo "installed_program: $*" >&2
  exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
program=$prefix/bin/pelorama
template=$prefix/share/pelorama/script/script.txt
[ -f "$template" ] || fail "the default template is not installed at $template"

# A 160x120 picture (a 24-bit BMP) made into a one-slide tour.
python3 - "$scratch/a.bmp" <<'PY'
import struct, sys
width, height = 160, 120
row = bytes((0x40, 0x80, 0xC0)) * width
pixels = row * height
header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
with open(sys.argv[1], "wb") as out:
    out.write(header + info + pixels)
PY
"$program" --from-images "$scratch/tour.plr" "$scratch/a.bmp" 2>/dev/null ||
  fail "--from-images failed"

# The installed template, told apart from the source tree's by a line of its own.
echo "<!-- installed template -->" >>"$template"
"$program" --export "$scratch/tour.plr" >/dev/null 2>"$scratch/err" ||
  fail "the export with the installed template failed: $(cat "$scratch/err")"
grep -q "installed template" "$scratch/tour/tour.htm" ||
  fail "the export did not use the installed template $template"

# Without it, the installed program has no template, even though the source tree has one.
rm "$template"
rm -rf "$scratch/tour"
if [ -f "$configured_data/script/script.txt" ]; then
  # An install of the configured prefix on this machine would rightly provide it.
  echo "installed_program: $configured_data holds a template; not checked without one" >&2
  exit 77
fi
if "$program" --export "$scratch/tour.plr" >/dev/null 2>"$scratch/err"; then
  fail "the installed program exported without its template"
fi
grep -q "Modèle HTML non trouvé : $template" "$scratch/err" ||
  fail "unexpected failure without the template: $(cat "$scratch/err")"

# The program of the build folder still finds the source tree's template.
rm -rf "$scratch/tour"
"$built" --export "$scratch/tour.plr" >/dev/null 2>"$scratch/err" ||
  fail "the export of the built program failed: $(cat "$scratch/err")"
echo "installed_program: the installed program used its own data only"
