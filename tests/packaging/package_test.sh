#!/usr/bin/env bash
# The Debian package as a user meets it: built by CPack from this build tree, checked by
# lintian, installed with apt-get install ./FILE.deb, its manual pages read with man and
# its programs asked for their version, the installed launcher started under Xvfb by an
# unprivileged user with a fresh home directory (the setup dialog confirmed, the show
# on the screen, Escape, exit code 0, the user's run counter at 1), then removed.
# Whatever happens, the package and any package the install brought in are removed
# again, so the machine is left as it was. Needs root; skipped (code 77) without.
# Arguments: the build directory, the project's version.
set -u
build=$1
version=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../e2e/xsession.sh"
. "$here/../e2e/dialog_helpers.sh"

skip() { echo "SKIP: $1"; exit 77; }
[ "$(id -u)" = 0 ] || skip "installs a package on this machine and needs root (CI runs as root)"
package_state() { dpkg-query -W -f='${db:Status-Status}' scenotron 2>/dev/null; }
[ -z "$(package_state)" ] || [ "$(package_state)" = not-installed ] ||
  skip "a scenotron package is already on this machine ($(package_state)); the test leaves it alone"
run_as=nobody
getent passwd "$run_as" >/dev/null || skip "there is no user '$run_as' to run the program as"

export DEBIAN_FRONTEND=noninteractive
tmp=$(mktemp -d "${TMPDIR:-/tmp}/scenotron-package.XXXXXX")
installed_packages() { dpkg-query -W -f='${db:Status-Status} ${Package}\n' | awk '$1 == "installed" { print $2 }' | sort; }
installed_packages >"$tmp/packages-before"
PID=""

