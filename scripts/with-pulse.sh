#!/bin/sh
# Runs a command beside a private PulseAudio server with a null sink as its
# default output and a pipe as its default microphone: whatever is written
# into the pipe (32-bit float samples, little-endian, 44,100 a second, mono)
# is what a program records, at the pace it is written. Nothing of the
# system's or the user's sound setup is used or touched: the server, its
# socket and its state live in a scratch folder that goes with it. The
# command learns the sink's name from QUELVA_PULSE_SINK and the pipe's path
# from QUELVA_PULSE_MIC; without pulseaudio installed it runs alone and sees
# neither.
set -u
if ! command -v pulseaudio >/dev/null 2>&1 || ! command -v pactl >/dev/null 2>&1; then
  exec "$@"
fi
dir=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$dir"' EXIT INT TERM
mkdir -p "$dir/home" "$dir/runtime"
chmod 700 "$dir/runtime"
printf 'autospawn = no\n' > "$dir/client.conf"
export HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" XDG_CONFIG_HOME="$dir/home/.config"
export PULSE_RUNTIME_PATH="$dir/runtime/pulse" PULSE_STATE_PATH="$dir/state"
export PULSE_CLIENTCONFIG="$dir/client.conf" PULSE_SERVER="unix:$dir/native"
sink=quelva_capture
# -n: no default script, so only these modules load. Off the session bus:
# every server there claims one well-known name, so a second private server
# (nested, or beside another test's) would refuse to start.
env -u DBUS_SESSION_BUS_ADDRESS pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-target=stderr --log-level=error \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$dir/native" \
  -L "module-null-sink sink_name=$sink rate=16000 channels=1" \
  -L "module-pipe-source source_name=quelva_microphone file=$dir/microphone format=float32le rate=44100 channels=1" \
  2>"$dir/pulse.log" &
pid=$!
ready=0
for _ in $(seq 1 100); do
  if pactl info >/dev/null 2>&1; then ready=1; break; fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [ "$ready" = 1 ] && pactl set-default-sink "$sink" && pactl set-default-source quelva_microphone; then
  export QUELVA_PULSE_SINK="$sink" QUELVA_PULSE_MIC="$dir/microphone"
else
  echo "with-pulse: no private PulseAudio server: $(cat "$dir/pulse.log")" >&2
fi
"$@"
status=$?
exit $status
