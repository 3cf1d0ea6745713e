#!/usr/bin/env bash
# Drives bash's programmable completion of varlok as a prompt does: the words
# split as bash splits them (a "=" is a word of its own), the function that
# "complete -p varlok" names called, and what it leaves in COMPREPLY checked
# against what each place on the line should offer.
#
#   tests/package/completion_test.sh COMPLETION_SCRIPT [VARLOK]
#
# With VARLOK, the options offered are also checked against its --help.
# Exit status 77 (skipped) where bash-completion is not installed.
framework=/usr/share/bash-completion/bash_completion
if [ ! -r "$framework" ]; then
  echo "bash-completion is not installed (Debian: apt-get install bash-completion)"
  exit 77
fi
# shellcheck source=/dev/null
source "$framework"
# shellcheck source=/dev/null
source "$1" || { echo "cannot source $1"; exit 1; }
varlok=${2:+$(realpath "$2")}
set -uo pipefail

failures=0
Fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

function=$(complete -p varlok 2>/dev/null | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
[ -n "$function" ] || { echo "FAIL: the script registers no completion function for varlok"; exit 1; }

# What the completion offers for the words given, the last being the word
# under the cursor, one a line, sorted.
Offered() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  # The line as typed: a "=" joins the words on either side.
  COMP_LINE="$*"
  COMP_LINE=${COMP_LINE// = /=}
  [[ $COMP_LINE == *" =" ]] && COMP_LINE="${COMP_LINE% =}="
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  "$function" varlok "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  if [ ${#COMPREPLY[@]} -gt 0 ]; then printf '%s\n' "${COMPREPLY[@]}" | sort; fi
}

# Expect "WORDS..." "OFFERS": the offers as one line, blank-separated.
Expect() {
  local line=$1 expected=$2 got
  local -a words
  read -ra words <<<"$line"
  [[ $line == *" " ]] && words+=("")
  got=$(Offered "${words[@]}" | tr '\n' ' ' | sed 's/ $//')
  [ "$got" = "$expected" ] || Fail "'$line' offers '$got', not '$expected'"
}

everyOption="--column --cut-list --cut-list=csv --cut-list=html --cut-list=json --cut-list=svg --cut-list=text --format --fraction --geodesic --height --help --lattice --link-radius --name \
--no-links --no-nodes --no-panes --node-radius --output --polyhedron --quiet --raw --rings --scene --sectors \
--stock --kerf --top-x-radius --top-z-radius --version --x-radius --z-radius -h --unit --hub-offset"
everyOption=$(tr ' ' '\n' <<<"$everyOption" | sort | tr '\n' ' ' | sed 's/ $//')

# The options.
Expect "varlok -" "$everyOption"
Expect "varlok --height 5 -" "$everyOption"
Expect "varlok --no-" "--no-links --no-nodes --no-panes"
Expect "varlok --top" "--top-x-radius --top-z-radius"
Expect "varlok --cut" "--cut-list --cut-list=csv --cut-list=html --cut-list=json --cut-list=svg --cut-list=text"
Expect "varlok --ver" "--version"
Expect "varlok --bogus" ""
Expect "varlok --column " ""
# The fixed values, after a blank and after "=".
Expect "varlok --lattice " "square triangle"
Expect "varlok --lattice t" "triangle"
Expect "varlok --lattice = s" "square"
Expect "varlok --format " "glb obj off ply stl stl-binary"
Expect "varlok --format stl" "stl stl-binary"
Expect "varlok --format = o" "obj off"
Expect "varlok --column --format = g" "glb"
Expect "varlok --polyhedron " "icosahedron octahedron"
Expect "varlok --geodesic 3 --polyhedron = o" "octahedron"
Expect "varlok --fraction " "hemisphere sphere"
Expect "varlok --fraction s" "sphere"
Expect "varlok --fraction = h" "hemisphere"
Expect "varlok --fraction 5/" ""
Expect "varlok --cut-list = " "csv html json svg text"
Expect "varlok --cut-list = c" "csv"
Expect "varlok --cut-list = s" "svg"
Expect "varlok --cut-list --unit " "cm ft in m mm"
Expect "varlok --unit m" "m mm"
Expect "varlok --unit = f" "ft"
Expect "varlok --cut-list = h" "html"
# A number or a name is the user's own; after "--" nothing is taken.
for option in --x-radius --z-radius --top-x-radius --top-z-radius --height --rings --sectors \
  --link-radius --node-radius --name --geodesic --hub-offset --stock --kerf; do
  Expect "varlok $option " ""
  Expect "varlok $option = " ""
done
Expect "varlok -- -" ""

# --output: the files here, and - for standard output.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/sub"
: >"$scratch/dome.inc"
: >"$scratch/hall.obj"
cd "$scratch" || exit 1
Expect "varlok --output " "- dome.inc hall.obj sub"
Expect "varlok --output d" "dome.inc"
Expect "varlok --output = h" "hall.obj"
Expect "varlok --output -" "-"

# Every option --help lists is offered, and nothing else: a new option
# without its completion fails here.
if [ -n "$varlok" ]; then
  # The option lines: two blanks, then the option (and "-h, --help").
  listed=$("$varlok" --help | grep -E '^  -' | grep -oE '(^|[ ,])--?[a-z][a-z-]*' | sed 's/^[ ,]*//' | sort -u)
  offered=$(Offered varlok - | grep -v '=')
  [ "$listed" = "$offered" ] || Fail "--help lists $(echo $listed), the completion offers $(echo $offered)"

  # Every value --help lists for an option is offered after it: "--opt a|b"
  # after a blank and after "=", "--opt[=a|b]" after "=" and as "--opt=a".
  valued=$("$varlok" --help | grep -oE '^  --[a-z-]+ [a-z0-9-]+(\|[a-z0-9-]+)+')
  optional=$("$varlok" --help | grep -oE '^  --[a-z-]+\[=[a-z0-9-]+(\|[a-z0-9-]+)*\]')
  [ -n "$valued" ] && [ -n "$optional" ] || Fail "--help lists no option with fixed values"
  while read -r option values; do
    [ -n "$option" ] || continue
    for value in ${values//|/ }; do
      Offered varlok "$option" "" | grep -qx -- "$value" || Fail "'varlok $option ' does not offer $value"
      Offered varlok "$option" = "" | grep -qx -- "$value" || Fail "'varlok $option=' does not offer $value"
    done
  done <<<"$valued"
  while read -r form; do
    [ -n "$form" ] || continue
    option=${form%%[*}
    values=${form#*[=}
    values=${values%]}
    Offered varlok - | grep -qx -- "$option" || Fail "'varlok -' does not offer $option"
    for value in ${values//|/ }; do
      Offered varlok - | grep -qx -- "$option=$value" || Fail "'varlok -' does not offer $option=$value"
      Offered varlok "$option" = "" | grep -qx -- "$value" || Fail "'varlok $option=' does not offer $value"
    done
  done <<<"$optional"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures checks failed"
  exit 1
fi
echo "every completion offers what it should"
