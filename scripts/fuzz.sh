#!/usr/bin/env bash
# The fuzz targets of fuzz/ (libFuzzer, built with clang under the address and
# undefined-behaviour sanitizers in build-fuzz/).
#   scripts/fuzz.sh build                    configure (once) and build them
#   scripts/fuzz.sh run SECONDS [TARGET...]  run each named target (all when none
#                                            is named) for SECONDS, one after another
# A run starts from the target's seeds (fuzz/targets.txt) and its corpus in
# build-fuzz/corpus/TARGET, which keeps what earlier runs found; a finding is
# saved in build-fuzz/artifacts/ and fails the run. Exit code 77: not built.
# KORDANE_FUZZ_SEED fixes libFuzzer's seed (the short runs of the test command
# use one, so that a test run does the same each time); unset, each run differs.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
out=${KORDANE_FUZZ_BUILD:-$top/build-fuzz}

targets() { grep -E '^[A-Za-z]' fuzz/targets.txt | awk '{print $1}'; }

seeds_of() {   # the seed patterns listed for target $1
  grep -E "^$1[[:space:]]" fuzz/targets.txt | cut -d' ' -f2- | xargs -n1 2>/dev/null || true
}

case "${1:-}" in
build)
  if [ ! -f "$out/CMakeCache.txt" ]; then
    launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ -DKORDANE_FUZZ=ON "${launcher[@]}"
  fi
  cmake --build "$out" --parallel "${KORDANE_JOBS:-$(nproc)}"
  ;;
run)
  seconds=${2:?"usage: scripts/fuzz.sh run SECONDS [TARGET...]"}
  shift 2
  names=("$@")
  [ ${#names[@]} -gt 0 ] || mapfile -t names < <(targets)
  for name in "${names[@]}"; do
    binary=$out/bin/$name
    if [ ! -x "$binary" ]; then
      echo "$name is not built: run scripts/fuzz.sh build"
      exit 77
    fi
    seeds=$out/seeds/$name corpus=$out/corpus/$name
    rm -rf "$seeds"
    mkdir -p "$seeds" "$corpus" "$out/artifacts"
    for pattern in $(seeds_of "$name"); do
      for file in $top/$pattern; do
        [ -f "$file" ] && cp "$file" "$seeds/$(echo "${file#$top/}" | tr / _)"
      done
    done
    echo "== $name: $seconds s"
    "$binary" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -max_len=65536 \
      -error_exitcode=1 -timeout_exitcode=1 -seed="${KORDANE_FUZZ_SEED:-0}" \
      -print_final_stats=1 -artifact_prefix="$out/artifacts/$name-" "$corpus" "$seeds"
  done
  ;;
*)
  sed -n '2,10p' "$0"
  exit 2
  ;;
esac
