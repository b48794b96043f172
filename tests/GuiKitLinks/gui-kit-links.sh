#!/usr/bin/env bash
# Which GUI kit (wxWidgets, GTK) a program or library loads: the dynamic
# loader's full list (ldd), and for a file that loads one, the chain of NEEDED
# entries through the build's libraries that brings it in (readelf -d).
#
#   gui-kit-links.sh free LIBDIR FILE...   succeeds when no FILE loads a kit
#   gui-kit-links.sh kit  LIBDIR FILE...   succeeds when every FILE loads one
#   gui-kit-links.sh with=LIB LIBDIR FILE...  succeeds when every FILE loads LIB
set -u

kit_re='^lib(wx_|gtk-|gdk-)'

mode=${1:-}
case "$mode" in
free | kit) ;;
with=?*)
    lib=${mode#with=}
    kit_re="^${lib//./\\.}\$"
    ;;
*) mode= ;;
esac
if [ -z "$mode" ] || [ $# -lt 3 ]; then
    echo "usage: $0 free|kit|with=LIB LIBDIR FILE..." >&2
    exit 2
fi
libdir=$2
shift 2

needed() {
    readelf -d --wide "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'
}

# The first chain "file -> lib -> kit" found breadth first through libdir.
kit_chain() {
    local -a queue=("$1") chains=("$(basename "$1")")
    local -A seen=()
    local i=0 name
    while [ $i -lt ${#queue[@]} ]; do
        for name in $(needed "${queue[$i]}"); do
            if [[ $name =~ $kit_re ]]; then
                echo "${chains[$i]} -> $name"
                return
            fi
            if [ -z "${seen[$name]:-}" ] && [ -f "$libdir/$name" ]; then
                seen[$name]=1
                queue+=("$libdir/$name")
                chains+=("${chains[$i]} -> $name")
            fi
        done
        i=$((i + 1))
    done
    echo "$(basename "$1") -> (outside the build's libraries)"
}

status=0
for file in "$@"; do
    if [ ! -f "$file" ]; then
        echo "MISSING $file"
        status=1
        continue
    fi
    if ! listing=$(ldd "$file" 2>&1); then
        echo "UNREADABLE $file: $listing"
        status=1
        continue
    fi
    if grep -q "=> not found" <<<"$listing"; then
        echo "UNRESOLVED $file:"
        grep "=> not found" <<<"$listing"
        status=1
        continue
    fi
    kits=$(awk '{print $1}' <<<"$listing" | grep -E "$kit_re" | sort -u | tr '\n' ' ')
    if [ "$mode" = free ]; then
        if [ -n "$kits" ]; then
            echo "LOADS A GUI KIT $(basename "$file"): $kits"
            echo "    $(kit_chain "$file")"
            status=1
        else
            echo "ok $(basename "$file")"
        fi
    else
        if [ -z "$kits" ]; then
            echo "LOADS NONE OF ${kit_re} $(basename "$file")"
            status=1
        else
            echo "ok $(basename "$file"): $kits"
        fi
    fi
done
exit $status
