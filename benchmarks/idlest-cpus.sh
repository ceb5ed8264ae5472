#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the N CPUs (default 2) that were idlest over the last second, as a
# taskset list ("6,11"): on a shared machine the benchmarks pin themselves there.
set -euo pipefail
python3 - "${1:-2}" <<'PYTHON'
import sys, time
def idle():
    cpus = {}
    for line in open("/proc/stat"):
        fields = line.split()
        if fields[0].startswith("cpu") and fields[0] != "cpu":
            ticks = list(map(int, fields[1:9]))
            cpus[int(fields[0][3:])] = (ticks[3] + ticks[4], sum(ticks))
    return cpus
before = idle()
time.sleep(1)
after = idle()
share = {cpu: (after[cpu][0] - before[cpu][0]) / max(1, after[cpu][1] - before[cpu][1]) for cpu in after}
print(",".join(str(cpu) for cpu in sorted(sorted(share, key=share.get, reverse=True)[: int(sys.argv[1])])))
PYTHON
