# Sourced by the set-up scripts: installs the Debian packages that are missing.
#   install_missing TAG [APT-OPTION...] -- PACKAGE...
# As root it runs apt-get; as a normal user it uses sudo when there is one, else prints the command
# and fails.
install_missing() {
    local tag=$1 options=() missing=() p
    shift
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        options+=("$1")
        shift
    done
    shift
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local cmd="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y ${options[*]} ${missing[*]}"
    echo "$tag: installing ${missing[*]}"
    if [ "$(id -u)" -eq 0 ]; then
        bash -c "$cmd"
    elif command -v sudo >/dev/null 2>&1; then
        sudo bash -c "$cmd"
    else
        echo "$tag: these packages are missing; as root run:" >&2
        echo "  $cmd" >&2
        return 1
    fi
}
