#!/bin/bash
# The manual pages render under man --warnings without a single warning, and hold the sections
# a reader looks for.
set -u
export LC_ALL=C.UTF-8 # lines measured in characters
dir=${1:?usage: man_pages.sh MAN_DIR}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for page in barnvent barnvent-render; do
    file=$dir/$page.1
    [ -f "$file" ] || fail "no $file"
    warnings=$(MANPAGER=cat MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page.1: $warnings"
    text=$(MANPAGER=cat MANWIDTH=80 man -l "$file" 2>/dev/null)
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS "KEY SCRIPTS" FILES "EXIT STATUS" EXAMPLES "SEE ALSO"; do
        grep -qx "$section" <<<"$text" || fail "$page.1 has no $section section"
    done
    # Rendered for an 80-column terminal, no line runs over.
    while IFS= read -r line; do
        [ "${#line}" -le 80 ] || fail "$page.1 has a line wider than 80 columns: $line"
    done <<<"$text"
done
grep -qx "KEYS" <<<"$(MANPAGER=cat man -l "$dir/barnvent.1" 2>/dev/null)" || fail "barnvent.1 has no KEYS section"
# barnvent's FILES section names every file the program writes: the record and the saved graphs.
files=$(MANPAGER=cat MANWIDTH=80 man -l "$dir/barnvent.1" 2>/dev/null | sed -n '/^FILES$/,/^[A-Z]/p')
for written in "--record" "--graphs" "graph-1.png" "graph-1.csv"; do
    grep -qF -- "$written" <<<"$files" || fail "barnvent.1's FILES section does not name $written"
done
echo PASS
