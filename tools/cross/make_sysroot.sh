#!/usr/bin/env bash
# make_sysroot.sh DIR PACKAGE...
# Unpacks Debian 12's arm64 packages (the named ones and everything they depend on) into DIR,
# a sysroot for the aarch64 cross compiler. Nothing is installed on the host and nothing from
# the packages is run: a private apt root resolves and downloads them, dpkg-deb unpacks them.
# The host's own architecture list stays as it is (adding arm64 to it would upgrade the host's
# libc and friends in lockstep). A finished DIR is kept; a second run returns at once.
set -euo pipefail
dir=$1
shift
stamp="$dir/.corvanta-sysroot"
want="$*"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
    exit 0
fi

apt_root="$dir.apt"
rm -rf "$dir" "$apt_root"
mkdir -p "$apt_root"/{etc/apt/sources.list.d,etc/apt/preferences.d,etc/apt/apt.conf.d} \
    "$apt_root"/var/lib/dpkg "$apt_root"/var/lib/apt/lists/partial \
    "$apt_root"/var/cache/apt/archives/partial "$dir"
touch "$apt_root/var/lib/dpkg/status"

# The host's mirror (a snapshot or proxy it is set to, say), else Debian's own.
mirror=$(grep -rhoE '^(URIs:|deb) *https?://[^ ]+/debian/?( |$)' /etc/apt/sources.list \
    /etc/apt/sources.list.d/ 2>/dev/null | grep -oE 'https?://[^ ]+' | head -1 || true)
security=$(grep -rhoE '^(URIs:|deb) *https?://[^ ]+/debian-security/?( |$)' \
    /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null | grep -oE 'https?://[^ ]+' |
    head -1 || true)
mirror=${mirror:-http://deb.debian.org/debian}
security=${security:-http://deb.debian.org/debian-security}
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat >"$apt_root/etc/apt/sources.list" <<SOURCES
deb [arch=arm64 signed-by=$keyring] $mirror bookworm main
deb [arch=arm64 signed-by=$keyring] $mirror bookworm-updates main
deb [arch=arm64 signed-by=$keyring] $security bookworm-security main
SOURCES

apt_opts=(-o "Dir=$apt_root" -o "Dir::State::status=$apt_root/var/lib/dpkg/status"
    -o "Dir::Etc::trusted=$keyring" -o "Dir::Etc::TrustedParts=/usr/share/keyrings"
    -o APT::Architecture=arm64 -o APT::Architectures::=arm64
    -o APT::Install-Recommends=false -o Debug::NoLocking=true
    -o APT::Sandbox::User=root -o Acquire::Retries=3)
echo "corvanta: resolving and downloading the arm64 packages into $apt_root"
apt-get "${apt_opts[@]}" update -qq
apt-get "${apt_opts[@]}" install -y -qq --download-only "$@" >/dev/null

echo "corvanta: unpacking $(find "$apt_root/var/cache/apt/archives" -name '*.deb' | wc -l)" \
    "packages into $dir"
for deb in "$apt_root"/var/cache/apt/archives/*.deb; do
    dpkg-deb -x "$deb" "$dir"
done

# Absolute links point at the host's files (libm.so -> /lib/aarch64-linux-gnu/libm.so.6, say):
# made relative, they point into the sysroot.
find "$dir" -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
    target=$(readlink "$link")
    rel=$(realpath -m --relative-to="$(dirname "$link")" "$dir$target")
    ln -sfn "$rel" "$link"
done
# Linker scripts name libraries by absolute path (libc.so: /lib/aarch64-linux-gnu/libc.so.6);
# the linker looks those up under the sysroot itself, so they stay.

rm -rf "$apt_root/var/cache/apt/archives"
echo "$want" >"$stamp"
