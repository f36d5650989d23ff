# Sourced by test.sh: makes sure a PulseAudio server with the null sink
# miravel_test is running, so the sound tests play into a sink they can
# record from. The tests name that sink themselves (PULSE_SINK); the
# server's default sink is left as it is.
if ! pactl info >/dev/null 2>&1; then
    export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/miravel-runtime-$(id -u)}"
    mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
    pulseaudio --daemonize=yes --exit-idle-time=-1 --system=false \
        --disallow-exit -n --load="module-native-protocol-unix" \
        --load="module-null-sink sink_name=miravel_test" 2>/dev/null ||
        pulseaudio --start --exit-idle-time=-1 2>/dev/null || true
    for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
fi
if pactl info >/dev/null 2>&1; then
    pactl list short sinks | grep -q miravel_test ||
        pactl load-module module-null-sink sink_name=miravel_test >/dev/null
fi
