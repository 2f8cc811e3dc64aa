#!/bin/sh
# Assembles hello.s into hello.bin with ca65 and ld65 (Debian package cc65).
set -e
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ca65 --cpu 6502 -o "$work/hello.o" hello.s
ld65 -C hello.cfg -o hello.bin "$work/hello.o"
echo "hello.bin: $(wc -c < hello.bin) bytes"
