#!/usr/bin/env bash
# Installs what the web build needs and is missing: Debian's emscripten and Chromium, the
# tools to unpack source packages, a deb-src line so that `apt-get source` finds the
# libraries' sources, and the browser tests' node packages (tests/web/node_modules, from
# the committed lock file). Idempotent, and offline once installed. The Debian packages
# are installed as root or through sudo.
set -euo pipefail
here=$(dirname "$0")
source "$here/../apt_helpers.sh"

install_debian_packages() {
  local packages=(emscripten chromium dpkg-dev nodejs libstb-dev googletest cmake ninja-build pkg-config)
  command -v npm >/dev/null || packages+=(npm)  # a Node.js of its own may bring npm with it
  missing_packages "${packages[@]}"

  local sources_list=/etc/apt/sources.list.d/scenotron-deb-src.sources
  local need_sources=0
  if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    need_sources=1
  fi
  if [ ${#missing[@]} -eq 0 ] && [ $need_sources -eq 0 ]; then
    return
  fi

  find_root "${missing[*]} (and a deb-src line for source packages)"

  if [ $need_sources -eq 1 ]; then
    # The same archive and key as the machine's own Debian sources, for source packages.
    local uri key
    uri=$(awk '/^URIs:/ && $2 !~ /security/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
    key=$(awk '/^Signed-By:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
    echo "web: adding $sources_list"
    printf 'Types: deb-src\nURIs: %s\nSuites: bookworm\nComponents: main\nSigned-By: %s\n' \
      "${uri:-http://deb.debian.org/debian}" "${key:-/usr/share/keyrings/debian-archive-keyring.gpg}" |
      "${as_root[@]}" tee "$sources_list" >/dev/null
  fi

  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  if [ ${#missing[@]} -gt 0 ]; then
    echo "web: installing ${missing[*]}"
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# puppeteer-core for the browser tests, installed again only when the lock file changed.
install_node_packages() {
  local dir=$here/../../tests/web
  if cmp -s "$dir/package-lock.json" "$dir/node_modules/.scenotron-installed-lock"; then
    return
  fi
  echo "web: installing the browser tests' node packages (npm ci in tests/web)"
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$dir/package-lock.json" "$dir/node_modules/.scenotron-installed-lock"
}

install_debian_packages
install_node_packages
