#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed programs
# from there: quelmo-cli must find the database under <prefix>/share/quelmo,
# and the window (offscreen) must start, load that database without an error
# and save its settings when told to stop. A second run without the database
# must report it, so the check cannot pass by accident.
set -euo pipefail
cmake=$1
build=$2
tmp=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "install test: $*" >&2; exit 1; }

prefix=$tmp/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
for f in bin/quelmo bin/quelmo-cli share/quelmo/data/namedata.db share/quelmo/Help/用户手册.html \
         share/applications/quelmo.desktop share/icons/hicolor/scalable/apps/quelmo.svg \
         share/man/man1/quelmo.1.gz share/man/man1/quelmo-cli.1.gz share/doc/quelmo/copyright \
         share/doc/quelmo/changelog.gz share/bash-completion/completions/quelmo-cli; do
  [ -e "$prefix/$f" ] || fail "$f was not installed"
done
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$prefix/share/applications/quelmo.desktop" || fail "the desktop entry is not valid"
fi

# The manual pages are valid roff that man can lay out, without warnings.
if command -v man >/dev/null 2>&1; then
  for page in quelmo quelmo-cli; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man $page: $warnings"
  done
fi

# The installed completion loads in a plain bash and completes the commands
# and a command's options.
completion=$prefix/share/bash-completion/completions/quelmo-cli
commands=$(bash --norc -c 'source "$1" && complete -p quelmo-cli >/dev/null &&
  COMP_WORDS=(quelmo-cli s) COMP_CWORD=1 && _quelmo_cli && echo "${COMPREPLY[*]}" &&
  COMP_WORDS=(quelmo-cli score 王 --h) COMP_CWORD=3 && _quelmo_cli && echo "${COMPREPLY[*]}"' _ "$completion") ||
  fail "the bash completion does not load: $commands"
[ "$commands" = $'score\n--hints --help' ] || fail "the bash completion offers: $commands"

# The installed command-line tool, run from elsewhere, without QUELMO_DB.
out=$(cd / && env -u QUELMO_DB "$prefix/bin/quelmo-cli" score 王 小明)
grep -q "天格 5" <<<"$out" || fail "quelmo-cli score from the prefix: $out"

# Runs the installed window offscreen for a moment, then stops it as the
# desktop does at logout; prints what it wrote to the standard error.
run_window() {
  local home=$tmp/home runtime=$tmp/runtime
  rm -rf "$home" "$runtime"
  mkdir -p "$home" "$runtime"
  chmod 700 "$runtime"
  (cd / && exec env -u QUELMO_DB -u QUELMO_CONFIG HOME="$home" XDG_CONFIG_HOME="$home/.config" \
      XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen \
      "$prefix/bin/quelmo" >/dev/null 2>"$tmp/stderr") &
  pid=$!
  sleep 4
  kill -TERM "$pid"
  local rc=0
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  wait "$pid" || rc=$?
  pid=""
  [ "$rc" -eq 0 ] || fail "the installed window ended with $rc: $(cat "$tmp/stderr")"
  [ -s "$home/.config/quelmo/config.dat" ] || fail "the installed window saved no settings"
  cat "$tmp/stderr"
}

errors=$(run_window)
if grep -q "^quelmo:" <<<"$errors"; then
  fail "the installed window reported: $errors"
fi

rm "$prefix/share/quelmo/data/namedata.db"
errors=$(run_window)
grep -q "^quelmo:" <<<"$errors" || fail "a missing database went unreported"

echo "install test: 1 passed, 0 failed"
