# The paired runs of the comparison scripts, sourced by them: a run made once
# with each of two binaries, each in a directory of its own, and the two
# directories (the files written, standard output and error, the status)
# compared byte for byte.
#
# Before the first run, set: work (the scratch directory), sides (the two
# directories' names), binaries (the two binaries, in the same order), and
# status and count (0); a run that differs sets status to 1.

SeedNone() { :; }

# ComparePair NAME SEED DESCRIPTION COMMAND...: the command (the binary given
# last) in $work/SIDE/NAME for each side, after SEED DIRECTORY has put there
# what the run is to find.
ComparePair() {
  local name=$1 seed=$2 description=$3 side dir
  shift 3
  for side in 0 1; do
    dir=$work/${sides[$side]}/$name
    mkdir -p "$dir"
    "$seed" "$dir"
    (cd "$dir" && "$@" "${binaries[$side]}" >stdout.txt 2>stderr.txt; echo $? >status.txt) || true
  done
  count=$((count + 1))
  if ! diff -r "$work/${sides[0]}/$name" "$work/${sides[1]}/$name" >/dev/null; then
    echo "differs: $description"
    diff -r "$work/${sides[0]}/$name" "$work/${sides[1]}/$name" | head -5 || true
    status=1
  fi
}

# The binary given the option line, no standard input.
WithOptions() {
  local line=$1 binary=$2
  # shellcheck disable=SC2086
  "$binary" $line </dev/null
}

# The binary given the answers, one a line.
WithAnswers() {
  local answers=$1 binary=$2
  printf '%s\n' "$answers" | tr '|' '\n' | "$binary"
}
