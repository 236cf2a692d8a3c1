#!/bin/sh
# Runs a command inside a private D-Bus session with an unlocked keyring daemon,
# so the protected storage of remembered passwords runs for real, never touching
# the user's own keyring. Usage: scripts/with-keyring.sh COMMAND [ARGS...]
set -eu
if [ -z "${QUELVA_IN_KEYRING:-}" ]; then
  QUELVA_IN_KEYRING=1 exec dbus-run-session -- "$0" "$@"
fi
KEYRING_HOME="$(mktemp -d)"
trap 'rm -rf "$KEYRING_HOME"' EXIT
export XDG_DATA_HOME="$KEYRING_HOME/data" XDG_CONFIG_HOME="$KEYRING_HOME/config" \
       XDG_CACHE_HOME="$KEYRING_HOME/cache" XDG_RUNTIME_DIR="$KEYRING_HOME/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# A fresh login keyring, unlocked with a throwaway password.
eval "$(printf 'quelva-test' | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
"$@"
