#!/usr/bin/env bash
# Lays out a desktop of at least FACES active faces (default 3000) in FOLDER, for the
# benchmarks: the font files of the packages below, copied under distinct names until fontconfig
# counts enough faces, and a fontconfig configuration that sees only them and the scratch
# user's own folders. Prints the environment to use (see bench/run-desktop.sh).
#
#   bench/make-desktop.sh FOLDER [FACES]
#
# The packages are for benchmarks only; the test suite needs none of them.
set -euo pipefail

folder="${1:?usage: make-desktop.sh FOLDER [FACES]}"
want="${2:-3000}"
packages=(fonts-noto-core fonts-noto-cjk fonts-liberation fonts-liberation2 fonts-dejavu-core
          fonts-dejavu-extra fonts-ipafont-gothic fonts-ipafont-mincho fonts-unfonts-core
          fonts-freefont-ttf fonts-linuxlibertine fonts-stix fonts-symbola fonts-urw-base35 fonts-wine)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ "${#missing[@]}" -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

# The files of those packages: every font file the package lists name.
sources="$(mktemp)"
trap 'rm -f "$sources"' EXIT
for package in "${packages[@]}"; do
  dpkg -L "$package" | grep -Ei '\.(ttf|otf|ttc|otc|pfb|pfa|t1|afm|pfm|fon)$' || true
done | sort -u | while read -r file; do [ -f "$file" ] && printf '%s\n' "$file"; done > "$sources"

mkdir -p "$folder"
folder="$(cd "$folder" && pwd)"
rm -rf "$folder/fonts" "$folder/cache" "$folder/home"
mkdir -p "$folder/fonts" "$folder/cache" "$folder/home"
# The user font folder by its path: a <dir prefix="xdg"> would also take in the system's
# XDG_DATA_DIRS (/usr/share/fonts).
cat > "$folder/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$folder/fonts</dir>
  <dir>$folder/home/.local/share/fonts</dir>
  <cachedir>$folder/cache</cachedir>
  <include ignore_missing="yes" prefix="xdg">fontconfig/conf.d</include>
  <include ignore_missing="yes" prefix="xdg">fontconfig/fonts.conf</include>
</fontconfig>
EOF
export FONTCONFIG_FILE="$folder/fonts.conf"
export HOME="$folder/home" XDG_CONFIG_HOME="$folder/home/.config" XDG_CACHE_HOME="$folder/home/.cache"
export XDG_DATA_HOME="$folder/home/.local/share"

# One copy of every file per round, a Type 1 pair keeping its common base name, until
# fontconfig counts the faces wanted.
copy=0
faces=0
while [ "$faces" -lt "$want" ]; do
  copy=$((copy + 1))
  target="$folder/fonts/copy-$copy"
  mkdir -p "$target"
  while read -r file; do
    name="$(basename "$file")"
    cp "$file" "$target/${name%.*}-c$copy.${name##*.}"
  done < "$sources"
  fc-cache -f "$target" >/dev/null 2>&1 || true
  faces="$(fc-list --format '%{file}\n' | wc -l)"
  echo "copy $copy: $faces faces" >&2
done

echo "# $(find "$folder/fonts" -type f | wc -l) files, $faces faces ($(du -sh "$folder/fonts" | cut -f1))"
echo "export FONTCONFIG_FILE=$folder/fonts.conf"
