#!/usr/bin/env bash
# Proves the README on a fresh machine: runs one of its commands inside a
# minimal Debian 12 root file system (debootstrap --variant=minbase) that
# holds nothing but a copy of the checked-out commit.
#   scripts/fresh-debian.sh [COMMAND...]     default: bash scripts/test.sh
# Environment:
#   BRIVEN_FRESH_CACHE   folder for the pristine root's tarball, reused by later
#                        runs (default /var/cache/briven-fresh-debian)
#   BRIVEN_FRESH_MIRROR  Debian mirror that makes the pristine root (default:
#                        the first Debian archive of this machine's sources,
#                        else http://deb.debian.org/debian)
# Needs root. The root is unpacked anew for every run, so nothing one run
# installed reaches the next. It installs from this machine's apt sources
# (with their updates and security suites, and their keys) through this
# machine's proxy (the proxy variables and apt's own proxy setting), as the
# fresh machine a user sets up would. It runs in mount and process namespaces of its
# own, so its mounts and processes end with it, also when it fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cache=${BRIVEN_FRESH_CACHE:-/var/cache/briven-fresh-debian}
# The first archive of this machine's Debian sources, one-line or deb822.
host_mirror() {
  local files=()
  [ -f /etc/apt/sources.list ] && files+=(/etc/apt/sources.list)
  for f in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && files+=("$f")
  done
  [ ${#files[@]} -gt 0 ] || return 0
  { grep -hE '^[[:space:]]*deb[[:space:]]' "${files[@]}" | sed -E 's/\[[^]]*\]//' | awk '{print $2}'
    grep -hE '^[[:space:]]*URIs:' "${files[@]}" | awk '{for (i = 2; i <= NF; i++) print $i}'; } |
    grep -E '/debian/?$' | head -n 1 || true
}
mirror=${BRIVEN_FRESH_MIRROR:-$(host_mirror)}
mirror=${mirror:-http://deb.debian.org/debian}
suite=bookworm
tarball=$cache/$suite-minbase.tar
if [ $# -eq 0 ]; then set -- bash scripts/test.sh; fi

if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-debian.sh: needs root (debootstrap, chroot and mounts)" >&2
  exit 2
fi
command -v debootstrap >/dev/null || {
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -o DPkg::Lock::Timeout=600 -y -qq --no-install-recommends \
    debootstrap >/dev/null
}

# The pristine root is made once and kept as a tarball; a half-made one is
# never kept, so an interrupted debootstrap cannot poison later runs.
if [ ! -s "$tarball" ]; then
  mkdir -p "$cache"
  making=$(mktemp -d "$cache/making.XXXXXX")
  echo "Making a minbase Debian 12 root (kept as $tarball)"
  if ! debootstrap --variant=minbase "$suite" "$making/root" "$mirror" >"$making/debootstrap.log" 2>&1; then
    tail -20 "$making/debootstrap.log" >&2
    rm -rf "$making"
    echo "fresh-debian.sh: debootstrap failed" >&2
    exit 1
  fi
  tar -C "$making/root" -cf "$tarball.part" .
  mv "$tarball.part" "$tarball"
  rm -rf "$making"
fi

work=$(mktemp -d /var/tmp/briven-fresh.XXXXXX)
root=$work/root
trap 'rm -rf "$work"' EXIT
mkdir -p "$root"
tar -C "$root" -xf "$tarball"
cp /etc/resolv.conf "$root/etc/resolv.conf"

# This machine's apt sources replace the root's own, with the keys they name
# and the certificates an https source needs; apt's proxy setting comes too
# (the proxy variables are passed to the run below).
use_host_apt_sources() {
  local apt=$root/etc/apt f key
  rm -f "$apt/sources.list" "$apt"/sources.list.d/*.list "$apt"/sources.list.d/*.sources
  mkdir -p "$apt/sources.list.d"
  [ -f /etc/apt/sources.list ] && cp /etc/apt/sources.list "$apt/sources.list"
  for f in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && cp "$f" "$apt/sources.list.d/"
  done
  for f in /etc/apt/trusted.gpg /etc/apt/trusted.gpg.d /etc/apt/keyrings; do
    [ -e "$f" ] && cp -a "$f" "$apt/"
  done
  # Keys named by Signed-By (deb822) or signed-by= (one-line) outside those.
  local sources
  sources=$(cat "$apt/sources.list" "$apt"/sources.list.d/* 2>/dev/null || true)
  { grep -oiE '(signed-by:[[:space:]]*|signed-by=)/[^] ,]+' <<<"$sources" || true; } | sed -E 's/^[^/]*//' | sort -u |
    while read -r key; do
      if [ -f "$key" ] && [ ! -e "$root$key" ]; then
        mkdir -p "$(dirname "$root$key")"
        cp "$key" "$root$key"
      fi
    done
  if grep -q 'https://' <<<"$sources" && [ -f /etc/ssl/certs/ca-certificates.crt ]; then
    mkdir -p "$root/etc/ssl/certs"
    cp /etc/ssl/certs/ca-certificates.crt "$root/etc/ssl/certs/"
  fi
  apt-config dump 2>/dev/null | grep -E '^Acquire::[A-Za-z]+::Proxy ' >"$apt/apt.conf.d/01proxy-of-the-host" || true
  [ -s "$apt/apt.conf.d/01proxy-of-the-host" ] || rm -f "$apt/apt.conf.d/01proxy-of-the-host"
}
use_host_apt_sources
# The checked-out commit, as git has it: no build folders, no untracked files.
mkdir -p "$root/src/briven"
git -C "$top" archive --format=tar HEAD | tar -C "$root/src/briven" -xf -

# The run gets mount and process namespaces of its own: its mounts exist only
# there, and when its first process ends the kernel ends every process it
# left, so nothing outlives the run and no mount is left behind.
inside='
  set -e
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  mount -t tmpfs -o mode=755 tmpfs "$root/dev"
  for node in null zero full random urandom tty; do
    touch "$root/dev/$node"
    mount --bind "/dev/$node" "$root/dev/$node"
  done
  # The FUSE tests mount a folder through bindfs, as on the machine itself.
  if [ -c /dev/fuse ]; then
    touch "$root/dev/fuse"
    mount --bind /dev/fuse "$root/dev/fuse"
  fi
  mkdir -p "$root/dev/pts" "$root/dev/shm"
  mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
  ln -s pts/ptmx "$root/dev/ptmx"
  # As a booted system has them: process substitution in bash needs /dev/fd.
  ln -s /proc/self/fd "$root/dev/fd"
  ln -s /proc/self/fd/0 "$root/dev/stdin"
  ln -s /proc/self/fd/1 "$root/dev/stdout"
  ln -s /proc/self/fd/2 "$root/dev/stderr"
  mount -t tmpfs tmpfs "$root/dev/shm"
  mount -t tmpfs -o size=4g tmpfs "$root/tmp"
  # A clean environment, but for the proxy: behind one, apt needs it.
  proxy=()
  for name in http_proxy https_proxy ftp_proxy all_proxy no_proxy \
              HTTP_PROXY HTTPS_PROXY FTP_PROXY ALL_PROXY NO_PROXY; do
    [ -n "${!name:-}" ] && proxy+=("$name=${!name}")
  done
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 TERM=dumb CI=true \
    "${proxy[@]}" /bin/bash -c "cd /src/briven && exec \"\$@\"" fresh "$@"
'
# The command as a shell would take it again, each word quoted where it needs it.
shown=
for word in "$@"; do
  [[ $word =~ ^[A-Za-z0-9_./=:@%+-]+$ ]] || word=${word@Q}
  shown+="${shown:+ }$word"
done
echo "Running in a fresh Debian 12 root: $shown"
start=$(date +%s)
status=0
root=$root unshare --mount --pid --fork --propagation private bash -c "$inside" inside "$@" || status=$?
echo "Fresh Debian 12 root: $shown ended with status $status after $(( $(date +%s) - start )) s"
exit "$status"
