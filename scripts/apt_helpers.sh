# Shared by the install scripts (sourced): which Debian packages are missing, and how
# to run apt-get as root.

# missing_packages PACKAGE...: sets the array `missing` to those not installed.
missing_packages() {
  missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
}

# find_root WHAT: sets the array `as_root` to nothing as root, to sudo where there is
# sudo; otherwise says that WHAT needs root and ends the script with exit code 1.
find_root() {
  if [ "$(id -u)" -eq 0 ]; then
    as_root=()
  elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    echo "$(basename "$0" .sh): neither root nor sudo is available to install: $1" >&2
    echo "$(basename "$0" .sh): install it as root (apt-get install ...) and run again." >&2
    exit 1
  fi
}
