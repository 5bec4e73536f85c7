#!/usr/bin/env bash
# Runs clang-tidy with the committed .clang-tidy over the C++ files the last
# commit changed (a header brings in the source file of its name), or over
# every file given as arguments; fails on any finding. Needs the dev build's
# compile_commands.json. The whole tree takes about half an hour on two cores,
# so CI checks what a commit changes; `tools/check-tidy.sh --all` checks everything.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/dev
[ -f "$build/compile_commands.json" ] || { echo "check-tidy: run cmake --preset dev first" >&2; exit 1; }

if [ "${1:-}" = "--all" ]; then
  mapfile -t changed < <(git ls-files -- 'src/*.cpp' 'tests/*.cpp' 'bench/*.cpp')
elif [ $# -gt 0 ]; then
  changed=("$@")
elif git rev-parse -q --verify HEAD~1 >/dev/null; then
  mapfile -t changed < <(git diff --name-only --diff-filter=d HEAD~1 -- 'src/*' 'tests/*' 'bench/*')
else
  # A clone without the previous commit cannot tell what changed: check everything.
  mapfile -t changed < <(git ls-files -- 'src/*.cpp' 'tests/*.cpp' 'bench/*.cpp')
fi

files=()
for f in "${changed[@]}"; do
  case "$f" in
    *.h) f="${f%.h}.cpp" ;;
    *.cpp) ;;
    *) continue ;;
  esac
  [ -f "$f" ] && files+=("$f")
done
mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u | sed '/^$/d')
if [ ${#files[@]} -eq 0 ]; then
  echo "check-tidy: no C++ source changed"
  exit 0
fi

# The compile commands are GCC's; clang does not know some of its warning
# flags (-Wshadow=local) and must not stop at them.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
printf '%s\0' "${files[@]}" |
  xargs -0 -n 4 -P "$(nproc)" clang-tidy -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option \
    --warnings-as-errors='*' >"$log" 2>/dev/null || status=$?
if [ "${status:-0}" -ne 0 ] || grep -q 'warning:\|error:' "$log"; then
  cat "$log"
  echo "check-tidy: findings in the ${#files[@]} file(s) checked" >&2
  exit 1
fi
echo "check-tidy: no findings in the ${#files[@]} file(s) checked"
