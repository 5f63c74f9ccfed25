#!/usr/bin/env bash
# Draws Tallivo's pictures from scratch with ImageMagick:
#   resources/banner.png       460x80 banner over the calculator window
#   resources/about.png        93x123 picture on the about page
#   resources/calculator.png   24x23 toolbar icon, transparent
#   resources/tallivo.svg      application icon, and its PNG renders under
#   resources/icons/hicolor/<N>x<N>/apps/tallivo.png
#
# Needs: ImageMagick 6 or 7 (convert / magick), fontconfig, and the
# WenQuanYi Zen Hei font (Debian: fonts-wqy-zenhei) for the Chinese text.
# Pictures are drawn large and scaled down, so edges come out smooth.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/resources"

if command -v magick >/dev/null 2>&1; then
  IM=(magick)
elif command -v convert >/dev/null 2>&1; then
  IM=(convert)
else
  echo "make-pictures: ImageMagick (convert) not found" >&2
  exit 1
fi

CJK_FONT="$(fc-match -f '%{file}' 'WenQuanYi Zen Hei:lang=zh' 2>/dev/null || true)"
case "$CJK_FONT" in
  *wqy-zenhei*) ;;
  *)
    echo "make-pictures: WenQuanYi Zen Hei not found (install fonts-wqy-zenhei)" >&2
    exit 1
    ;;
esac
LATIN_BOLD="$(fc-match -f '%{file}' 'DejaVu Sans:bold' 2>/dev/null || true)"
[ -f "$LATIN_BOLD" ] || LATIN_BOLD="$CJK_FONT"

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# Palette.
NAVY='#12294a'
NAVY_LIGHT='#1d3f6e'
GOLD='#d4af37'
PAPER='#f5f1e8'
MIST='#c9d6e8'

# Leave out timestamps and other metadata so a rerun gives the same files.
PNG_OPTS=(-strip -define 'png:exclude-chunks=date,time')
JPG_OPTS=(-strip -sampling-factor 4:4:4 -quality 92)

# The banner and the about picture were first made as JPEG files; they keep
# that look (the JPEG step stays), but the program gets them as PNG, which Qt
# decodes itself: a JPEG would load Qt's JPEG image plugin and libjpeg at
# every start. ImageMagick's decoding gives the same pixels as Qt's.
as_png() {  # NAME: resources/NAME.png from $WORK/NAME.jpg
  "${IM[@]}" "$WORK/$1.jpg" -strip "$OUT/$1.png"
}

# A scale of justice in a 100x100 box, as ImageMagick draw commands.
# $1 = beam/post colour, $2 = pan colour.
scale_mvg() {
  local ink="$1" pan="$2"
  cat <<EOF
stroke none
fill $ink
roundrectangle 46,16 54,84 2,2
circle 50,12 50,5
roundrectangle 10,21 90,28 3,3
polygon 50,70 64,84 36,84
roundrectangle 28,84 72,93 3,3
stroke $ink
stroke-width 2.2
fill none
line 18,27 7,58
line 18,27 29,58
line 82,27 71,58
line 82,27 93,58
stroke none
fill $pan
path 'M 4,58 L 32,58 A 14,10 0 0 1 4,58 Z'
path 'M 68,58 L 96,58 A 14,10 0 0 1 68,58 Z'
EOF
}

# Places the 100x100 scale at (x,y), `size` pixels wide.
scale_at() {
  local x="$1" y="$2" size="$3" ink="$4" pan="$5"
  local s
  s="$(awk -v n="$size" 'BEGIN { printf "%.4f", n / 100 }')"
  printf 'push graphic-context\ntranslate %s,%s\nscale %s,%s\n' "$x" "$y" "$s" "$s"
  scale_mvg "$ink" "$pan"
  printf 'pop graphic-context\n'
}

# --- banner.png ---------------------------------------------------------
# The window stretches the 460x80 banner over a 625x57 strip.  It is drawn
# in that strip's proportions (4x oversampled) and then squeezed into
# 460x80, so the stretch on screen gives the lettering its natural shape.
make_banner() {
  local k=4 w=$((625 * 4)) h=$((57 * 4))
  local x=123 # left edge of the emblem; centres emblem and lettering
  scale_at $((x * k)) $((6 * k)) $((44 * k)) "$GOLD" "$GOLD" >"$WORK/banner.mvg"
  "${IM[@]}" -size "${w}x${h}" "gradient:$NAVY_LIGHT-$NAVY" \
    -draw "$(cat "$WORK/banner.mvg")" \
    -fill "$GOLD" -draw "rectangle $(((x + 58) * k)),$((9 * k)) $(((x + 59) * k)),$((48 * k))" \
    -font "$LATIN_BOLD" -pointsize $((27 * k)) -fill white -gravity NorthWest \
    -annotate "+$(((x + 70) * k))+$((3 * k))" 'Tallivo' \
    -font "$CJK_FONT" -pointsize $((27 * k)) -fill white -stroke white -strokewidth $((k / 2)) \
    -annotate "+$(((x + 182) * k))+$((4 * k))" '诉讼费用计算' \
    -stroke none -pointsize $((14 * k)) -fill "$MIST" \
    -annotate "+$(((x + 71) * k))+$((37 * k))" 'Kestrin原创法律软件 · www.tallivo.example' \
    -filter Lanczos -resize '460x80!' "${JPG_OPTS[@]}" "$WORK/banner.jpg"
  as_png banner
}

