#!/usr/bin/env bash
# The mutation check: plants one small fault at a time in a copy of the tree (a constant, a comparison, a
# guard, a call removed), rebuilds the test programs, runs the tests and says whether they caught it.
#
#   scripts/mutants.sh [--list FILE] [--work DIR] [--only LIST] [--cap SECONDS] [--jobs N] [--no-baseline]
#
#   --list FILE    the mutants (default scripts/mutants.txt; its head says how an entry is written)
#   --work DIR     where the copy of the tree and its one build folder live (default build/mutants); kept
#                  between runs, so a second run rebuilds only what changed
#   --only LIST    the mutants to plant, by number: "3", "1-5", "2,7,9-12" (default all)
#   --cap SECONDS  the most one mutant's tests may take; a mutant still running then counts as caught
#                  (default 900)
#   --jobs N       build and test jobs (default 6)
#   --no-baseline  skip the run of the unchanged tree (by default it must pass first, or nothing is planted)
#   --check        only say whether each mutant's text is found exactly once in the tree; build nothing
#
# A mutant is "killed" when a test fails or the cap runs out, "survived" when every test passes, "broken" when
# it does not build (a fault of the list, left out of the figure) and "missing" when its text is not found
# exactly once in its file. The run ends with the totals; every line also goes to DIR/report.txt.
#
# Each mutant first runs the tests its entry names (quick, where it is likely caught), then, if they pass, the
# whole ctest list without the long whole-game runs (the soak, the autoplays, the same-log run; the fuzzers are
# not in ctest) and without the voice check, which hears only the generated voices. It takes many minutes and
# is not part of the test command; run it before landing a change to a core layer.
set -euo pipefail

