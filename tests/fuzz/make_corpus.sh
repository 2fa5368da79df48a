#!/usr/bin/env bash
# Remakes the fuzz targets' seeds from the real data, real scripts and real saves.
# Usage: tests/fuzz/make_corpus.sh [BUILD]   (BUILD holds a built meowtown; default build)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
out="$root/tests/fuzz/corpus"
rm -rf "$out" && mkdir -p "$out"/{plist,atlas,profile,script,png}

# Property lists: every kind of list the game reads.
for f in items modes stringtips randomChessboard refreshUnit rain_iphone; do
  cp "$root/data/$f.plist" "$out/plist/$f.plist"
done
cp "$root/data/images/Rookie.plist" "$out/plist/Rookie.plist"

# Atlases: the board's and two more, pointed at the one picture the fuzz target provides.
for f in TexturePack TitlePack Rookie; do
  sed -E 's#(<key>textureFileName</key>[[:space:]]*<string>)[^<]*#\1atlas.png#' \
    "$root/data/images/$f.plist" >"$out/atlas/$f.plist"
done

# Pictures: small files of both kinds the fast reader decodes (RGBA and RGB), after the byte
# that says "a file", and a few filtered rows after the byte that says "rows".
for f in star particle_snow setup bg_6x5; do
  { printf '\x00'; cat "$root/data/images/$f.png"; } >"$out/png/file-$f.png.bin"
done
printf '\x01\x05\x03\x01\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15\x16' \
  >"$out/png/rows-small.bin"

# Scripts: the README's example, and random play.
cat >"$out/script/readme.txt" <<'SCRIPT'
wait 1.5
tap 240 400
cell 2 3
cell 2 3
drag 100 200 300 200
key back
key menu
button button_title.png
item 10
put 0 0 1001
hand 5001
SCRIPT
printf 'cell 0 0\ncell 0 0\nwait 0.5\nput 1 1 4001\nhand 6001\ncell 1 2\ncell 1 2\nwait 2\nkey back\nwait 1\n' \
  >"$out/script/turns.txt"

# Saves: the store of a fresh game, and of one that played on maps 1 and 3, as key=value lines.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf 'cell 1 1\ncell 1 1\nwait 1\ncell 2 4\ncell 2 4\nwait 1\ncell 5 5\ncell 5 5\nwait 1\n' >"$tmp/play.txt"
dumpStore() {
  sqlite3 -separator '=' "$tmp/settings.db" 'SELECT key, value FROM settings ORDER BY key' >>"$1"
}
"$build/meowtown" --headless --start board:1 --seed 1 --store "$tmp/settings.db" >/dev/null
echo '#map=1' >"$out/profile/fresh.txt"
dumpStore "$out/profile/fresh.txt"
"$build/meowtown" --headless --start board:1 --seed 2 --store "$tmp/settings.db" --script "$tmp/play.txt" >/dev/null
"$build/meowtown" --headless --start board:3 --seed 3 --store "$tmp/settings.db" --script "$tmp/play.txt" >/dev/null
echo '#map=3' >"$out/profile/played.txt"
dumpStore "$out/profile/played.txt"
echo "seeds: $(find "$out" -type f | wc -l) files in $out"
