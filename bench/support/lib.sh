# Shell pieces the benchmark scripts share.  Source it: . "$(dirname "$0")/support/lib.sh"

# bench_install COMMAND:PACKAGE ...: installs the Debian packages of the commands that
# are missing.  The peers a benchmark compares with (nano, vim) are needed only there,
# so scripts/bootstrap does not install them.
bench_install() {
    local missing="" pair sudo=""
    for pair in "$@"; do
        command -v "${pair%%:*}" >/dev/null || missing="$missing ${pair#*:}"
    done
    [ -n "$missing" ] || return 0
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}

size_of() { wc -c <"$1" | tr -d ' '; }

# settle FILE: waits until the file has not grown for 300 ms, prints its size.
settle() {
    local last=-1 cur stable=0
    while [ $stable -lt 6 ]; do
        cur=$(size_of "$1")
        if [ "$cur" = "$last" ]; then stable=$((stable + 1)); else stable=0; fi
        last=$cur
        sleep 0.05
    done
    echo "$last"
}
