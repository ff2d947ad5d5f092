#!/bin/sh
# Two test runs in one build folder at once, each with a default home of its own: the
# second run notes and checks its home between the first run's two steps. Each must
# compare with its own note, and leave no note behind. A run is a shell process, and
# each step names its run by its parent, as the registered steps name the CTest run.
#   DefaultHomeRunsApart.sh <cmake> <DefaultHomeUntouched.cmake>
set -eu
case "${1-}" in
step)
  "$CMAKE" -DNOTES="$NOTES" -DRUN="$PPID" -DSTEP="$2" -P "$SCRIPT"
  exit 0 ;;
first-run)
  sh "$0" step before
  LINTROVE_HOME="$WORK/second" sh "$0" second-run
  sh "$0" step after
  exit 0 ;;
second-run)
  sh "$0" step before
  sh "$0" step after
  exit 0 ;;
esac

export CMAKE="$1" SCRIPT="$2"
WORK=$(mktemp -d)
export WORK NOTES="$WORK/notes"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/first" "$WORK/second" "$NOTES"
echo kept > "$WORK/second/kept.txt"
LINTROVE_HOME="$WORK/first" sh "$0" first-run
left=$(ls -A "$NOTES")
if [ -n "$left" ]; then
  echo "notes left behind: $left" >&2
  exit 1
fi
