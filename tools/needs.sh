# Installs the Debian packages given as arguments that this machine lacks, as root or through
# sudo; elsewhere (no dpkg) it only says which it looked for. Sourced by the quick-start scripts.
install_missing() {
  command -v dpkg-query >/dev/null || {
    echo "not a Debian or Ubuntu machine: make sure these are installed: $*" >&2
    return 0
  }
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || {
      echo "missing: ${missing[*]}; install them as root (apt-get install ${missing[*]})" >&2
      return 1
    }
    as_root=(sudo)
  fi
  echo "installing ${missing[*]}" >&2
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
