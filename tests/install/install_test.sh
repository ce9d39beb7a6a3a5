#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop gets:
# the program alone in bin/ (the demo shop stays out), a desktop entry and an
# AppStream metainfo that their validators pass without errors or warnings,
# and the icon in every hicolor size it claims, each PNG of its folder's size.
# Usage: install_test.sh <build folder> <project version> <icon sizes...>
set -uo pipefail
build="$1" version="$2"; shift 2
sizes=("$@")
app=ru.magazin.Shop
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/setup installs it)"; exit 1; }
done

prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
if ! out="$(cmake --install "$build" --prefix "$prefix" 2>&1)"; then
  echo "$out"; echo "FAIL: cmake --install"; exit 1
fi

# The program, and nothing else, is installed as a command.
programs="$(ls "$prefix/bin" 2>/dev/null | tr '\n' ' ')"
[ "$programs" = "magazin " ] || fail "bin/ holds '$programs', expected only magazin"
[ -x "$prefix/bin/magazin" ] || fail "bin/magazin is not executable"
[ -z "$(find "$prefix" -name 'shop-demo-server*')" ] || fail "the demo shop is installed"
missing="$(ldd "$prefix/bin/magazin" 2>&1 | grep 'not found')"
[ -z "$missing" ] || fail "the installed program misses libraries: $missing"

# The desktop entry: valid, starting the installed program with the shop's
# links, naming an installed icon.
desktop="$prefix/share/applications/$app.desktop"
if [ -f "$desktop" ]; then
  report="$(desktop-file-validate "$desktop" 2>&1)"
  status=$?
  [ -n "$report" ] && echo "$report"
  { [ $status -eq 0 ] && ! grep -qE 'error|warning' <<<"$report"; } || fail "desktop-file-validate"
  exec_line="$(sed -n 's/^Exec=//p' "$desktop")"
  [ -x "$prefix/bin/${exec_line%% *}" ] || fail "Exec=$exec_line names no installed program"
  [ "${exec_line#* }" = "%U" ] || fail "Exec=$exec_line does not take the links as %U"
  grep -qx "Icon=$app" "$desktop" || fail "Icon is not $app"
  grep -qE '^MimeType=(.*;)?x-scheme-handler/ru\.magazin\.shop;' "$desktop" ||
    fail "MimeType does not declare the ru.magazin.shop links"
else
  fail "no desktop entry at share/applications/$app.desktop"
fi

# The metainfo: valid offline, launching that entry, at this version.
metainfo="$prefix/share/metainfo/$app.metainfo.xml"
if [ -f "$metainfo" ]; then
  # Infos and pedantic notes pass; an error or a warning fails (status 3).
  if report="$(appstreamcli validate --no-net --explain "$metainfo" 2>&1)"; then
    tail -1 <<<"$report"
  else
    echo "$report"; fail "appstreamcli validate"
  fi
  report="$(appstreamcli validate-tree --no-net "$prefix" 2>&1)" || { echo "$report"; fail "appstreamcli validate-tree"; }
  grep -q "<launchable type=\"desktop-id\">$app.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $app.desktop"
  newest="$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)"
  [ "$newest" = "$version" ] || fail "the newest release is '$newest', the project is $version"
else
  fail "no metainfo at share/metainfo/$app.metainfo.xml"
fi

# The icon: the drawing, and a PNG of each size in its own folder.
icons="$prefix/share/icons/hicolor"
[ -f "$icons/scalable/apps/$app.svg" ] || fail "no scalable icon"
for size in "${sizes[@]}"; do
  png="$icons/${size}x${size}/apps/$app.png"
  if [ ! -f "$png" ]; then
    fail "no ${size}x${size} icon"
    continue
  fi
  # A PNG starts with its signature and the IHDR chunk: width, height (big-endian).
  head=($(od -An -tu1 -N24 "$png"))
  signature="${head[*]:0:8}"
  width=$(( (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19] ))
  height=$(( (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23] ))
  [ "$signature" = "137 80 78 71 13 10 26 10" ] || fail "${size}x${size} icon is not a PNG"
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "${size}x${size} icon is ${width}x${height}"
done

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "installed tree checked: program, desktop entry, metainfo, icons ${sizes[*]}"
