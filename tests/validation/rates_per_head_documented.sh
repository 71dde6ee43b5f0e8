#!/usr/bin/env bash
# The per-head tables of docs/validation.md are what docs/rates_per_head.sh prints from runs of
# barnvent-render now: a change of the program's numbers that the page does not follow fails here.
#   rates_per_head_documented.sh BARNVENT_RENDER SOURCE_DIR
set -euo pipefail
render=$1
source_dir=$2
page=$source_dir/docs/validation.md
printed=$(mktemp)
documented=$(mktemp)
trap 'rm -f "$printed" "$documented"' EXIT
bash "$source_dir/docs/rates_per_head.sh" "$render" >"$printed"
sed -n '/<!-- rates per head: begin -->/,/<!-- rates per head: end -->/p' "$page" | sed '1d;$d' >"$documented"
if [ ! -s "$documented" ]; then
    echo "docs/validation.md has no block between <!-- rates per head: begin --> and <!-- rates per head: end -->" >&2
    exit 1
fi
if ! diff -u "$documented" "$printed"; then
    echo "docs/validation.md: the per-head tables differ from what docs/rates_per_head.sh prints (above)" >&2
    exit 1
fi
