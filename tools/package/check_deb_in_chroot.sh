#!/usr/bin/env bash
# Installs the game's .deb into a minimal Debian 12 and runs a level there, to show that the
# package names every library it needs. Root only (debootstrap, chroot, mount).
#
#   tools/package/check_deb_in_chroot.sh out/corvanta_<version>_<arch>.deb CHROOT_DIR
#
# CHROOT_DIR is made with `debootstrap --variant=minbase bookworm` when it does not exist;
# an existing one is reused as it is (so make a fresh one for a clean check). apt-get
# brings in the package's dependencies and nothing else is installed by hand.
set -euo pipefail
deb=$(realpath "$1")
root=$2
[ "$(id -u)" -eq 0 ] || { echo "check_deb_in_chroot: run as root" >&2; exit 2; }
if [ ! -x "$root/bin/sh" ]; then
    command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap
    debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
fi
mounted=0
cleanup() { [ $mounted -eq 1 ] && umount "$root/proc" || true; }
trap cleanup EXIT
# The game finds its data from its own path, which Linux tells through /proc.
mount -t proc proc "$root/proc"
mounted=1
cp "$deb" "$root/tmp/"
name=$(basename "$deb")
chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    DEBIAN_FRONTEND=noninteractive \
    sh -c "apt-get update -qq && apt-get install -y -qq --no-install-recommends /tmp/$name"
echo "check_deb_in_chroot: installed; running the game"
chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root \
    corvanta --headless --level 1 --frames 10
