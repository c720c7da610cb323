#!/usr/bin/env bash
# Runs a command under a private X server with a window manager, as a person's desktop would
# have: Xvfb on a free display, openbox managing the windows. Both go away with the command.
set -u
fifo_dir=$(mktemp -d)
trap 'kill ${wm_pid:-} ${x_pid:-} 2>/dev/null; wait 2>/dev/null; rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/displayfd"
exec 3<> "$fifo_dir/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$fifo_dir/xvfb.log" 2>&1 &
x_pid=$!
display=""
for _ in $(seq 100); do
  read -r -t 0.1 display <&3 && break
done
if [ -z "$display" ]; then
  echo "with-x: Xvfb did not start" >&2
  cat "$fifo_dir/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$display"
export QT_QPA_PLATFORM=xcb
openbox --sm-disable >"$fifo_dir/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
"$@"
