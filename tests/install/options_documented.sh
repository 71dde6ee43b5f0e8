#!/bin/bash
# Every option that barnvent and barnvent-render name in --help is in README's table of the
# program's options and in its manual page, and neither names an option that --help does not.
set -u
barnvent=${1:?usage: options_documented.sh BARNVENT BARNVENT_RENDER README MAN_DIR}
render=${2:?}
readme=${3:?}
mandir=${4:?}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The options of a help text: the lines that begin with two blanks and an option.
help_options() {
    "$1" --help | grep -E '^  -' | grep -oE '^  (-[a-z], )?--?[a-z-]+' | grep -oE -- '--?[a-z-]+' | LC_ALL=C sort -u
}
# The options of README's table that follows the heading: the first cell of each row.
readme_options() {
    awk -v heading="$1" '
        $0 == heading { inside = 1; next }
        inside && /^## / { exit }
        inside && /^\| `-/ { split($0, cells, "|"); print cells[2] }
        inside && table && !/^\|/ { exit }
        inside && /^\|/ { table = 1 }' "$readme" | grep -oE -- '`--?[a-z-]+' | tr -d '`' | LC_ALL=C sort -u
}
# The options of a manual page: the tags of its OPTIONS section.
man_options() {
    awk '
        /^\.SH / { inside = ($0 == ".SH OPTIONS"); next }
        inside && /^\.TP/ { getline; print }' "$1" | sed 's/\\-/-/g' | grep -oE -- '(^| )--?[a-z-]+' | tr -d ' ' |
        LC_ALL=C sort -u
}

compare() { # program, what, the options of --help, the options found there
    [ -n "$3" ] || fail "$1 --help names no options"
    [ "$3" = "$4" ] || fail "$1: --help names $(echo $3), $2 names $(echo $4)"
}

helped=$(help_options "$barnvent")
compare barnvent "README's Options table" "$helped" "$(readme_options '## Options')"
compare barnvent "barnvent.1" "$helped" "$(man_options "$mandir/barnvent.1")"
helped=$(help_options "$render")
compare barnvent-render "README's barnvent-render table" "$helped" \
    "$(readme_options '## Screens without a terminal: barnvent-render')"
compare barnvent-render "barnvent-render.1" "$helped" "$(man_options "$mandir/barnvent-render.1")"
echo PASS
