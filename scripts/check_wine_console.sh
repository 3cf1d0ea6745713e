#!/usr/bin/env bash
# The dialogue typed on a console: the Linux program in tmux, and the Windows
# program under wine in tmux (wine's console on a terminal), given the same
# keys. The file each writes and the screen each leaves must be the same;
# then Ctrl+C at a reply must show "*Break*", wait for a key and end with
# status 130, and Ctrl+C while the file is written must end the run with
# status 130, the old file as it was and no new file left. The screens of
# the typed dialogue and of the break are printed. Last, a run with options in
# a console of its own must wait for a key at its end, and one started from a
# console already open (cmd /c, WINDOWS_EXE) must not.
#
#   scripts/check_wine_console.sh LINUX_BINARY WINDOWS_LAUNCHER WINDOWS_EXE
#
# Wine's console on a terminal passes no Home and End keys (tmux's "ESC [1~"
# and "ESC [4~" arrive as a key with no code) and no change of the window's
# size, so the keys below use neither.
set -euo pipefail
linux=$(realpath "$1")
windows=$(realpath "$2")
exe=$(realpath "$3")
work=$(mktemp -d)
sessions=()
Leave() {
  local session
  for session in "${sessions[@]}"; do tmux kill-session -t "$session" 2>/dev/null || true; done
  rm -rf "$work"
}
trap Leave EXIT
status=0

# Start NAME COMMAND: the command in a session 80 x 25 of its own, in a
# directory of its own; the shell prints its status when it ends.
Start() {
  local name=$1 command=$2
  mkdir -p "$work/$name"
  sessions+=("varlok-$name-$$")
  tmux new-session -d -s "varlok-$name-$$" -x 80 -y 25 \
    "cd '$work/$name' && $command; echo \"STATUS=\$?\"; sleep 300"
}

Screen() { tmux capture-pane -t "varlok-$1-$$" -p; }

# Waits (up to a minute: wine's first start is slow) until the screen holds the text.
WaitFor() {
  local name=$1 text=$2 tries
  for tries in $(seq 600); do
    if Screen "$name" | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
  done
  echo "no \"$text\" on the screen of $name:"
  Screen "$name"
  return 1
}

# The row the cursor is on.
CursorRow() {
  local row
  row=$(tmux display -t "varlok-$1-$$" -p '#{cursor_y}')
  Screen "$1" | sed -n "$((row + 1))p"
}

# Keys NAME PROMPT KEY...: waits for the prompt on the cursor's row, then
# sends the keys one by one.
Keys() {
  local name=$1 prompt=$2 key tries
  shift 2
  for tries in $(seq 600); do
    if CursorRow "$name" | grep -qF -- "$prompt"; then break; fi
    sleep 0.1
  done
  for key in "$@"; do
    tmux send-keys -t "varlok-$name-$$" "$key"
    sleep 0.15
  done
}

# The same dialogue for both: a column, each reply edited on the way.
Dialogue() {
  local name=$1
  Keys "$name" "Structure Type" 1 Left 2 Delete Enter                 # overtyped: 2
  Keys "$name" "Base X-Radius" 7 x BSpace Enter                       # 7
  Keys "$name" "Base Z-Radius" a b c Escape 6 Enter                   # Esc erases: 6
  Keys "$name" "Height" 9 5 Left Delete Enter                         # 9
  Keys "$name" "Top X-Radius" 3 Enter
  Keys "$name" "Top Z-Radius" F1 Up 2 Enter                           # the beeps change nothing
  Keys "$name" "Vertical Sections" 1 2 C-Left Right Insert 0 Enter    # inserted: 102
  Keys "$name" "Horizontal Sections" 1 0 Enter
  Keys "$name" "Links" Enter
  Keys "$name" "Nodes" Enter
  Keys "$name" "Panes" Enter
  # 0.05 and 61 zeros wrap past the last column; the Backspaces go back over
  # it, the last zeros wrap again.
  Keys "$name" "Link Radius" 0 . 0 5 $(printf '0 %.0s' $(seq 61)) $(printf 'BSpace %.0s' $(seq 12)) 0 0 0 Enter
  Keys "$name" "Node Radius" Enter
  Keys "$name" "Pane Type" 1 Enter
  Keys "$name" "Base Name" T o w C-Right e r Enter
  WaitFor "$name" "STATUS="
}