# --- about.png ----------------------------------------------------------
make_about() {
  local k=4 w=$((93 * 4)) h=$((123 * 4))
  {
    printf 'stroke %s\nstroke-width %s\nfill none\n' "$GOLD" $((2 * k))
    printf 'roundrectangle %s,%s %s,%s %s,%s\n' $((4 * k)) $((4 * k)) $((88 * k)) $((118 * k)) $((6 * k)) $((6 * k))
    scale_at $((14 * k)) $((12 * k)) $((65 * k)) "$NAVY" "$NAVY_LIGHT"
  } >"$WORK/about.mvg"
  "${IM[@]}" -size "${w}x${h}" "xc:$PAPER" \
    -draw "$(cat "$WORK/about.mvg")" \
    -font "$LATIN_BOLD" -pointsize $((14 * k)) -fill "$NAVY" -gravity North \
    -annotate "+0+$((80 * k))" 'Tallivo' \
    -font "$CJK_FONT" -pointsize $((11 * k)) -fill "$NAVY" \
    -annotate "+0+$((99 * k))" '诉讼费用计算' \
    -filter Lanczos -resize '93x123!' "${JPG_OPTS[@]}" "$WORK/about.jpg"
  as_png about
}

# --- calculator.png -----------------------------------------------------
# Drawn on an 8x grid and box-filtered down, so every key lands on whole
# pixels at 24x23.
make_calculator() {
  local k=8
  local draw="stroke none fill #2f3e50 roundrectangle $((2 * k)),$((0 * k)) $((22 * k - 1)),$((23 * k - 1)) $((3 * k)),$((3 * k))"
  draw+=" fill #4a5d73 roundrectangle $((3 * k)),$((1 * k)) $((21 * k - 1)),$((22 * k - 1)) $((2 * k)),$((2 * k))"
  draw+=" fill #cfe8c4 rectangle $((5 * k)),$((3 * k)) $((19 * k - 1)),$((8 * k - 1))"
  draw+=" fill #2f3e50 rectangle $((13 * k)),$((5 * k)) $((18 * k - 1)),$((6 * k - 1))"
  local row col x y colour
  for row in 0 1 2 3; do
    for col in 0 1 2 3; do
      x=$((5 + col * 4))
      y=$((10 + row * 3))
      colour='#eef2f6'
      [ "$col" -eq 3 ] && colour='#f0a030'
      draw+=" fill $colour rectangle $((x * k)),$((y * k)) $(((x + 2) * k - 1)),$(((y + 2) * k - 1))"
    done
  done
  "${IM[@]}" -size "$((24 * k))x$((23 * k))" xc:none -draw "$draw" \
    -filter Box -resize '24x23!' "${PNG_OPTS[@]}" "PNG32:$OUT/calculator.png"
}

# --- tallivo.svg and its PNG renders -------------------------------------
make_icon() {
  cat >"$OUT/tallivo.svg" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <title>Tallivo</title>
  <rect x="8" y="8" width="240" height="240" rx="48" ry="48" fill="$NAVY" stroke="none"/>
  <rect x="16" y="16" width="224" height="224" rx="40" ry="40" fill="none" stroke="$NAVY_LIGHT" stroke-width="6"/>
  <g fill="#ffffff" stroke="none">
    <rect x="119" y="50" width="18" height="150" rx="4"/>
    <circle cx="128" cy="44" r="14"/>
    <rect x="40" y="62" width="176" height="16" rx="6"/>
    <polygon points="128,168 158,202 98,202"/>
    <rect x="78" y="198" width="100" height="18" rx="6"/>
  </g>
  <g stroke="#ffffff" stroke-width="5" stroke-linecap="round" fill="none">
    <line x1="58" y1="74" x2="34" y2="142"/>
    <line x1="58" y1="74" x2="82" y2="142"/>
    <line x1="198" y1="74" x2="174" y2="142"/>
    <line x1="198" y1="74" x2="222" y2="142"/>
  </g>
  <g fill="$GOLD" stroke="none">
    <path d="M 24,140 L 92,140 A 34,24 0 0 1 24,140 Z"/>
    <path d="M 164,140 L 232,140 A 34,24 0 0 1 164,140 Z"/>
  </g>
</svg>
EOF
  local n dir
  for n in 16 24 32 48 64 128 256; do
    dir="$OUT/icons/hicolor/${n}x${n}/apps"
    mkdir -p "$dir"
    # Render at 1024 px and scale down: smoother than rasterising small.
    "${IM[@]}" -background none -density 384 "$OUT/tallivo.svg" \
      -filter Lanczos -resize "${n}x${n}" "${PNG_OPTS[@]}" "PNG32:$dir/tallivo.png"
  done
}

make_banner
make_about
make_calculator
make_icon
echo "make-pictures: pictures written under $OUT"
