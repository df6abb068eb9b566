#!/bin/sh
# Installs the Debian packages the suite needs to build, test and run, and
# only those that are missing. Run as root; otherwise prints the command.
set -eu

PACKAGES="build-essential cmake ninja-build qt6-base-dev libgtest-dev libgmock-dev \
libbenchmark-dev fonts-ipafont-gothic fonts-noto-cjk xvfb xauth \
qt6-translations-l10n libicu-dev poppler-utils \
clang libclang-rt-14-dev clang-format desktop-file-utils lintian"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages:$missing" >&2
    echo "Run as root:  apt-get update && apt-get install -y$missing" >&2
    exit 1
fi

echo "Installing:$missing"
apt-get update
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
