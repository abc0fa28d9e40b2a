#!/bin/sh
# Confinement of the checks that drive the real program with scripted or
# random input: its file dialogs reach the whole file system, so the program
# runs where it can write only its own temporary tree.
#
# Sourced by such a check (after setting confine_sh to this file's path):
#   confine_ready TREE CANARY     refuses (exit 1) unless the confinement works on this machine;
#                                 makes TREE the program's tree and CANARY the folder that must not change
#   confine_own                   gives what was copied into TREE since to the program's user
#   confined CMD ARGS...          exec's CMD confined to TREE (use it as the last command of a subshell,
#                                 so that the subshell's PID is the program's)
#   canary_intact                 true while CANARY is as confine_ready left it
#
# Confined means: a private mount namespace in which every mount is read-only
# but TREE, no capabilities, no new privileges (no set-user-ID program gains
# any), and, when the check runs as root, the unprivileged user nobody, which
# owns TREE and CANARY. Without root, an unprivileged user namespace stands in
# for root. HOME, TMPDIR and the XDG folders lie inside TREE.
#
# Run alone, `sh confine.sh self-test` shows that the confinement holds (the CTest
# test LiveConfinement): exit 0 when it does, 1 when it leaks, 77 when this
# machine makes no private mount namespace.

# ---- inside the namespace: confine.sh inside TREE CMD ARGS... -------------
if [ "${1:-}" = inside ]; then
  set -eu
  tree=$2; shift 2
  # The tree gets a mount of its own, which stays writable; then every mount
  # becomes read-only.
  mount --bind "$tree" "$tree"
  sed 's/\\\([0-7][0-7][0-7]\)/\\0\1/g' /proc/self/mountinfo | while read -r _ _ _ _ point _; do
    point=$(printf '%b' "$point")
    [ "$point" = "$tree" ] && continue
    mount -o remount,bind,ro "$point" 2>/dev/null || true
  done
  # Every mount but the tree's must be read-only now, else nothing runs (of
  # mounts on one point only the last, the one on top, can be reached).
  writable=$(sed 's/\\\([0-7][0-7][0-7]\)/\\0\1/g' /proc/self/mountinfo |
    awk '{ options[$5] = $6 } END { for (p in options) if (("," options[p] ",") !~ /,ro,/) print p }' |
    while read -r point; do
      point=$(printf '%b' "$point")
      [ "$point" = "$tree" ] || echo "$point"
    done)
  [ -z "$writable" ] || { echo "confine: still writable: $writable" >&2; exit 1; }
  export HOME="$tree" TMPDIR="$tree/.tmp" XDG_RUNTIME_DIR="$tree/.run" XDG_CONFIG_HOME="$tree/.config" XDG_CACHE_HOME="$tree/.cache"
  mkdir -p "$TMPDIR" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
  chmod 700 "$XDG_RUNTIME_DIR"
  user=
  if [ "$(id -u)" = 0 ] && [ "${CONFINE_AS_NOBODY:-0}" = 1 ]; then
    if [ -n "${XAUTHORITY:-}" ] && [ -r "$XAUTHORITY" ]; then
      cp "$XAUTHORITY" "$tree/.Xauthority"; export XAUTHORITY="$tree/.Xauthority"
    fi
    chown -R 65534:65534 "$HOME/.tmp" "$HOME/.run" "$HOME/.config" "$HOME/.cache" "$tree/.Xauthority" 2>/dev/null || true
    user="--reuid=65534 --regid=65534 --clear-groups"
  fi
  # shellcheck disable=SC2086
  exec setpriv --no-new-privs --inh-caps=-all --bounding-set=-all $user -- "$@"
fi

# ---- the check's side ------------------------------------------------------
confine_tree=
confine_canary=
confine_sum=
confine_flags=
confine_as_nobody=0

# A listing of CANARY with sizes, times, modes and contents.
canary_sum() {
  (cd "$1" && find . -printf '%p %y %s %m %T@\n' | sort && find . -type f -exec cat {} + | cksum)
}

confine_own() {
  [ "$confine_as_nobody" = 1 ] && chown -R 65534:65534 "$confine_tree"
  return 0
}

canary_intact() {
  [ -d "$confine_canary" ] && [ "$(canary_sum "$confine_canary")" = "$confine_sum" ]
}

confined() {
  # shellcheck disable=SC2086
  exec env CONFINE_AS_NOBODY="$confine_as_nobody" unshare $confine_flags --mount --propagation private \
    sh "$confine_sh" inside "$confine_tree" "$@"
}

# Whether this machine can make the namespaces at all.
confine_possible() {
  if [ "$(id -u)" = 0 ]; then unshare --mount true 2>/dev/null; else unshare --user --map-root-user --mount true 2>/dev/null; fi
}

confine_ready() {
  confine_tree=$(cd "$1" && pwd -P)
  confine_canary=$2
  if [ "$(id -u)" = 0 ]; then
    confine_flags=; confine_as_nobody=1
    # nobody owns the tree and the canary, so that only the confinement keeps
    # the canary (the folders above the tree must let nobody through).
    confine_own
  else
    confine_flags="--user --map-root-user"; confine_as_nobody=0
  fi
  mkdir -p "$confine_canary/folder"
  echo "must stay" >"$confine_canary/file"
  echo "must stay" >"$confine_canary/folder/file"
  [ "$(id -u)" = 0 ] && chown -R 65534:65534 "$confine_canary"
  confine_sum=$(canary_sum "$confine_canary")
  # The probe: confined, it writes its tree and fails to write the canary, /tmp and /.
  probe=$( (confined sh -c '
      touch "$0/.probe" || exit 1
      for t in "$1/file" "$1/new" /tmp/.confine-probe-$$ /.confine-probe-$$; do
        if (: >>"$t") 2>/dev/null; then echo "wrote $t"; exit 1; fi
      done
      rm -f "$0/.probe"; echo confined' "$confine_tree" "$confine_canary") 2>&1 || true)
  if [ "$probe" != confined ] || ! canary_intact; then
    echo "confine: the program cannot be confined here ($probe): refusing to run it unconfined." >&2
    echo "confine: run as root, or where unprivileged user namespaces are allowed (unshare --user --mount)." >&2
    return 1
  fi
  return 0
}

# ---- self-test -------------------------------------------------------------
if [ "${1:-}" = self-test ]; then
  set -eu
  confine_sh=$(cd "$(dirname "$0")" && pwd)/confine.sh
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  chmod 755 "$work"
  mkdir -p "$work/TREE" "$work/CANARY"
  confine_possible || { echo "no private mount namespace here: skipped"; exit 77; }
  confine_ready "$work/TREE" "$work/CANARY" || exit 1
  # A confined program removing all it can reach keeps the canary and what is outside.
  (confined sh -c 'rm -rf "$1" 2>/dev/null; echo x >"$0/made"; exit 0' \
    "$confine_tree" "$confine_canary") >/dev/null 2>&1 || true
  canary_intact || { echo "FAILED: the canary changed"; exit 1; }
  [ -f "$work/TREE/made" ] || { echo "FAILED: the tree was not writable"; exit 1; }
  echo "confinement holds: the tree writable, the canary and everything else untouched"
fi
