#!/usr/bin/env bash
# Builds the release tree with GCC, the distribution's default compiler (the suite runs in the
# clang build), tests and benchmarks included but not run; stages its install, validates the
# desktop entry and AppStream data and makes the Debian package. Warnings are errors here
# too, so that neither compiler breaks.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="$here/build/gcc-release"
stage="$dir/stage"

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/quillmark-ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$here}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
        -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_BUILD_TYPE=Release -DQUILLMARK_WERROR=ON \
        -DCMAKE_INSTALL_PREFIX=/usr
fi
cmake --build "$dir" -j "$(nproc)"

rm -rf "$stage"
DESTDIR="$stage" cmake --install "$dir" > /dev/null
desktop-file-validate "$stage"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$stage"/usr/share/metainfo/*.metainfo.xml
bash -n "$stage"/usr/share/bash-completion/completions/quillmark-cli
for page in "$stage"/usr/share/man/man1/*.1; do
  man --warnings -l "$page" > /dev/null
done
# The installed programs answer without a display.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$stage/usr/bin/quillmark" --version
"$stage/usr/bin/quillmark-cli" --version

(cd "$dir" && cpack -G DEB > /dev/null)
package="$(ls "$dir"/quillmark_*.deb)"
depends="$(dpkg-deb -f "$package" Depends)"
echo "$(basename "$package"): Depends: $depends"
case "$depends" in
  *libqt6widgets6*) ;;
  *) echo "the package's dependencies lack the Qt libraries" >&2; exit 1 ;;
esac
