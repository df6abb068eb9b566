#!/bin/sh
# Checks that C++ files keep the tree's one format (.clang-format) and its
# one member naming (data members end in "_"; no "m_" prefix). Changes
# nothing; lists every file that differs and exits 1 when there is one.
#   scripts/check-format.sh FILE...      the files given
#   scripts/check-format.sh --all        every C++ file of the tree (the test
#                                        suite runs this); test fixtures that
#                                        are wrong on purpose are left out
#   scripts/check-format.sh              the C++ files changed against main
set -eu
cd "$(dirname "$0")/.."

clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" >/dev/null 2>&1; then
    echo "check-format: $clang_format not found (Debian package clang-format)" >&2
    exit 2
fi

if [ "${1:-}" = "--all" ]; then
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        set -- $(git ls-files -- '*.h' '*.cpp' | grep -v '/fixtures/')
    else
        set -- $(find . -path './build*' -prune -o \( -name '*.h' -o -name '*.cpp' \) -print |
                 sed 's|^\./||' | grep -v '/fixtures/')
    fi
elif [ $# -eq 0 ]; then
    base=$(git merge-base HEAD main 2>/dev/null || echo HEAD)
    set -- $( { git diff --name-only --diff-filter=d "$base"; git ls-files --others --exclude-standard; } |
              grep -E '\.(h|cpp)$' | sort -u)
fi

status=0
for f in "$@"; do
    case $f in
        *.h|*.cpp) ;;
        *) continue ;;
    esac
    if ! "$clang_format" --style=file --dry-run -Werror "$f" >/dev/null 2>&1; then
        echo "$f: not in the tree's format (fix with: $clang_format -i --style=file $f)"
        status=1
    fi
    if grep -nE '\bm_[A-Za-z0-9]+\b' "$f" >/dev/null; then
        echo "$f: members named m_...; the tree names them name_:"
        grep -nE '\bm_[A-Za-z0-9]+\b' "$f" | head -n 5 | sed 's/^/    /'
        status=1
    fi
done
exit $status
