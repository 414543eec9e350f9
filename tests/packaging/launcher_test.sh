#!/usr/bin/env bash
# The installed launcher around a stand-in program and a small content set: the
# per-user directory of links, the user's own files kept, the content's changes
# followed, a directory argument used as it stands, and file names that look like
# code or options taken as names. Arguments: the configured launcher, the program's
# and the content's paths relative to the launcher's folder.
set -u
launcher=$1
engine_from_bin=$2
content_from_bin=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../e2e/dialog_helpers.sh"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/scenotron-launcher.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
# A prefix whose name a careless script would split or run.
prefix="$tmp/pre fix \$(touch INJECTED)"
mkdir -p "$prefix/bin"
cp "$launcher" "$prefix/bin/scenotron"
engine=$prefix/bin/$engine_from_bin
content=$(mkdir -p "$prefix/bin/$content_from_bin" && cd "$prefix/bin/$content_from_bin" && pwd)
mkdir -p "$(dirname "$engine")"

# The stand-in program records where it ran and with how many arguments, and exits
# with the code in $ENGINE_EXIT.
cat >"$engine" <<'EOF'
#!/usr/bin/env bash
printf '%s\n%s\n' "$PWD" "$#" >"$ENGINE_RECORD"
exit "${ENGINE_EXIT:-0}"
EOF
chmod +x "$engine"
export ENGINE_RECORD=$tmp/record

mkdir -p "$content/!models" "$content/!textures" "$content/muza" "$content/-dash"
for name in "!models/Scene.3ds" "!textures/Menu.jpg" "muza/01.xm" "Engine.cfg" "a b.cfg" \
            "\$(touch INJECTED).bmp" "-dash/-x.jpg" "srnd.rnd" "engine.log"; do
  printf 'installed %s\n' "$name" >"$content/$name"
done

run_launcher() {  # HOME, then the launcher's arguments; sets CODE and OUTPUT
  local home=$1; shift
  : >"$ENGINE_RECORD"
  OUTPUT=$(cd "$tmp" && env -u XDG_DATA_HOME HOME="$home" "$prefix/bin/scenotron" "$@" 2>&1)
  CODE=$?
}
ran_in() { [ "$(sed -n 1p "$ENGINE_RECORD")" = "$1" ] && [ "$(sed -n 2p "$ENGINE_RECORD")" = 0 ]; }
links_to() { [ -L "$1" ] && [ "$(readlink "$1")" = "$2" ]; }

home=$tmp/home
mkdir -p "$home"
user=$home/.local/share/scenotron

# A new user: every content file linked, the counter and the log left to the program.
run_launcher "$home"
check "a first start runs the program in ~/.local/share/scenotron (exit $CODE: $OUTPUT)" \
  $([ "$CODE" = 0 ] && ran_in "$user"; echo $?)
all_linked=0
for name in "!models/Scene.3ds" "!textures/Menu.jpg" "muza/01.xm" "Engine.cfg" "a b.cfg" \
            "\$(touch INJECTED).bmp" "-dash/-x.jpg"; do
  links_to "$user/$name" "$content/$name" || { all_linked=1; echo "not linked: $name"; }
done
check "every installed file is linked from the user's directory" $all_linked
check "the folders are the user's own folders, not links" \
  $([ -d "$user/!models" ] && [ ! -L "$user/!models" ]; echo $?)
check "the run counter and the log are not linked to the installed files" \
  $([ ! -e "$user/srnd.rnd" ] && [ ! -L "$user/srnd.rnd" ] && [ ! -L "$user/engine.log" ]; echo $?)
check "no file name was run as code" $([ -z "$(find "$tmp" -name INJECTED)" ]; echo $?)

# The user's own files: a replaced link, an extra file, an own link, an own folder
# in place of a content folder, the counter the program wrote.
rm "$user/Engine.cfg"
echo "mine" >"$user/Engine.cfg"
echo "extra" >"$user/notes.txt"
ln -s "$tmp/elsewhere" "$user/own-link"
rm -r "$user/muza"
mkdir -p "$tmp/my music"
ln -s "$tmp/my music" "$user/muza"
printf '\001\000\000\000' >"$user/srnd.rnd"
# The content changes: a file goes, a file comes.
rm "$content/a b.cfg"
echo "new" >"$content/!textures/new.jpg"
run_launcher "$home"
check "a second start runs again (exit $CODE: $OUTPUT)" $([ "$CODE" = 0 ] && ran_in "$user"; echo $?)
check "a file the user put in place of a link is kept" \
  $([ ! -L "$user/Engine.cfg" ] && [ "$(cat "$user/Engine.cfg")" = mine ]; echo $?)
check "the user's extra file and own link are kept" \
  $([ "$(cat "$user/notes.txt")" = extra ] && links_to "$user/own-link" "$tmp/elsewhere"; echo $?)
check "nothing is added into the user's own folder in place of a content folder" \
  $(links_to "$user/muza" "$tmp/my music" && [ -z "$(ls -A "$tmp/my music")" ]; echo $?)
