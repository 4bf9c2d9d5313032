#!/usr/bin/env bash
# Installs into a temporary prefix with DESTDIR, moves the prefix elsewhere and
# plays a short whole-game script with the installed runner; then takes the
# content away and checks that both programs say where they looked.
set -euo pipefail
build="$1"
work="$(mktemp -d /tmp/skivvle-install.XXXXXX)"
trap 'rm -rf "$work"' EXIT

DESTDIR="$work/stage" cmake --install "$build" --prefix /opt/skivvle > "$work/install.log"
mv "$work/stage/opt/skivvle" "$work/moved"
prefix="$work/moved"

for f in bin/skivvle-headless share/skivvle/content.manifest share/applications/io.github.skivvle.Skivvle.desktop \
         share/metainfo/io.github.skivvle.Skivvle.metainfo.xml \
         share/icons/hicolor/256x256/apps/io.github.skivvle.Skivvle.png \
         share/icons/hicolor/scalable/apps/io.github.skivvle.Skivvle.svg; do
  [ -e "$prefix/$f" ] || { echo "missing after install: $f"; exit 1; }
done

cat > "$work/quit.txt" <<'SCRIPT'
until-state TITLE 2000
click 700 640
SCRIPT
XDG_DATA_HOME="$work/user" "$prefix/bin/skivvle-headless" "$work/quit.txt" > "$work/run.log" 2>&1 || {
  echo "the moved install did not play:"; cat "$work/run.log"; exit 1; }

mv "$prefix/share/skivvle" "$prefix/share/skivvle-gone"
for program in skivvle-headless skivvle; do
  [ -x "$prefix/bin/$program" ] || continue
  args=()
  [ "$program" = skivvle-headless ] && args=("$work/quit.txt")
  if XDG_DATA_HOME="$work/user" "$prefix/bin/$program" "${args[@]}" > "$work/none.log" 2>&1; then
    echo "$program started without any content"; exit 1
  fi
  grep -q "looked in" "$work/none.log" || { echo "$program did not say where it looked:"; cat "$work/none.log"; exit 1; }
done
echo "install test passed"
