#!/bin/sh
# Runs the tests of files and folders that cannot be read, given by a test
# filter, as an unprivileged user: root reads any file whatever its mode, so
# under root those tests skip themselves. Run by any other user, they have
# already run as they are.
binary=$(realpath "$1")
filter=$2
if [ "$(id -u)" != 0 ]; then
    echo "not run as root: the tests of unreadable files ran as they are"
    exit 77
fi
if ! command -v setpriv >/dev/null; then
    echo "setpriv is missing: the tests of unreadable files are left out under root"
    exit 77
fi
nobody="setpriv --reuid=65534 --regid=65534 --clear-groups"
if ! $nobody test -x "$binary"; then
    echo "user 65534 cannot reach $binary: the tests of unreadable files are left out"
    exit 77
fi
if ! "$binary" --gtest_list_tests --gtest_filter="$filter" | grep -q '^  '; then
    echo "no test matches $filter"
    exit 1
fi
cd /tmp && exec $nobody env HOME=/tmp TMPDIR=/tmp "$binary" --gtest_filter="$filter"
