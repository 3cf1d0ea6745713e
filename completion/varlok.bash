# bash completion for varlok: its options, and the values of those that take
# one of a few words. Installed as share/bash-completion/completions/varlok.

_varlok() {
  local cur prev words cword split
  _init_completion -s || return

  # After "--" every word is refused: nothing to offer.
  local i
  for ((i = 1; i < cword; i++)); do
    [[ ${words[i]} == -- ]] && return
  done

  case $prev in
    --lattice)
      COMPREPLY=($(compgen -W 'square triangle' -- "$cur"))
      return
      ;;
    --format)
      COMPREPLY=($(compgen -W 'obj off ply stl stl-binary glb' -- "$cur"))
      return
      ;;
    --polyhedron)
      COMPREPLY=($(compgen -W 'icosahedron octahedron' -- "$cur"))
      return
      ;;
    --unit)
      COMPREPLY=($(compgen -W 'mm cm m in ft' -- "$cur"))
      return
      ;;
    --fraction)
      # R/T is the user's own.
      COMPREPLY=($(compgen -W 'sphere hemisphere' -- "$cur"))
      return
      ;;
    --output)
      # A file, or - for standard output.
      _filedir
      [[ - == "$cur"* ]] && COMPREPLY+=(-)
      return
      ;;
    --x-radius | --z-radius | --top-x-radius | --top-z-radius | --height | --rings | \
      --sectors | --link-radius | --node-radius | --name | --geodesic | --hub-offset | --stock | --kerf)
      # A number or a name of the user's own.
      return
      ;;
  esac
  # --cut-list takes its value only after "=".
  if $split; then
    [[ $prev == --cut-list ]] && COMPREPLY=($(compgen -W 'text csv json svg html' -- "$cur"))
    return
  fi

  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W '--column --x-radius --z-radius --top-x-radius
      --top-z-radius --height --rings --sectors --no-links --no-nodes --no-panes
      --link-radius --node-radius --lattice --raw --name --output --quiet
      --format --scene --cut-list --cut-list=text --cut-list=csv --cut-list=json
      --cut-list=svg --cut-list=html --geodesic --polyhedron --fraction --unit --hub-offset --stock --kerf -h --help
      --version' -- "$cur"))
  fi
} &&
  complete -F _varlok varlok