for which in linux windows; do
  binary=$linux; [[ $which == windows ]] && binary=$windows
  Start "$which" "'$binary'"
done
for which in linux windows; do Dialogue "$which"; done
for which in linux windows; do Screen "$which" >"$work/$which.screen"; done
if ! diff "$work/linux.screen" "$work/windows.screen"; then
  echo "differs: the screen of the typed dialogue"
  status=1
fi
if ! diff -r --exclude='*.screen' "$work/linux" "$work/windows" >/dev/null; then
  echo "differs: the files of the typed dialogue"
  diff -r "$work/linux" "$work/windows" | head -5 || true
  status=1
fi
echo "The typed dialogue under wine:"
cat "$work/windows.screen"

# The end pause of session $1 answered with a key, once it takes keys, and
# the run's status waited for.
KeyAfterTheEndPause() {
  WaitFor "$1" "Hit any key to return to system"
  sleep 1  # past the pause in which keys are dropped
  tmux send-keys -t "varlok-$1-$$" x
  WaitFor "$1" "STATUS="
}

# Ctrl+C at a reply: the break, a key, status 130.
Start break "'$windows'"
Keys break "Structure Type" 2 Enter
Keys break "Base X-Radius" 1 2 C-c
KeyAfterTheEndPause break
if ! Screen break | grep -q '^Enter Base X-Radius \[5\] :12\*Break\*$' || ! Screen break | grep -qx 'STATUS=130'; then
  echo "differs: Ctrl+C under wine"
  status=1
fi
echo "Ctrl+C under wine:"
Screen break | sed -n '2,8p'

# Ctrl+C while the file is written (the test hook stops the run after each
# block): the new file removed, the old one kept as it was, status 130.
mkdir -p "$work/writing"
printf 'old file\r\n' >"$work/writing/VIMO.INC"
Start writing "VARLOK_TEST_PAUSE_BETWEEN_BLOCKS=1 '$windows' --rings 200 --sectors 200"
for tries in $(seq 600); do
  if compgen -G "$work/writing/.VIMO.INC.varlok-*" >/dev/null; then break; fi
  sleep 0.1
done
sleep 0.5
tmux send-keys -t "varlok-writing-$$" C-c
WaitFor writing "STATUS="
if ! Screen writing | grep -q 'STATUS=130' || [ "$(ls -A "$work/writing")" != VIMO.INC ] ||
   [ "$(cat "$work/writing/VIMO.INC")" != $'old file\r' ]; then
  echo "differs: Ctrl+C while the file is written under wine"
  ls -A "$work/writing"
  status=1
fi

# Wine's console on a terminal lists the program alone, as the console a double
# click makes would: the run with options waits for a key. Under cmd /c the
# list holds cmd too, as from any open console: no wait.
Start alone "'$windows' --rings 2 --sectors 2"
KeyAfterTheEndPause alone
if ! Screen alone | grep -q '^Elements Generated:' || ! Screen alone | grep -qx 'STATUS=0'; then
  echo "differs: a run with options in a console of its own under wine"
  status=1
fi
echo "A run with options in a console of its own under wine:"
Screen alone | sed -n '1,4p'
Start shared "env WINEDEBUG=-all WINEPREFIX='$WINEPREFIX' /usr/lib/wine/wine64 cmd /c 'Z:${exe//\//\\}' --rings 2 --sectors 2"
WaitFor shared "STATUS="
if Screen shared | grep -q 'Hit any key' || ! Screen shared | grep -q '^Elements Generated:' ||
   ! Screen shared | grep -qx 'STATUS=0'; then
  echo "differs: a run with options from cmd under wine"
  Screen shared | sed -n '1,4p'
  status=1
fi

[[ $status == 0 ]] && echo "the typed dialogue, the break, Ctrl+C while writing and the end of a run in a console of its own under wine as on Linux"
exit $status
