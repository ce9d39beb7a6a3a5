#!/usr/bin/env bash
# Builds the Debian package with CPack into a temporary folder and checks it
# as apt would see it: its name and version, the libraries dpkg-shlibdeps
# found, every Qt QML module the client's QML imports (and what those modules
# import in turn) among its Depends, a keyring among its Recommends, and the
# installed files under /usr, without the demo shop.
# Usage: package_test.sh <build folder> <project version> <source folder> <Qt's QML folder>
set -uo pipefail
build="$1" version="$2" source="$3" qml_root="$4"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
if ! log="$(cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" 2>&1)"; then
  echo "$log"; echo "FAIL: cpack"; exit 1
fi
deb="$(ls "$out"/*.deb 2>/dev/null | head -1)"
[ -n "$deb" ] || { echo "$log"; echo "FAIL: cpack made no .deb"; exit 1; }
echo "built $(basename "$deb")"
dpkg-deb -f "$deb"

field() { dpkg-deb -f "$deb" "$1"; }
# A relation field as one package name per line (versions and alternatives dropped).
names() { field "$1" | tr ',|' '\n\n' | sed 's/(.*)//; s/^ *//; s/ *$//' | grep -v '^$'; }

[ "$(field Package)" = magazin ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project is $version"
depends="$(names Depends)"
for lib in libqt6core6 libqt6quick6 libqt6keychain1 libc6; do
  grep -qx "$lib" <<<"$depends" || fail "Depends lacks $lib (dpkg-shlibdeps did not run?)"
done
names Recommends | grep -qx gnome-keyring || fail "Recommends lacks gnome-keyring"

# The Qt QML modules the client loads at run time: the ones its QML imports,
# then, through each module's qmldir, the ones those import or depend on.
declare -A seen=()
queue=($(grep -rhoE '^import Qt[A-Za-z.]+' "$source/src" --include='*.qml' | cut -d' ' -f2 | sort -u))
while [ ${#queue[@]} -gt 0 ]; do
  module="${queue[0]}"; queue=("${queue[@]:1}")
  [ -n "${seen[$module]:-}" ] && continue
  qmldir="$qml_root/${module//.//}/qmldir"
  if [ ! -f "$qmldir" ]; then
    fail "the QML module $module is not installed here ($qmldir)"
    seen[$module]=none; continue
  fi
  package="$(dpkg -S "$qmldir" 2>/dev/null | head -1 | cut -d: -f1)"
  seen[$module]="${package:-none}"
  if [ -z "$package" ]; then
    fail "no Debian package owns $qmldir"
  elif ! grep -qx "$package" <<<"$depends"; then
    fail "Depends lacks $package (QML module $module)"
  fi
  queue+=($(sed -nE 's/^(depends|import) +([A-Za-z.]+).*/\2/p' "$qmldir"))
done
for module in "${!seen[@]}"; do echo "QML module $module: ${seen[$module]}"; done | sort

contents="$(dpkg-deb -c "$deb" | awk '{print $NF}')"
for file in ./usr/bin/magazin ./usr/share/applications/ru.magazin.Shop.desktop \
    ./usr/share/metainfo/ru.magazin.Shop.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/ru.magazin.Shop.svg \
    ./usr/share/icons/hicolor/48x48/apps/ru.magazin.Shop.png; do
  grep -qx "$file" <<<"$contents" || fail "the package lacks $file"
done
! grep -q 'shop-demo-server' <<<"$contents" || fail "the package holds the demo shop"

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "package checked: $(basename "$deb")"