check "the run counter the program wrote is kept" \
  $([ "$(od -An -tx1 "$user/srnd.rnd" | tr -d ' ')" = 01000000 ]; echo $?)
check "the link to a file the content no longer has is removed" \
  $([ ! -e "$user/a b.cfg" ] && [ ! -L "$user/a b.cfg" ]; echo $?)
check "a file new in the content is linked" \
  $(links_to "$user/!textures/new.jpg" "$content/!textures/new.jpg"; echo $?)

# XDG_DATA_HOME: an absolute one is used, a relative one is ignored.
xdg="$tmp/x d g \$(touch INJECTED)"
OUTPUT=$(cd "$tmp" && XDG_DATA_HOME="$xdg" HOME="$tmp/home2" "$prefix/bin/scenotron" 2>&1)
CODE=$?
check "an absolute XDG_DATA_HOME holds the user's directory (exit $CODE: $OUTPUT)" \
  $([ "$CODE" = 0 ] && ran_in "$xdg/scenotron" && links_to "$xdg/scenotron/Engine.cfg" "$content/Engine.cfg"; echo $?)
mkdir -p "$tmp/home3"
OUTPUT=$(cd "$tmp" && XDG_DATA_HOME="relative" HOME="$tmp/home3" "$prefix/bin/scenotron" 2>&1)
CODE=$?
check "a relative XDG_DATA_HOME is ignored (exit $CODE: $OUTPUT)" \
  $([ "$CODE" = 0 ] && ran_in "$tmp/home3/.local/share/scenotron" && [ ! -e "$tmp/relative" ]; echo $?)

# A directory argument: the program runs there, nothing is added or linked.
own="$tmp/-my disk \$(touch INJECTED)"
mkdir -p "$own"
echo "own" >"$own/Engine.cfg"
(cd "$tmp" && ln -s "$own" ./-linked)
run_launcher "$tmp/home4" "$own"
check "a directory argument is where the program runs (exit $CODE: $OUTPUT)" $([ "$CODE" = 0 ] && ran_in "$own"; echo $?)
check "a directory argument is used as it stands" \
  $([ "$(ls -A "$own")" = Engine.cfg ] && [ ! -e "$tmp/home4/.local" ]; echo $?)
run_launcher "$tmp/home4" --data "$own"
check "--data DIR is the same as DIR (exit $CODE: $OUTPUT)" $([ "$CODE" = 0 ] && ran_in "$own"; echo $?)
run_launcher "$tmp/home4" --data ./-linked
check "--data takes a folder named with a leading - (exit $CODE: $OUTPUT)" \
  $([ "$CODE" = 0 ] && [ "$(sed -n 1p "$ENGINE_RECORD")" = "$tmp/-linked" ]; echo $?)
run_launcher "$tmp/home4" ./-linked
check "a folder named with a leading - is given as ./NAME (exit $CODE: $OUTPUT)" \
  $([ "$CODE" = 0 ] && [ "$(sed -n 1p "$ENGINE_RECORD")" = "$tmp/-linked" ]; echo $?)
check "no name was run as code" $([ -z "$(find "$tmp" -name INJECTED)" ]; echo $?)

# The program's exit code is the launcher's.
ENGINE_EXIT=3 run_launcher "$home"
check "the program's exit code is passed on (got $CODE)" $([ "$CODE" = 3 ]; echo $?)

# Errors: the program does not start.
for arguments in "$tmp/no such folder" "$own/Engine.cfg" "-x" "one two" "--data" "--data . extra" "--data /no/such/folder"; do
  # shellcheck disable=SC2086  # the rows with spaces are lists of words
  case $arguments in
    "one two" | --data*) run_launcher "$home" $arguments ;;
    *) run_launcher "$home" "$arguments" ;;
  esac
  check "'$arguments' is refused with exit code 2 and a message (got $CODE: $OUTPUT)" \
    $([ "$CODE" = 2 ] && [ -n "$OUTPUT" ] && [ ! -s "$ENGINE_RECORD" ]; echo $?)
done
run_launcher "$home" --help
check "--help prints the usage (exit $CODE)" $([ "$CODE" = 0 ] && [[ $OUTPUT == usage:* ]]; echo $?)
OUTPUT=$(cd "$tmp" && env -u HOME -u XDG_DATA_HOME "$prefix/bin/scenotron" 2>&1)
CODE=$?
check "without HOME and XDG_DATA_HOME it says so (exit $CODE: $OUTPUT)" $([ "$CODE" = 1 ] && [ -n "$OUTPUT" ]; echo $?)
mv "$content" "$content.moved"
run_launcher "$tmp/home5"
check "missing installed content is reported (exit $CODE: $OUTPUT)" \
  $([ "$CODE" = 1 ] && [[ $OUTPUT == *"content is missing"* ]] && [ ! -s "$ENGINE_RECORD" ]; echo $?)
mv "$content.moved" "$content"

finish
