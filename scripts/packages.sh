# Sourced by the set-up scripts: installs the Debian packages that are missing, and fetches source
# packages.

# The machine's cache for what a set-up builds once per machine rather than once per checkout (the
# web sysroot, the source packages' index): CITYLOOM_CACHE, else the user's cache folder.
cityloom_cache=${CITYLOOM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/cityloom}

# Runs "$@" with its output in LOG; on failure prints the log's last lines and its path.
#   quiet_log LOG COMMAND...
quiet_log() {
    local log=$1
    shift
    if ! "$@" >"$log" 2>&1; then
        echo "  failed; the last lines of $log:" >&2
        tail -n 15 "$log" >&2
        return 1
    fi
}

#   install_missing TAG [APT-OPTION...] -- PACKAGE...
# As root it runs apt-get; as a normal user it uses sudo when there is one, else prints the command
# and fails. apt's own output goes to a log file whose path is printed, with a one-line summary.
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
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "$tag: these packages are missing; as root run:" >&2
            echo "  $cmd" >&2
            return 1
        fi
    fi
    mkdir -p "$cityloom_cache/logs"
    local log=$cityloom_cache/logs/apt-$tag.log
    echo "$tag: installing ${#missing[@]} packages (${missing[*]}); apt's log: $log"
    local start=$SECONDS
    quiet_log "$log" "${sudo[@]}" bash -c "$cmd"
    echo "$tag: $(grep -Eo '^[0-9]+ upgraded, [0-9]+ newly installed' "$log" | tail -n 1 ||
        echo "installed") in $((SECONDS - start)) s"
}

# Prints the deb-src lines for Debian 12's own sources, taken from the machine's apt configuration:
# each enabled deb822 entry (Types: deb) and each "deb" line of the one-line lists whose suite is this
# release's (bookworm, bookworm-updates, bookworm-security, ...), as a deb-src line with the same URI,
# suites, components and key. A mirror or proxy the machine's apt uses is the one used here.
debian_source_lines() {
    local codename
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    local list parts
    eval "$(apt-config shell list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d)"
    # deb822 files: one entry per paragraph.
    local f
    for f in "$parts"/*.sources; do
        [ -f "$f" ] || continue
        awk -v codename="$codename" '
            function flush(   n, s, i, suite, opts) {
                if (types ~ /(^| )deb( |$)/ && uris != "" && tolower(enabled) != "no") {
                    opts = (signed != "") ? "[signed-by=" signed "] " : ""
                    n = split(suites, s, " ")
                    for (i = 1; i <= n; i++) {
                        suite = s[i]
                        if (suite == codename || index(suite, codename "-") == 1) {
                            split(uris, u, " ")
                            for (j in u) print "deb-src " opts u[j] " " suite " " comps
                        }
                    }
                }
                types = uris = suites = comps = signed = enabled = ""
            }
            /^[ \t]*#/ { next }
            /^[ \t]*$/ { flush(); next }
            /^[ \t]/ { next }
            {
                key = tolower($1); sub(/:$/, "", key)
                value = $0; sub(/^[^:]*:[ \t]*/, "", value)
                if (key == "types") types = value
                else if (key == "uris") uris = value
                else if (key == "suites") suites = value
                else if (key == "components") comps = value
                else if (key == "signed-by") signed = value
                else if (key == "enabled") enabled = value
            }
            END { flush() }' "$f"
    done
    # One-line lists: "deb [options] URI SUITE COMPONENT...".
    for f in "$list" "$parts"/*.list; do
        [ -f "$f" ] || continue
        awk -v codename="$codename" '
            $1 == "deb" {
                i = 2; opts = ""
                if ($2 ~ /^\[/) { while (i <= NF) { opts = opts (opts == "" ? "" : " ") $i; if ($i ~ /\]$/) { i++; break }; i++ } }
                uri = $i; suite = $(i + 1)
                if (!(suite == codename || index(suite, codename "-") == 1)) next
                line = "deb-src " (opts == "" ? "" : opts " ") uri " " suite
                for (k = i + 2; k <= NF; k++) line = line " " $k
                print line
            }' "$f"
    done
}

# The private apt state for source packages, kept in the machine's cache: a deb-src list made from the
# machine's apt configuration, and its own lists and downloads; the system's apt configuration is not
# touched. Sets apt_src_opts for apt-get and brings its index up to date once per script.
apt_src_ready=""
prepare_source_apt() {
    [ -n "$apt_src_ready" ] && return 0
    local apt_dir=$cityloom_cache/apt
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
    debian_source_lines | sort -u >"$apt_dir/sources.list.new"
    if [ ! -s "$apt_dir/sources.list.new" ]; then
        cat >&2 <<'EOF'
packages: this machine's apt configuration has no usable Debian 12 (bookworm) entry, so the source
packages that the set-up builds cannot be fetched. Add the Debian archive or mirror you use, e.g. as
/etc/apt/sources.list.d/debian.sources:
    Types: deb
    URIs: <your Debian mirror's URL>
    Suites: bookworm bookworm-updates
    Components: main
    Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
then run 'apt-get update' and this script again. (Entries are read from the deb822 .sources files
and the "deb" lines of sources.list; only this release's suites are used.)
EOF
        return 1
    fi
    mv "$apt_dir/sources.list.new" "$apt_dir/sources.list"
    apt_src_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
        -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
    [ "$(id -u)" -eq 0 ] && apt_src_opts+=(-o "APT::Sandbox::User=root")
    quiet_log "$apt_dir/update.log" apt-get "${apt_src_opts[@]}" update ||
        { echo "packages: the source packages' index could not be fetched (sources: $apt_dir/sources.list)" >&2; return 1; }
    apt_src_ready=1
}

# Prints "PACKAGE VERSION" for each source package as apt-get source would fetch it now.
#   source_versions PACKAGE...
source_versions() {
    prepare_source_apt || return 1
    local p version
    for p in "$@"; do
        version=$(apt-get "${apt_src_opts[@]}" source --print-uris "$p" 2>/dev/null |
            grep -Eo "[^ /']+\.dsc" | head -n 1 | sed -E 's/^[^_]*_//; s/\.dsc$//; s/%2[bB]/+/g; s/%3[aA]/:/g')
        [ -n "$version" ] || { echo "packages: no source package $p in $cityloom_cache/apt/sources.list" >&2; return 1; }
        echo "$p $version"
    done
}

# Fetches and unpacks Debian 12's source packages (with Debian's patches applied) into DIR. A package
# already unpacked there is not fetched again. Needs dpkg-dev.
#   fetch_sources DIR PACKAGE...
fetch_sources() {
    local dir=$1 missing=() p
    shift
    for p in "$@"; do
        [ -f "$dir/.fetched-$p" ] || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    prepare_source_apt || return 1
    mkdir -p "$dir"
    (cd "$dir" && quiet_log "$dir/apt-source.log" apt-get "${apt_src_opts[@]}" source "${missing[@]}")
    for p in "${missing[@]}"; do touch "$dir/.fetched-$p"; done
}

# Prints the folder that apt-get source unpacked PACKAGE into under DIR (PACKAGE-VERSION; the newest
# if there are several), or fails saying so.
#   source_dir DIR PACKAGE
source_dir() {
    local found
    found=$(find "$1" -mindepth 1 -maxdepth 1 -type d -name "$2-[0-9]*" | sort -V | tail -n 1)
    [ -n "$found" ] || { echo "packages: no unpacked source of $2 in $1" >&2; return 1; }
    echo "$found"
}
