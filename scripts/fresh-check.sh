#!/usr/bin/env bash
# Before a release: the README's two commands as a new user meets them, on a fresh minimal Debian 12.
# Makes a minimal Debian 12 chroot with debootstrap (installed here when missing), with nothing in it but git,
# clones the committed HEAD of this working tree into it, and runs there
#   ./run.sh --headless --autoplay --seconds 300
#   ./test.sh
# printing each one's exit status and time. Exits non-zero when either fails. It takes a while: test.sh
# builds everything twice from nothing and runs every test, the soaks included.
#
# Usage: sudo scripts/fresh-check.sh [DIR]
#   DIR      where the chroot and the logs go (default build/fresh-check); the chroot in it is made anew
#            each time
#   CPUS     (environment) run the two commands on these cores only, e.g. CPUS=0-7 (taskset's list)
#   MIRROR   (environment) the Debian mirror (default http://deb.debian.org/debian)
set -euo pipefail
# All of it is read before it runs: a checkout that changes this file meanwhile cannot derail the run.
{

if [[ $(id -u) -ne 0 ]]; then
  echo "fresh-check.sh needs root (debootstrap, mount and chroot do): run it as root or with sudo" >&2
  exit 1
fi
repo=$(cd "$(dirname "$0")/.." && pwd)
head=$(git -C "$repo" rev-parse HEAD)
if [[ -n $(git -C "$repo" status --porcelain --untracked-files=no) ]]; then
  echo "note: the working tree has uncommitted changes; only the committed HEAD is checked"
fi
mkdir -p "${1:-$repo/build/fresh-check}"
dir=$(cd "${1:-$repo/build/fresh-check}" && pwd -P)
root=$dir/root
mirror=${MIRROR:-http://deb.debian.org/debian}
run_on=()
if [[ -n "${CPUS:-}" ]]; then run_on=(taskset -c "$CPUS"); fi

# Everything mounted under the chroot, deepest first.
mounts_under() {
  awk -v r="$1" '$5 == r || index($5, r "/") == 1 { print $5 }' /proc/self/mountinfo | sort -r
}
unmount_all() {
  local m
  for m in $(mounts_under "$root"); do
    umount "$m" 2>/dev/null || umount -l "$m"
  done
}
trap unmount_all EXIT
trap 'exit 130' INT TERM HUP

# A chroot left by an earlier run goes first; never while anything is still mounted in it.
unmount_all
if [[ -n $(mounts_under "$root") ]]; then
  echo "still mounted under $root; not removing it" >&2
  exit 1
fi
rm -rf "$root"

if ! command -v debootstrap >/dev/null 2>&1; then
  echo "installing debootstrap"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
fi

echo "making a minimal Debian 12 in $root"
started=$(date +%s)
if ! debootstrap --variant=minbase --include=git bookworm "$root" "$mirror" >"$dir/debootstrap.log" 2>&1; then
  tail -n 20 "$dir/debootstrap.log"
  echo "debootstrap failed (log: $dir/debootstrap.log)" >&2
  exit 1
fi
echo "made in $(( $(date +%s) - started )) s"
cp /etc/resolv.conf "$root/etc/resolv.conf"

mkdir -p "$root"/{proc,sys,dev,tmp}
mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
# A /dev of its own, not the machine's: nothing done in the chroot (or to its folder) reaches the real one.
mount -t tmpfs -o mode=755,nosuid tmpfs "$root/dev"
while read -r node major minor; do
  mknod -m 666 "$root/dev/$node" c "$major" "$minor"
done <<'NODES'
null 1 3
zero 1 5
full 1 7
random 1 8
urandom 1 9
tty 5 0
NODES
mkdir "$root/dev/pts" "$root/dev/shm"
mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$root/dev/pts"
mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
ln -s pts/ptmx "$root/dev/ptmx"
ln -s /proc/self/fd "$root/dev/fd"
ln -s /proc/self/fd/0 "$root/dev/stdin"
ln -s /proc/self/fd/1 "$root/dev/stdout"
ln -s /proc/self/fd/2 "$root/dev/stderr"

# The project as a new user has it: a clone, at the commit checked.
git clone --quiet --no-local --no-checkout "$repo" "$root/root/vendaro"
git -C "$root/root/vendaro" cat-file -e "$head^{commit}" 2>/dev/null || git -C "$root/root/vendaro" fetch --quiet "$repo" "$head"
git -C "$root/root/vendaro" checkout --quiet --detach "$head"
echo "checking $(git -C "$repo" log -1 --format='%h %s' "$head")"

# Runs a command in the clone inside the chroot, with a clean environment, its output also in DIR/NAME.log.
status_lines=()
failed=0
in_chroot() {
  local name=$1 command=$2 start end rc
  echo "== $command"
  start=$(date +%s)
  set +e
  "${run_on[@]}" chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c "cd /root/vendaro && $command" </dev/null 2>&1 | tee "$dir/$name.log"
  rc=${PIPESTATUS[0]}
  set -e
  end=$(date +%s)
  status_lines+=("$(printf '%-45s exit %d in %dm%02ds' "$command" "$rc" $(( (end - start) / 60 )) $(( (end - start) % 60 )))")
  (( rc == 0 )) || failed=1
}
in_chroot run "./run.sh --headless --autoplay --seconds 300"
in_chroot test "./test.sh"

echo "== fresh Debian 12, commit $(git -C "$repo" rev-parse --short "$head"), ${CPUS:+cores $CPUS of }$(nproc) cores," \
     "load average now$(uptime | sed 's/.*load average//')"
printf '%s\n' "${status_lines[@]}"
exit $failed
}
