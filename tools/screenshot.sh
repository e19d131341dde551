#!/bin/sh
# Shows a program on a virtual X screen and saves a picture of that screen.
#
#   tools/screenshot.sh EXECUTABLE [ARGS...] -o out.png [-w SECONDS] [-s WxHxD]
#   tools/screenshot.sh -o out.png [-w SECONDS] [-s WxHxD] -- EXECUTABLE [ARGS...]
#
#   -o FILE     where the picture goes (required)
#   -w SECONDS  how long the program runs before the picture (default 3)
#   -s WxHxD    size and depth of the virtual screen (default 1280x800x24)
#
# The options may stand before or after the program; after "--" everything is
# the program's. The program is started on a private Xvfb display, ended after
# the picture (TERM, then KILL), and the display is shut down. The exit status
# is 0 when the picture was saved.
set -u

out=""
wait_s=3
screen=1280x800x24
exe=""
# POSIX sh has no arrays: while the options are read, the program's own
# arguments are moved to the end of "$@", and only they are left there.
usage() {
  sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

n=$#
while [ "$n" -gt 0 ]; do
  arg=$1
  shift
  n=$((n - 1))
  case "$arg" in
  --)
    while [ "$n" -gt 0 ]; do
      if [ -z "$exe" ]; then exe=$1; else set -- "$@" "$1"; fi
      shift
      n=$((n - 1))
    done
    ;;
  -o | -w | -s)
    [ "$n" -gt 0 ] || usage
    case "$arg" in
    -o) out=$1 ;;
    -w) wait_s=$1 ;;
    -s) screen=$1 ;;
    esac
    shift
    n=$((n - 1))
    ;;
  -h | --help) usage ;;
  *)
    if [ -z "$exe" ]; then exe=$arg; else set -- "$@" "$arg"; fi
    ;;
  esac
done

if [ -z "$exe" ] || [ -z "$out" ]; then usage; fi
case "$wait_s" in '' | *[!0-9.]*) echo "screenshot: -w wants seconds" >&2; exit 2 ;; esac
case "$screen" in *x*x*) ;; *) echo "screenshot: -s wants WxHxD" >&2; exit 2 ;; esac
if ! command -v "$exe" >/dev/null 2>&1; then
  echo "screenshot: no program $exe" >&2
  exit 2
fi
for tool in Xvfb import; do
  command -v "$tool" >/dev/null 2>&1 || { echo "screenshot: $tool is not installed" >&2; exit 2; }
done

# A display number nobody uses.
d=90
while [ -e "/tmp/.X$d-lock" ] || [ -e "/tmp/.X11-unix/X$d" ]; do d=$((d + 1)); done

xvfb_pid=""
prog_pid=""
cleanup() {
  if [ -n "$prog_pid" ] && kill -0 "$prog_pid" 2>/dev/null; then
    kill -TERM "$prog_pid" 2>/dev/null
    i=0
    while kill -0 "$prog_pid" 2>/dev/null && [ $i -lt 30 ]; do sleep 0.1; i=$((i + 1)); done
    kill -KILL "$prog_pid" 2>/dev/null
  fi
  if [ -n "$xvfb_pid" ]; then
    kill -TERM "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

Xvfb ":$d" -screen 0 "$screen" -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
i=0
while [ ! -e "/tmp/.X11-unix/X$d" ]; do
  if ! kill -0 "$xvfb_pid" 2>/dev/null || [ $i -ge 100 ]; then
    echo "screenshot: Xvfb did not start on :$d" >&2
    exit 1
  fi
  sleep 0.1
  i=$((i + 1))
done

DISPLAY=":$d" QT_QPA_PLATFORM=xcb "$exe" "$@" &
prog_pid=$!
sleep "$wait_s"
if ! kill -0 "$prog_pid" 2>/dev/null; then
  wait "$prog_pid"
  echo "screenshot: $exe ended before the picture (status $?); the screen is shown as it is" >&2
fi

if ! import -display ":$d" -window root "$out"; then
  echo "screenshot: could not save $out" >&2
  exit 1
fi
echo "$out"
