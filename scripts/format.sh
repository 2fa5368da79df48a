#!/usr/bin/env bash
# Formats the C++ sources with the project's .clang-format, or checks them.
#
#   scripts/format.sh [--check] [FILE...]
#
# Without files it takes every C++ file git tracks (never build folders). --check changes
# nothing and fails, naming each file and line, when a file is not formatted.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# The binary scripts/deps.sh installs, by its exact name: another clang-format version may
# lay the same code out differently. The style is always the project's, wherever a file lies.
CLANG_FORMAT=clang-format-14
STYLE="--style=file:$root/.clang-format"
if ! command -v "$CLANG_FORMAT" >/dev/null; then
  echo "format: $CLANG_FORMAT is missing; run ./scripts/deps.sh format" >&2
  exit 1
fi

check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  cd "$root"
  if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "format: not a git work tree; name the files to format" >&2
    exit 1
  fi
  mapfile -t files < <(git ls-files -- '*.cpp' '*.cc' '*.c' '*.h' '*.hpp')
  if [ ${#files[@]} -eq 0 ]; then
    echo "format: git tracks no C++ files here" >&2
    exit 1
  fi
fi

if [ $check -eq 1 ]; then
  if ! printf '%s\0' "${files[@]}" | xargs -0 "$CLANG_FORMAT" "$STYLE" --dry-run --Werror; then
    echo "format: files above are not formatted; run make format" >&2
    exit 1
  fi
  echo "format: ${#files[@]} files formatted"
else
  printf '%s\0' "${files[@]}" | xargs -0 "$CLANG_FORMAT" "$STYLE" -i
fi
