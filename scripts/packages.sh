# Sourced by the set-up scripts: installs the Debian packages that are missing, and fetches source
# packages.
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

# Fetches and unpacks Debian 12's source packages (with Debian's patches applied) into DIR, with a
# private deb-src list and apt state under DIR/apt: the system's apt configuration is not touched. A
# package already unpacked there is not fetched again. Needs dpkg-dev.
#   fetch_sources DIR PACKAGE...
fetch_sources() {
    local dir=$1 missing=() p
    shift
    for p in "$@"; do
        [ -f "$dir/.fetched-$p" ] || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local apt_dir=$dir/apt
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
        >"$apt_dir/sources.list"
    local apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
        -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")
    apt-get "${apt_opts[@]}" -qq update
    (cd "$dir" && apt-get "${apt_opts[@]}" -qq source "${missing[@]}" >/dev/null)
    for p in "${missing[@]}"; do touch "$dir/.fetched-$p"; done
}
