#!/bin/sh
# Writes the corpus's MIDI files again from the Debian packages' own files:
# abcmidi's examples through abc2midi, MuseScore 3's demo scores through
# mscore3. Run from anywhere; the files land beside this script.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
abc=/usr/share/doc/abcmidi/examples
demos=/usr/share/mscore3-3.2/demos
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

tune() {  # file, tune number, name
  abc2midi "$abc/$1" "$2" -o "$here/$3.mid" >/dev/null
}
tune coleraine.abc 8 coleraine
tune araber.abc 47 araber
tune dergasn.abc 145 der_gasn
tune boys.abc 3 boys_of_carrigallen
tune demo.abc 4 candlemas_eve
tune demo.abc 5 new_york_girls
tune demo.abc 8 roddy_mccawley

for demo in Brassed_Up Dynamic_Strings Fugue_1 Unclaimed_Gift Reunion; do
  source=$demos/$demo.mscx
  [ -f "$source" ] || source=$demos/$demo.mscz
  QT_QPA_PLATFORM=offscreen mscore3 -o "$scratch/$demo.mid" "$source" >/dev/null 2>&1
  cp "$scratch/$demo.mid" "$here/$(echo "$demo" | tr 'A-Z' 'a-z').mid"
done
