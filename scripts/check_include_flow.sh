#!/usr/bin/env bash
# Checks that every #include between the program's folders runs one way:
#
#   app -> console, pipeline
#   pipeline -> writers, files, structure
#   writers -> analysis, numbers;  analysis -> structure;  structure -> shape
#   console, files -> platform
#   console, shape -> arithmetic
#   numbers, shape, platform -> base
#
# (each folder may also use whatever the folders it uses may use)
#
# Nothing below app includes app, and base and arithmetic include no other folder; platform
# uses only base. Lists
# every include from one folder into another, prints the table of their
# counts and exits non-zero if one runs against the flow. It also fails when
# a folder library in CMakeLists.txt is given a folder this flow forbids, so
# the build and this check cannot drift apart.
#
# The operating system is reached only from platform/: any other folder that
# includes a system header (unistd.h, termios.h, sys/*.h and the like) or
# calls a system function or errno directly is a fault too.
#
#   scripts/check_include_flow.sh [--table]     (--table: the counts and faults only)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

folders=(app console pipeline writers analysis files numbers structure shape arithmetic platform base)
declare -A allowed=(
  [app]="console pipeline writers analysis files numbers structure shape arithmetic platform base"
  [pipeline]="writers analysis files numbers structure shape arithmetic platform base"
  [writers]="analysis structure numbers base"
  [analysis]="structure base"
  [structure]="shape arithmetic base"
  [files]="platform base"
  [numbers]="base"
  [console]="platform arithmetic base"
  [shape]="arithmetic base"
  [platform]="base"
  [arithmetic]=""
  [base]=""
)
listEach=1
if [ "${1:-}" = "--table" ]; then listEach=0; fi

IsFolder() {
  local folder
  for folder in "${folders[@]}"; do [ "$folder" = "$1" ] && return 0; done
  return 1
}

# Whether folder $1 may include folder $2.
MayInclude() {
  [ "$1" = "$2" ] && return 0
  local used
  for used in ${allowed[$1]}; do [ "$used" = "$2" ] && return 0; done
  return 1
}

declare -A count=()
faults=()
edges=()

# Each quoted or angled include of each source: "file<TAB>line<TAB>path".
while IFS=$'\t' read -r file line path; do
  from=${file%%/*}
  dir=$(dirname "$file")
  # Resolve the path as the compiler would: beside the including file first,
  # then from the top of the tree (the include views hold the folders there).
  if [ -e "$dir/$path" ]; then
    resolved=$(realpath -m --relative-to="$root" "$dir/$path")
  else
    resolved=$(realpath -m --relative-to="$root" "$root/$path")
  fi
  to=${resolved%%/*}
  if [ "$resolved" = "$to" ] || [ ! -e "$root/$resolved" ]; then
    # Not a file of this tree: a system or library header.
    IsFolder "$to" || continue
  fi
  if ! IsFolder "$to"; then
    faults+=("$file:$line includes \"$path\" from $to/, which is not part of the program")
    continue
  fi
  count[$from,$to]=$((${count[$from,$to]:-0} + 1))
  if [ "$from" != "$to" ]; then
    edges+=("$from -> $to  $file:$line \"$path\"")
    if ! MayInclude "$from" "$to"; then
      faults+=("$file:$line includes \"$path\": $from may not include $to")
    fi
  fi
done < <(
  find "${folders[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) | sort |
    xargs awk '
      match($0, /^[ \t]*#[ \t]*include[ \t]*["<][^">]+[">]/) {
        path = substr($0, RSTART, RLENGTH)
        sub(/^[^"<]*["<]/, "", path)
        sub(/[">]$/, "", path)
        printf "%s\t%d\t%s\n", FILENAME, FNR, path
      }'
)

# System headers and calls outside platform/, comments and texts left out.
systemHeaders='termios\.h|unistd\.h|fcntl\.h|poll\.h|signal\.h|csignal|cerrno|errno\.h|sys/[^>]*|pty\.h|dirent\.h|pwd\.h|grp\.h|pthread\.h|spawn\.h|windows\.h|io\.h'
systemCalls='open|openat|creat|read|write|pread|pwrite|close|lseek|fstat|lstat|stat|fstatat|unlink|unlinkat|rename|renameat2?|readlink|fchown|fchmod|chmod|chown|geteuid|getuid|getpid|isatty|ioctl|tcgetattr|tcsetattr|tcflush|poll|select|nanosleep|sleep|usleep|sigaction|sigprocmask|sigemptyset|sigfillset|sigaddset|signal|raise|kill|pause|getrandom|clock_gettime|fcntl|dup|dup2|pipe|fork|execve?|waitpid|mkdir|rmdir|access|chdir|getcwd|fsync'
productFolders=()
for folder in "${folders[@]}"; do [ "$folder" != platform ] && productFolders+=("$folder"); done
while IFS= read -r fault; do
  faults+=("$fault")
done < <(
  find "${productFolders[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) | sort |
    xargs awk -v headers="$systemHeaders" -v calls="$systemCalls" '
      {
        line = $0
        if (line ~ "^[ \t]*#[ \t]*include[ \t]*<(" headers ")>") {
          printf "%s:%d includes a system header outside platform/: %s\n", FILENAME, FNR, line
          next
        }
        gsub(/"([^"\\]|\\.)*"/, "\"\"", line)
        gsub(/\x27([^\x27\\]|\\.)*\x27/, "\x27\x27", line)
        sub(/\/\/.*/, "", line)
        if (line ~ /^[ \t]*\*/ || line ~ /^[ \t]*#/) next
        if (line ~ /(^|[^A-Za-z0-9_])errno([^A-Za-z0-9_]|$)/ ||
            line ~ "(^|[^A-Za-z0-9_.:>]|[^A-Za-z0-9_]::|std::)(" calls ")[ \t]*\\(") {
          printf "%s:%d calls the system outside platform/: %s\n", FILENAME, FNR, $0
        }
      }'
)

# The build's view of each folder must not be wider than this flow.
for folder in "${folders[@]}"; do
  uses=$(sed -n "s/^[ \t]*set(VARLOK_USES_${folder}\([ \t][^)]*\)\{0,1\})/\1/p" CMakeLists.txt)
  if ! grep -q "^[ \t]*set(VARLOK_USES_${folder}[ \t)]" CMakeLists.txt; then
    faults+=("CMakeLists.txt sets no VARLOK_USES_${folder}")
    continue
  fi
  for used in $uses; do
    if ! MayInclude "$folder" "$used"; then
      faults+=("CMakeLists.txt lets $folder use $used, which the flow forbids")
    fi
  done
done

if [ "$listEach" = 1 ]; then
  echo "Includes from one folder into another:"
  if [ ${#edges[@]} -gt 0 ]; then printf '  %s\n' "${edges[@]}" | sort -V; fi
  echo
fi

echo "Includes by folder (row includes column; * marks one against the flow):"
printf '%-11s' ""
for to in "${folders[@]}"; do printf '%11s' "$to"; done
echo
for from in "${folders[@]}"; do
  printf '%-11s' "$from"
  for to in "${folders[@]}"; do
    n=${count[$from,$to]:-0}
    cell=$n
    if [ "$n" = 0 ]; then
      cell=.
    elif ! MayInclude "$from" "$to"; then
      cell="*$n"
    fi
    printf '%11s' "$cell"
  done
  echo
done
echo

if [ ${#faults[@]} -gt 0 ]; then
  echo "Against the flow:"
  printf '  %s\n' "${faults[@]}"
  exit 1
fi
echo "include flow: every include runs one way"