# All of it in one function: bash reads it whole before it runs, so editing this file during a run is safe.
main() {
  cd "$(dirname "$0")/.."
  src=$PWD

  list=scripts/mutants.txt
  work=build/mutants
  only=""
  cap=900
  jobs=6
  baseline=1
  check=0
  while (($#)); do
    case $1 in
      --list) list=$2; shift 2 ;;
      --work) work=$2; shift 2 ;;
      --only) only=$2; shift 2 ;;
      --cap) cap=$2; shift 2 ;;
      --jobs) jobs=$2; shift 2 ;;
      --no-baseline) baseline=0; shift ;;
      --check) check=1; shift ;;
      -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
      *) echo "unknown option: $1 (--help lists them)" >&2; exit 2 ;;
    esac
  done
  [[ -f $list ]] || { echo "no mutant list $list" >&2; exit 2; }
  mkdir -p "$work"
  work=$(cd "$work" && pwd)
  list=$(cd "$(dirname "$list")" && pwd)/$(basename "$list")
  tree=$work/tree
  build=$tree/build/release
  report=$work/report.txt
  # The long whole-game runs stay out: each takes minutes, and the shorter tests cover what they would catch. So
  # does the voice check: it listens to the generated voices, which the copy takes from the tree's own build,
  # so no mutant of the code can reach them.
  exclude='^(vendaro_monkey_soak|vendaro_autoplay|vendaro_autoplay_every_lesson|vendaro_same_log|vendaro_voices_understood|bench_.*)$'
  export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

  # ---------------------------------------------------------------- the list
  # Entries are blocks of "key: value" lines, separated by blank lines; "#" starts a comment line. Keys: file,
  # find, replace (may be empty), why, and optionally tests (a ctest regex run first). In find and replace,
  # "\n" is a line break and "\\" a backslash.
  declare -ga m_file m_find m_replace m_why m_tests
  parse_list() {
    local n=-1 line key value in_entry=0
    while IFS= read -r line || [[ -n $line ]]; do
      [[ $line =~ ^[[:space:]]*# ]] && continue
      if [[ -z ${line//[[:space:]]/} ]]; then in_entry=0; continue; fi
      if [[ ! $line =~ ^([a-z]+):[[:space:]]?(.*)$ ]]; then
        echo "$list: not a \"key: value\" line: $line" >&2; exit 2
      fi
      key=${BASH_REMATCH[1]} value=${BASH_REMATCH[2]}
      if ((in_entry == 0)); then
        n=$((n + 1)); in_entry=1
        m_file[n]="" m_find[n]="" m_replace[n]="" m_why[n]="" m_tests[n]=""
      fi
      case $key in
        file) m_file[n]=$value ;;
        find) m_find[n]=$value ;;
        replace) m_replace[n]=$value ;;
        why) m_why[n]=$value ;;
        tests) m_tests[n]=$value ;;
        *) echo "$list: unknown key \"$key\"" >&2; exit 2 ;;
      esac
    done <"$list"
    local i
    for ((i = 0; i <= n; i++)); do
      if [[ -z ${m_file[i]} || -z ${m_find[i]} || -z ${m_why[i]} ]]; then
        echo "$list: mutant $((i + 1)) lacks its file, find or why" >&2; exit 2
      fi
    done
  }

  # The numbers of --only, or all, into `chosen`.
  declare -ga chosen
  select_mutants() {
    local total=$1 part a b i
    chosen=()
    if [[ -z $only ]]; then
      for ((i = 1; i <= total; i++)); do chosen+=("$i"); done
      return
    fi
    IFS=, read -ra parts <<<"$only"
    for part in "${parts[@]}"; do
      if [[ $part =~ ^([0-9]+)-([0-9]+)$ ]] && ((BASH_REMATCH[1] >= 1 && BASH_REMATCH[2] <= total)); then
        a=${BASH_REMATCH[1]} b=${BASH_REMATCH[2]}
        for ((i = a; i <= b; i++)); do chosen+=("$i"); done
      elif [[ $part =~ ^[0-9]+$ ]] && ((part >= 1 && part <= total)); then
        chosen+=("$part")
      else
        echo "--only: no mutant \"$part\" (1 to $total)" >&2; exit 2
      fi
    done
  }

  # ---------------------------------------------------------------- the copy of the tree

  # Brings the copy in line with the tree as it stands (tracked and new files, not the ignored ones). Files are
  # copied only when their content differs, so the build folder stays incremental.
  sync_tree() {
    mkdir -p "$tree"
    local f
    (cd "$src" && git ls-files -co --exclude-standard) | sort >"$work/files.txt"
    (cd "$tree" && find . -path ./build -prune -o -type f -print | sed 's|^\./||') | sort >"$work/copied.txt"
    comm -13 "$work/files.txt" "$work/copied.txt" | while IFS= read -r f; do rm -f "$tree/$f"; done
    while IFS= read -r f; do
      [[ -f $src/$f ]] || continue
      if ! cmp -s "$src/$f" "$tree/$f"; then
        mkdir -p "$(dirname "$tree/$f")"
        cp "$src/$f" "$tree/$f"
      fi
    done <"$work/files.txt"
  }

  configure() {
    # The copy makes its own pictures and voices, so that a fault planted in the generator reaches what the tests
    # read. They start as a copy of the tree's own build's: the generator then makes again only what a planted
    # fault changes, and once more when the fault is taken out.
    local assets=$work/assets
    if [[ ! -d $assets && -d $src/build/release/assets ]]; then cp -a "$src/build/release/assets" "$assets"; fi
    cmake -S "$tree" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVENDARO_BUILD_BENCH=OFF \
          -DVENDARO_GENERATE_ASSETS=ON -DVENDARO_ASSETS_DIR="$assets" >"$work/configure.log" 2>&1 ||
      { tail -n 30 "$work/configure.log"; echo "the copy does not configure" >&2; exit 1; }
  }

  # Everything the tests run: the test programs, the game and its tools.
  build_tests() { cmake --build "$build" -j"$jobs" >"$work/build.log" 2>&1; }

  # Runs ctest in the build folder with the given arguments under the time left; prints the first failed test.
  # Returns 0 when every test passed, 1 on a failure, 2 when the time ran out.
  run_ctest() {
    local left=$1; shift
    ((left > 0)) || return 2
    local rc=0
    (cd "$build" && timeout --kill-after=10 "$left" ctest -j"$jobs" --stop-on-failure "$@" \
      >"$work/ctest.log" 2>&1) || rc=$?
    if ((rc == 0)); then return 0; fi
    if ((rc == 124 || rc == 137)); then return 2; fi
    awk '/The following tests FAILED/ {getline; sub(/^[[:space:]]*[0-9]+ - /, ""); print; exit}' "$work/ctest.log"
    return 1
  }

  # ---------------------------------------------------------------- planting

  # Replaces the one occurrence of FIND in FILE below ROOT by REPLACE (with no REPLACE, only counts); fails
  # with 4 when it is not there, 5 when it is there more than once.
  plant() {
    local root=$1 file=$2 find=$3 replace=${4-}
    local dry=0
    (($# < 4)) && dry=1
    FIND=$find REPLACE=$replace DRY=$dry perl -e '
      sub unescape { my $s = shift; $s =~ s/\\(\\|n)/$1 eq "n" ? "\n" : "\\"/ge; return $s }
      my ($path) = @ARGV;
      my $find = unescape($ENV{FIND});
      my $replace = unescape($ENV{REPLACE});
      open(my $in, "<", $path) or exit 3;
      local $/; my $text = <$in>; close $in;
      my ($count, $at) = (0, -1);
      for (my $p = index($text, $find); $p >= 0; $p = index($text, $find, $p + 1)) { $count++; $at = $p if $at < 0 }
      exit($count == 0 ? 4 : 5) if $count != 1;
    exit 0 if $ENV{DRY};
      substr($text, $at, length($find)) = $replace;
      open(my $out, ">", $path) or exit 3;
      print $out $text; close $out;
    ' "$root/$file"
  }

  # Keeps the listed files as the copy has them once synced: the run puts them back from there, so changes made
  # to the tree while it runs reach no mutant.
  snapshot() {
    local i
    rm -rf "$work/pristine"
    for ((i = 0; i < ${#m_file[@]}; i++)); do
      [[ -f $tree/${m_file[i]} ]] || continue
      mkdir -p "$(dirname "$work/pristine/${m_file[i]}")"
      cp "$tree/${m_file[i]}" "$work/pristine/${m_file[i]}"
    done
  }

  # Puts the file back as the run began with it, with a fresh time, so the next build recompiles it.
  restore() { cp "$work/pristine/$1" "$tree/$1"; }

  planted=""
  trap 'if [[ -n $planted ]]; then restore "$planted"; fi' EXIT

  say() { echo "$*" | tee -a "$report"; }

  # ---------------------------------------------------------------- the run

  parse_list
  total=${#m_file[@]}
  select_mutants "$total"
  if ((check)); then
    local bad=0
    for k in "${chosen[@]}"; do
      i=$((k - 1)) rc=0
      [[ -f $src/${m_file[i]} ]] || { echo "[$k] ${m_file[i]}: no such file"; bad=1; continue; }
      plant "$src" "${m_file[i]}" "${m_find[i]}" || rc=$?
      case $rc in
        0) ;;
        4) echo "[$k] ${m_file[i]}: text not found: ${m_find[i]}"; bad=1 ;;
        5) echo "[$k] ${m_file[i]}: text found more than once: ${m_find[i]}"; bad=1 ;;
        *) echo "[$k] ${m_file[i]}: cannot read"; bad=1 ;;
      esac
    done
    ((bad == 0)) && echo "every text of the ${#chosen[@]} mutants is found once"
    return $bad
  fi
  : >"$report"
  say "mutation check of $(git -C "$src" rev-parse --short HEAD)$([[ -z $(git -C "$src" status --porcelain) ]] || echo '+changes'), ${#chosen[@]} of $total mutants, cap ${cap}s"
  # (A copy left mutated by an interrupted run is mended here too: every file is compared.)
  sync_tree
  snapshot
  configure
  start=$SECONDS
  build_tests || { tail -n 40 "$work/build.log"; echo "the unchanged tree does not build" >&2; exit 1; }
  say "built the copy in $((SECONDS - start))s"
  if ((baseline)); then
    start=$SECONDS
    if ! run_ctest "$((cap * 4))" -E "$exclude" >/dev/null; then
      tail -n 30 "$work/ctest.log"
      echo "the unchanged tree fails its tests (log: $work/ctest.log): fix that first" >&2
      exit 1
    fi
    say "the unchanged tree passes in $((SECONDS - start))s"
  fi

  killed=0 survived=0 broken=0 missing=0
  for k in "${chosen[@]}"; do
    i=$((k - 1))
    file=${m_file[i]}
    tag="[$k/$total] $file: ${m_why[i]}"
    if [[ ! -f $tree/$file ]]; then
      say "missing  $tag (no such file)"; missing=$((missing + 1)); continue
    fi
    rc=0
    plant "$tree" "$file" "${m_find[i]}" "${m_replace[i]}" || rc=$?
    if ((rc != 0)); then
      restore "$file"
      case $rc in
        4) say "missing  $tag (text not found)" ;;
        5) say "missing  $tag (text found more than once)" ;;
        *) say "missing  $tag (cannot edit the file)" ;;
      esac
      missing=$((missing + 1)); continue
    fi
    planted=$file
    start=$SECONDS
    if ! build_tests; then
      say "broken   $tag (does not build: $(grep -m1 -E 'error' "$work/build.log" | cut -c1-160))"
      broken=$((broken + 1))
    else
      verdict="" by=""
      if [[ -n ${m_tests[i]} ]]; then
        rc=0; by=$(run_ctest "$((cap - (SECONDS - start)))" -R "${m_tests[i]}") || rc=$?
        if ((rc == 1)); then verdict=killed; fi
        if ((rc == 2)); then verdict=killed; by="the time cap"; fi
      fi
      if [[ -z $verdict ]]; then
        rc=0; by=$(run_ctest "$((cap - (SECONDS - start)))" -E "$exclude") || rc=$?
        case $rc in
          0) verdict=survived ;;
          1) verdict=killed ;;
          2) verdict=killed; by="the time cap" ;;
        esac
      fi
      if [[ $verdict == killed ]]; then
        killed=$((killed + 1))
        say "killed   $tag (by ${by:-a failed test}, $((SECONDS - start))s)"
      else
        survived=$((survived + 1))
        say "SURVIVED $tag ($((SECONDS - start))s)"
      fi
    fi
    restore "$file"
    planted=""
  done

  valid=$((killed + survived))
  percent=0
  if ((valid > 0)); then percent=$((100 * killed / valid)); fi
  say "mutants: $killed killed of $valid ($percent%), $survived survived, $broken broken, $missing missing"
  ((broken == 0 && missing == 0))
}

main "$@"