# remove_package: the package and whatever its install added, purged.
remove_package() {
  if [ -n "$(package_state)" ] && [ "$(package_state)" != not-installed ]; then
    dpkg --purge scenotron >"$tmp/purge.log" 2>&1 || cat "$tmp/purge.log"
  fi
  local added
  added=$(installed_packages | comm -13 "$tmp/packages-before" -)
  if [ -n "$added" ]; then
    echo "removing what the install added: $added"
    # shellcheck disable=SC2086  # package names, one word each
    apt-get purge -y -q -o DPkg::Lock::Timeout=120 $added >/dev/null
  fi
}
cleanup() {
  [ -n "$PID" ] && kill -9 "$PID" 2>/dev/null
  stop_x
  remove_package
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# with_dpkg_lock COMMAND...: runs a dpkg command, waiting while another one holds the lock.
with_dpkg_lock() {
  local tries=0
  until "$@" >"$tmp/dpkg.log" 2>&1; do
    if grep -q 'lock' "$tmp/dpkg.log" && [ $tries -lt 60 ]; then
      tries=$((tries + 1)); sleep 2
    else
      cat "$tmp/dpkg.log"; return 1
    fi
  done
}

# The package, from what this tree has built.
cpack --config "$build/CPackConfig.cmake" -B "$tmp/cpack" >"$tmp/cpack.log" 2>&1
check "CPack builds the Debian package" $?
deb=$(find "$tmp/cpack" -maxdepth 1 -name 'scenotron_*.deb' | head -n 1)
[ -n "$deb" ] || { cat "$tmp/cpack.log"; finish; exit; }
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
check "it depends on the runtime libraries (SDL2, OpenGL, GTK, libopenmpt, libjpeg)" \
  $([[ $depends == *libsdl2-2.0-0* && $depends == *libgl1* && $depends == *libgtk-3-0* &&
       $depends == *libopenmpt0* && $depends == *libjpeg62-turbo* ]]; echo $?)
check "it depends on no development package" $([[ $depends != *-dev* ]]; echo $?)
check "its version is the project's $version (got $(dpkg-deb -f "$deb" Version))" \
  $([ "$(dpkg-deb -f "$deb" Version)" = "$version" ]; echo $?)
check "it names its maintainer ($(dpkg-deb -f "$deb" Maintainer))" $([ -n "$(dpkg-deb -f "$deb" Maintainer)" ]; echo $?)
if command -v lintian >/dev/null; then
  # lintian warns that it runs as root, which this test must.
  lintian --fail-on error,warning "$deb" >"$tmp/lintian.log" 2>&1
  result=$?
  grep -v 'running with root privileges' "$tmp/lintian.log"
  check "lintian finds no error and no warning" $result
else
  echo "SKIP: lintian is not installed (scripts/install-deps.sh installs it)"
fi
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
missing=""
for path in ./usr/bin/scenotron ./usr/bin/scene-dump ./usr/bin/scenotron-capture ./usr/bin/scenotron-pack \
            ./usr/libexec/scenotron/scenotron "./usr/share/scenotron/!models/Scene.3ds" \
            ./usr/share/scenotron/muza/10.xm ./usr/share/applications/scenotron.desktop \
            ./usr/share/icons/hicolor/48x48/apps/scenotron.png ./usr/share/icons/hicolor/128x128/apps/scenotron.png \
            ./usr/share/icons/hicolor/256x256/apps/scenotron.png ./usr/share/doc/scenotron/content-guide.md \
            ./usr/share/doc/scenotron/copyright ./usr/share/doc/scenotron/changelog.gz \
            ./usr/share/man/man6/scenotron.6.gz ./usr/share/man/man1/scenotron-capture.1.gz \
            ./usr/share/man/man1/scene-dump.1.gz; do
  grep -qxF -- "$path" <<<"$contents" || missing="$missing $path"
done
check "it holds the launcher, program, tools, content, desktop entry, icons, guide, manual pages, copyright and changelog${missing:+ (missing:$missing)}" \
  $([ -z "$missing" ]; echo $?)
check "it holds no run counter or log" $(! grep -qE '/(srnd\.rnd|engine\.log)$' <<<"$contents"; echo $?)

# Installed as a user installs a downloaded package.
apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=120 "$deb" >"$tmp/apt.log" 2>&1 || cat "$tmp/apt.log"
check "apt-get install FILE.deb installs it (state: $(package_state))" $([ "$(package_state)" = installed ]; echo $?)
[ "$(package_state)" = installed ] || { finish; exit; }
for entry in scenotron:6 scenotron-capture:1 scene-dump:1; do
  page=${entry%%:*} section=${entry#*:}
  text=$(MANPAGER=cat MANWIDTH=80 man "$section" "$page" 2>"$tmp/man.err")
  check "man $page shows its page ($section), warning-free, with --help and --version ($(head -c 200 "$tmp/man.err"))" \
    $([[ $text == *NAME*"$page"* ]] && [[ $text == *--version* ]] && [ ! -s "$tmp/man.err" ]; echo $?)
  check "the installed $page --version says '$page $version'" $([ "$("$page" --version)" = "$page $version" ]; echo $?)
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate /usr/share/applications/scenotron.desktop
  check "the installed desktop entry is valid" $?
fi
sizes=""
for size in 48 128 256; do
  sizes="$sizes $(identify -format '%wx%h' "/usr/share/icons/hicolor/${size}x${size}/apps/scenotron.png")"
done
check "the icons are 48, 128 and 256 pixels square (got$sizes)" $([ "$sizes" = " 48x48 128x128 256x256" ]; echo $?)
check "the desktop entry starts the launcher on the PATH" \
  $(grep -qx 'Exec=scenotron' /usr/share/applications/scenotron.desktop && [ "$(command -v scenotron)" = /usr/bin/scenotron ]; echo $?)

# A new user starts it: a fresh home, a clean environment, no rights on the installed files.
home=$tmp/home
chmod 755 "$tmp"
mkdir "$home"
chown "$run_as" "$home"
start_x || { finish; exit; }
(cd / && exec setpriv --reuid="$run_as" --regid="$(id -g "$run_as")" --clear-groups \
  env -i HOME="$home" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin \
  SDL_AUDIODRIVER=dummy scenotron) >"$tmp/run.log" 2>&1 &
PID=$!
accept_dialog
check "the setup dialog appears and is confirmed" $?
window=$(wait_window Engine 60)
check "after the dialog the show's window titled Engine appears" $([ -n "$window" ]; echo $?)
if [ -n "$window" ]; then
  # Tick 600 (10 s) and later: the record player, the menu and the corner logo.
  sleep 12
  screenshot "$tmp/show.png"
  colours=$(identify -format '%k' "$tmp/show.png")
  mean=$(convert "$tmp/show.png" -colorspace Gray -format '%[fx:int(mean*1000)]' info:)
  check "a screenshot shows the show ($colours colours, mean brightness $mean/1000)" \
    $([ "$colours" -gt 2000 ] && [ "$mean" -gt 30 ]; echo $?)
  # Held as a person holds a key: the program looks at the keys once per frame.
  focus_window "$window"
  xdotool keydown Escape
  sleep 0.3
  xdotool keyup Escape
fi
wait_end "$PID" 30
PID=""
check "Escape ends the program with exit code 0 (got $EXIT_CODE)" $([ "$EXIT_CODE" = 0 ]; echo $?)
[ "$EXIT_CODE" = 0 ] || cat "$tmp/run.log"
stop_x

user_dir=$home/.local/share/scenotron
counter=$(od -An -tx1 "$user_dir/srnd.rnd" 2>/dev/null | tr -d ' \n')
check "the user's run counter is at 1 (got '$counter')" \
  $([ "$counter" = 01000000 ] && [ -f "$user_dir/srnd.rnd" ] && [ ! -L "$user_dir/srnd.rnd" ] &&
    [ "$(stat -c %U "$user_dir/srnd.rnd")" = "$run_as" ]; echo $?)
check "the user's log is the user's own file" \
  $([ -f "$user_dir/engine.log" ] && [ ! -L "$user_dir/engine.log" ] && [ "$(stat -c %U "$user_dir/engine.log")" = "$run_as" ]; echo $?)
check "the user's content links to the installed files" \
  $([ "$(readlink "$user_dir/!models/Scene.3ds")" = "/usr/share/scenotron/!models/Scene.3ds" ]; echo $?)
dpkg --verify scenotron
check "the installed files are unchanged" $?
check "no run counter or log was written among the installed files" \
  $([ -z "$(find /usr/share/scenotron \( -name srnd.rnd -o -name engine.log \))" ]; echo $?)

# Removed cleanly: the package gone with every file it installed, nothing else left.
dpkg-query -L scenotron | while IFS= read -r path; do [ -d "$path" ] || printf '%s\n' "$path"; done >"$tmp/files"
with_dpkg_lock dpkg --purge scenotron
check "the package is purged" $?
remove_package
left=$(while IFS= read -r path; do [ -e "$path" ] && printf '%s ' "$path"; done <"$tmp/files")
check "every file of the package is gone${left:+ (left: $left)}" $([ -z "$left" ]; echo $?)
check "no folder of the package is left" $([ ! -e /usr/share/scenotron ] && [ ! -e /usr/libexec/scenotron ]; echo $?)
check "the machine's packages are as before" \
  $(installed_packages | cmp -s - "$tmp/packages-before"; echo $?)

finish
