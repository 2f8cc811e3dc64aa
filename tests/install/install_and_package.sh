#!/bin/sh
# "make install" into a folder of its own, and the Debian package that CPack builds,
# unpacked with dpkg -x into a scratch root: both trees hold the same files, and the
# programs run from there, intro finding its picture in the installed share folder.
#   install_and_package.sh BUILD_FOLDER SOURCE_FOLDER VERSION
set -u
build=$1 source=$2 version=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/cli-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$work/prefix" > "$work/install.log" 2>&1 ||
    { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }
(cd "$build" && cpack -G DEB -B "$work/package" > "$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$(ls "$work"/package/vornkit_"$version"_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { ls -R "$work/package"; echo "FAIL: no vornkit_${version}_*.deb"; exit 1; }

# The dependencies come from the libraries the programs link (dpkg-shlibdeps).
depends=$(dpkg-deb -f "$deb" Depends)
# (vorn's terminal library is linked in as far as it can be; terminfo stays shared.)
for library in 'libc6 ' 'libsdl2-' 'libtinfo6 \|libncursesw6 '; do
    printf '%s\n' "$depends" | grep -q "$library" || fail "Depends lacks $library: [$depends]"
done
dpkg-deb -x "$deb" "$work/root"

# What goes where; both trees must hold it.
layout="bin/vorn bin/texor bin/valtor bin/intro
share/man/man1/vorn.1 share/man/man1/texor.1 share/man/man1/valtor.1 share/man/man6/intro.6
share/vorn/bump2.bmp share/vorn/help/editor.doc share/doc/vornkit/README.md share/doc/vornkit/examples/valtor/hello.bin"
(cd "$work/prefix" && find . -type f | sort) > "$work/prefix.files"
(cd "$work/root/usr" && find . -type f | sort) > "$work/root.files"
for tree in "$work/prefix" "$work/root/usr"; do
    for file in $layout; do
        [ -f "$tree/$file" ] || fail "$tree lacks $file"
    done
done
# The package may add its copyright file; otherwise the trees are the same.
grep -v '^./share/doc/vornkit/copyright$' "$work/root.files" | cmp -s - "$work/prefix.files" ||
    fail "install and package differ: $(grep -v copyright "$work/root.files" | diff "$work/prefix.files" - | head)"
[ -e "$work/prefix/bin/bump2.bmp" ] && fail "bump2.bmp installed among the programs"
grep -q '/\.git' "$work/prefix.files" && fail "git's own files installed: $(grep '/\.git' "$work/prefix.files")"

# A picture made by the build tree's intro beside the source picture, for comparison.
mkdir "$work/reference"
cp "$source/intro/bump2.bmp" "$work/reference/"
(cd "$work/reference" && SDL_VIDEODRIVER=dummy "$build/intro/intro" --snapshot 1 frame.ppm) ||
    fail "the build tree's intro --snapshot"

for tree in "$work/prefix" "$work/root/usr"; do
    run=$(mktemp -d "$work/run.XXXXXX")  # no bump2.bmp in here
    out=$(cd "$run" && "$tree/bin/vorn" /? < /dev/null)
    [ $? -eq 0 ] && printf '%s\n' "$out" | grep -qx 'Syntax: VORN \[file1\] \[\[file2\] ...\]' ||
        fail "$tree: vorn /? printed [$out]"
    out=$(cd "$run" && "$tree/bin/texor")
    [ $? -eq 0 ] && printf '%s\n' "$out" | grep -qF 'Syntax : TEXOR' || fail "$tree: texor printed [$out]"
    printf '%%%%1 One\r\n%%~CONTENTS\r\n' > "$run/doc.txr"
    (cd "$run" && "$tree/bin/texor" doc.txr doc.out > /dev/null) || fail "$tree: texor doc.txr doc.out"
    grep -q '1 One \.\.\.' "$run/doc.out" || fail "$tree: texor wrote no contents entry"
    (cd "$run" && "$tree/bin/valtor" "$tree/share/doc/vornkit/examples/valtor/hello.bin" hello.a65 > /dev/null) ||
        fail "$tree: valtor on the example"
    cmp -s "$run/hello.a65" "$source/examples/valtor/hello.a65" ||
        fail "$tree: valtor's listing of the example differs from the shipped one"
    (cd "$run" && SDL_VIDEODRIVER=dummy "$tree/bin/intro" --snapshot 1 frame.ppm) ||
        fail "$tree: intro --snapshot 1 without a picture in the current directory"
    cmp -s "$run/frame.ppm" "$work/reference/frame.ppm" ||
        fail "$tree: intro's frame differs from the build tree's"
    for page in "$tree"/share/man/man1/*.1 "$tree"/share/man/man6/*.6; do
        mandoc -T ascii "$page" > /dev/null 2>&1 || fail "$page does not render"
    done
done

[ "$failures" -eq 0 ] || exit 1
echo "install and package: all good ($(basename "$deb"), Depends: $depends)"
