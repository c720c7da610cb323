#!/usr/bin/env bash
# Benchmark of the guide against a plain Qt window of the same shape (tools/plainwindow.cpp),
# run by hand, never by ctest:
#
#   tools/bench-perf.sh [build-dir]          (default: build)
#
# Each program gets its own Xvfb server with no window manager, and both run at the same time,
# so they share the machine's load. It prints each figure for the guide and the plain window
# and their ratio guide / plain:
#   - start-up to the first window painted (the guide's splash), median of STARTS runs
#   - CPU over IDLE_S seconds with the sprite (and the plain window's box) ticking
#   - CPU for 400 pointer moves over the first chapter label (xdotool, 4 ms apart), mean of
#     MOVE_ROUNDS rounds; the ticking goes on meanwhile in both
#   - a click on a chapter label to the new walkthrough text painted, median and p99 of CLICKS
#   - peak resident memory (VmHWM) at the end
# CPU is utime + stime from /proc/<pid>/stat (clock ticks of 10 ms); the figure in brackets is
# the same time from /proc/<pid>/task/*/schedstat, exact to the nanosecond.
# "Painted" is read back from the X server by tools/bench_probe.py, the same way for both.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
guide=${GUIDE:-$build/qlx-guide}
plain=${PLAIN:-$build/qlx-plainwindow}
probe="python3 $here/bench_probe.py"
STARTS=${STARTS:-7}
IDLE_S=${IDLE_S:-20}
MOVE_ROUNDS=${MOVE_ROUNDS:-5}
CLICKS=${CLICKS:-60}
for bin in "$guide" "$plain"; do
  [ -x "$bin" ] || { echo "bench-perf: $bin is not built" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A private X server; its display number goes to the variable named.
start_x() {
  local fifo="$work/fd.$1" fd display=""
  mkfifo "$fifo"
  exec {fd}<>"$fifo"
  Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -br -nolisten tcp >"$work/xvfb.$1.log" 2>&1 &
  pids+=($!)
  read -r -t 10 display <&"$fd" || { echo "bench-perf: Xvfb did not start" >&2; exit 1; }
  printf -v "$2" '%s' "$display"
}
start_x guide gd
start_x plain pd
mkdir -m 700 "$work/run"
# No sound server: the guide's clicks play to nothing, as on a machine without one.
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/run" PULSE_SERVER="unix:$work/no-such-server"
on_g() { DISPLAY=":$gd" "$@"; }
on_p() { DISPLAY=":$pd" "$@"; }

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
p99() { sort -n | awk '{a[NR]=$1} END {i=int(NR*0.99+0.999); if (i<1) i=1; print a[i]}'; }
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
nanos() { cat /proc/"$1"/task/*/schedstat | awk '{s += $1} END {printf "%d\n", s}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf (b > 0 ? "%.2f" : "-"), (b > 0 ? a / b : 0)}'; }
hz=$(getconf CLK_TCK)

echo "guide: $guide"
echo "plain: $plain"
echo "start-up, $STARTS runs each..."
for _ in $(seq "$STARTS"); do
  on_g $probe startup "$guide" >>"$work/start.g" & a=$!
  on_p $probe startup "$plain" >>"$work/start.p" & b=$!
  wait "$a" "$b"
done

echo "starting both for the rest..."
DISPLAY=":$gd" "$guide" & gpid=$!; pids+=($gpid)
DISPLAY=":$pd" "$plain" & ppid=$!; pids+=($ppid)
read -r _ gx gy _ gh < <(on_g $probe window "$gpid" 549)
read -r _ px py _ ph < <(on_p $probe window "$ppid" 549)
gmb=$((gh - 311)) pmb=$((ph - 311))
# Park the pointer away from both windows and let them settle.
on_g xdotool mousemove 1279 1023
on_p xdotool mousemove 1279 1023
sleep 3

echo "idle, $IDLE_S s..."
g0=$(ticks "$gpid") p0=$(ticks "$ppid") gn0=$(nanos "$gpid") pn0=$(nanos "$ppid")
sleep "$IDLE_S"
g1=$(ticks "$gpid") p1=$(ticks "$ppid") gn1=$(nanos "$gpid") pn1=$(nanos "$ppid")
idle_g=$(( (g1 - g0) * 1000 / hz )) idle_p=$(( (p1 - p0) * 1000 / hz ))
idle_gn=$(( (gn1 - gn0) / 1000000 )) idle_pn=$(( (pn1 - pn0) / 1000000 ))

# 400 moves to and fro across the middle of "Chapter 1: New beginning" (client 8,136, 13 px
# high), from the left of the label, 4 ms apart, as one xdotool command line.
moves() { # x0 y0
  local args=() i
  for i in $(seq 0 399); do
    args+=(mousemove "$(( $1 + 12 + (i % 100) ))" "$(( $2 + 144 ))" sleep 0.004)
  done
  xdotool "${args[@]}"
}
echo "400 pointer moves over a chapter label, $MOVE_ROUNDS rounds..."
mg=0 mp=0 mgn=0 mpn=0
for _ in $(seq "$MOVE_ROUNDS"); do
  on_g xdotool mousemove "$gx" "$((gy + gmb + 144))"
  on_p xdotool mousemove "$px" "$((py + pmb + 144))"
  sleep 0.5
  g0=$(ticks "$gpid") p0=$(ticks "$ppid") gn0=$(nanos "$gpid") pn0=$(nanos "$ppid")
  on_g moves "$gx" "$((gy + gmb))" & a=$!
  on_p moves "$px" "$((py + pmb))" & b=$!
  wait "$a" "$b"
  sleep 0.2 # the last moves are handled
  g1=$(ticks "$gpid") p1=$(ticks "$ppid") gn1=$(nanos "$gpid") pn1=$(nanos "$ppid")
  mg=$((mg + g1 - g0)) mp=$((mp + p1 - p0)) mgn=$((mgn + gn1 - gn0)) mpn=$((mpn + pn1 - pn0))
done
move_g=$(( mg * 1000 / hz / MOVE_ROUNDS )) move_p=$(( mp * 1000 / hz / MOVE_ROUNDS ))
move_gn=$(( mgn / 1000000 / MOVE_ROUNDS )) move_pn=$(( mpn / 1000000 / MOVE_ROUNDS ))

# Clicks alternate between chapter 2 (the demo notice) and chapter 1 (the walkthrough); the
# region watched is the top of the walkthrough text (client 376,16).
echo "$CLICKS chapter clicks..."
on_g $probe clicks "$gpid" "$CLICKS" 40 $((gmb + 176)) 40 $((gmb + 144)) 376 $((gmb + 16)) 161 120 >"$work/click.g" & a=$!
on_p $probe clicks "$ppid" "$CLICKS" 40 $((pmb + 176)) 40 $((pmb + 144)) 376 $((pmb + 16)) 161 120 >"$work/click.p" & b=$!
wait "$a" "$b"
if grep -q timeout "$work/click.g" "$work/click.p"; then
  echo "bench-perf: a click changed nothing on screen" >&2
  exit 1
fi

rss_g=$(awk '/VmHWM/ {print $2}' "/proc/$gpid/status")
rss_p=$(awk '/VmHWM/ {print $2}' "/proc/$ppid/status")

sg=$(median <"$work/start.g") sp=$(median <"$work/start.p")
cg=$(median <"$work/click.g") cp=$(median <"$work/click.p")
qg=$(p99 <"$work/click.g") qp=$(p99 <"$work/click.p")

echo
printf '%-42s %14s %14s %8s\n' "" guide plain ratio
printf '%-42s %11s ms %11s ms %8s\n' "start-up to first window painted (median)" "$sg" "$sp" "$(ratio "$sg" "$sp")"
printf '%-42s %6s [%4s] ms %6s [%4s] ms %8s [%s]\n' "CPU, ${IDLE_S} s idle with the sprite" "$idle_g" "$idle_gn" \
  "$idle_p" "$idle_pn" "$(ratio "$idle_g" "$idle_p")" "$(ratio "$idle_gn" "$idle_pn")"
printf '%-42s %6s [%4s] ms %6s [%4s] ms %8s [%s]\n' "CPU, 400 moves over a chapter label" "$move_g" "$move_gn" \
  "$move_p" "$move_pn" "$(ratio "$move_g" "$move_p")" "$(ratio "$move_gn" "$move_pn")"
printf '%-42s %11s KB %11s KB %8s\n' "peak RSS (VmHWM)" "$rss_g" "$rss_p" "$(ratio "$rss_g" "$rss_p")"
printf '%-42s %11s ms %11s ms %8s\n' "chapter click to text painted, median" "$cg" "$cp" "$(ratio "$cg" "$cp")"
printf '%-42s %11s ms %11s ms %8s\n' "chapter click to text painted, p99" "$qg" "$qp" "$(ratio "$qg" "$qp")"
