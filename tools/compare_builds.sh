#!/usr/bin/env bash
# Runs two builds of the program on the same seeded random plans and on the end-to-end cases,
# and fails at the first plan where they differ in exit status, standard output (the report's
# address aside, which moves with the code), standard error or, after a successful run, any
# table's bytes. For a change meant to leave every output as it was. (What a failed run leaves
# of the tables is the file-safety tests' concern: older builds wrote the tables before the
# failing one.) With --diagnostics-may-differ, standard error is left out of the comparison:
# for a change of the review alone, which may say more or less but never move a table.
#
# Usage: tools/compare_builds.sh [--diagnostics-may-differ] OLD_PROGRAM NEW_PROGRAM [COUNT [SEED]]
#        (default 1000 plans, seed 4)
set -euo pipefail
cd "$(dirname "$0")/.."
diagnostics=compared
if [ "${1:-}" = --diagnostics-may-differ ]; then
  diagnostics=ignored
  shift
fi
old=$(realpath "$1")
new=$(realpath "$2")
count=${3:-1000}
seed=${4:-4}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

python3 tools/random_plans.py "$scratch/plans" "$count" "$seed" >/dev/null
# The same plans with lines repeated: 25 to 60 frequency lines, sign, header and comment lines
# many times over, where the reader's bounds are.
python3 - "$scratch/plans" "$seed" <<'PY'
import os, random, sys
root, seed = sys.argv[1], int(sys.argv[2])
rng = random.Random(seed)
for name in sorted(os.listdir(root)):
    with open(os.path.join(root, name, "bands.txt"), "rb") as f:
        lines = f.read().split(b"\n")
    for _ in range(rng.randint(1, 40)):
        i = rng.randrange(len(lines))
        lines[i + 1:i + 1] = [lines[i]] * rng.choice([1, 2, 30, 70, 200])
    os.makedirs(os.path.join(root, "repeated_" + name))
    with open(os.path.join(root, "repeated_" + name, "bands.txt"), "wb") as f:
        f.write(b"\n".join(lines))
PY
for case in tests/e2e/cases/*/; do
  mkdir -p "$scratch/plans/case_$(basename "$case")"
  cp "$case/bands.txt" "$scratch/plans/case_$(basename "$case")/"
done

# Runs program in a copy of plan's folder; leaves exit status, output and tables in out.
run() {
  local program=$1 plan=$2 out=$3
  mkdir -p "$out"
  cp "$plan/bands.txt" "$out/"
  (cd "$out" && set +e && "$program" >stdout 2>stderr; echo $? >status)
  sed -i -E 's/ at [0-9A-F]{8}\./ at ########./' "$out/stdout"
  sed -i "s|$(basename "$program")|vfotables|g" "$out/stderr" "$out/stdout"
}

compared=0
for plan in "$scratch"/plans/*/; do
  name=$(basename "$plan")
  run "$old" "$plan" "$scratch/old/$name"
  run "$new" "$plan" "$scratch/new/$name"
  if [ "$(cat "$scratch/new/$name/status")" != 0 ]; then
    rm -f "$scratch"/{old,new}/"$name"/*.inc
  fi
  if [ "$diagnostics" = ignored ]; then
    rm -f "$scratch"/{old,new}/"$name"/stderr
  fi
  if ! diff -r "$scratch/old/$name" "$scratch/new/$name" >"$scratch/diff"; then
    echo "$name differs:"
    head -40 "$scratch/diff"
    cat "$plan/bands.txt" | head -40
    exit 1
  fi
  compared=$((compared + 1))
done
if [ "$diagnostics" = ignored ]; then
  echo "$compared plans: the same exit status, output and tables"
else
  echo "$compared plans: the same exit status, output, diagnostics and tables"
fi
