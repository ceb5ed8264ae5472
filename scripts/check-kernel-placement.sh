#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the measured kernels' loops start a 64-byte line, read back from
# the built objects: a short loop that straddles two lines runs far slower, so
# a loop that lost its place changes the CPU score on an unchanged machine.
# In each object, every innermost loop (a conditional branch back over straight
# code, with no other loop inside it) must start at a multiple of 64 bytes into
# its section, and the section must be aligned to 64 bytes, which the linker
# keeps; cold code is left out. In each program, every global function of the
# objects must lie where its section's alignment puts it. --functions limits
# both to the functions whose names match (a Python regular expression): a
# benchmark's main is no kernel, and a jump back to a shared exit there is no
# loop. Prints each loop; exits 1 when one is misplaced or there is nothing to
# check.
# usage: check-kernel-placement.sh [--functions REGEX] [--program PROGRAM]... OBJECT...
set -euo pipefail

functions=.
programs=()
while [ $# -gt 1 ]; do
    case $1 in
        --functions) functions=$2 ;;
        --program) programs+=("$2") ;;
        *) break ;;
    esac
    shift 2
done
[ $# -gt 0 ] || { echo "usage: $0 [--functions REGEX] [--program PROGRAM]... OBJECT..." >&2; exit 2; }

python3 - "$functions" "${#programs[@]}" "${programs[@]}" "$@" <<'PYTHON'
import re, subprocess, sys

LINE = 64
wanted = re.compile(sys.argv[1])
count = int(sys.argv[2])
programs, objects = sys.argv[3:3 + count], sys.argv[3 + count:]


def run(*command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{' '.join(command)} failed: {result.stderr.strip()}")
    return result.stdout


def demangled(name):
    return run("c++filt", name).strip()


def section_alignments(path):
    """Code sections and their alignment in bytes."""
    alignments = {}
    lines = run("objdump", "-h", "-w", path).splitlines()
    for line in lines:
        fields = line.split()
        if len(fields) >= 7 and fields[0].isdigit() and "CODE" in line:
            alignments[fields[1]] = 2 ** int(fields[6].split("**")[1])
    return alignments


def functions(path):
    """(section, function, [(address, mnemonic, operand)]) from the disassembly."""
    section, current = None, None
    for line in run("objdump", "-d", "-w", "--no-show-raw-insn", path).splitlines():
        if line.startswith("Disassembly of section "):
            section = line[len("Disassembly of section "):].rstrip(":")
        elif m := re.match(r"^([0-9a-f]+) <(.+)>:$", line):
            if current:
                yield current
            current = (section, m.group(2), int(m.group(1), 16), [])
        elif current and (m := re.match(r"^\s+([0-9a-f]+):\s+(\S+)\s*(\S*)", line)):
            current[3].append((int(m.group(1), 16), m.group(2), m.group(3)))
    if current:
        yield current


def innermost_loops(instructions):
    """Heads of the loops that hold no other loop. A loop is a conditional
    branch back over straight code: no jump or return between its target and
    it. A branch back over one is a block laid out after the loop rejoining
    it, not a loop of its own."""
    ends = {}
    for index, (address, mnemonic, operand) in enumerate(instructions):
        if not (mnemonic.startswith("j") and mnemonic != "jmp" and re.fullmatch(r"[0-9a-f]+", operand)):
            continue
        target = int(operand, 16)
        body = [m for a, m, _ in instructions[:index] if target <= a]
        if target <= address and not any(m == "jmp" or m.startswith("ret") for m in body):
            ends[target] = max(ends.get(target, target), address)
    return [head for head, end in ends.items()
            if not any(head < other <= end for other in ends)]


failures, loops = 0, 0
offsets = {}  # a global function's offset in its object, to be found in the programs
for path in objects:
    alignments = section_alignments(path)
    for section, name, start, instructions in functions(path):
        offsets.setdefault(name, start % LINE)
        # Code the compiler moved out of the way (a failed allocation's clean-up)
        # never runs in a measured cycle and is not aligned.
        if section.startswith(".text.unlikely") or name.endswith(".cold"):
            continue
        if not wanted.search(demangled(name)):
            continue
        for head in sorted(innermost_loops(instructions)):
            loops += 1
            aligned = head % LINE == 0 and alignments.get(section, 1) >= LINE
            failures += not aligned
            print(f"{'ok' if aligned else 'MISPLACED'}: {path}: {demangled(name)}: loop at "
                  f"{section}+0x{head:x}, {head % LINE} bytes into a line, "
                  f"section aligned to {alignments.get(section, 1)}")

globals_ = set()
for path in objects:
    for line in run("nm", "-g", "--defined-only", path).splitlines():
        fields = line.split()
        if len(fields) == 3 and fields[1] == "T" and wanted.search(demangled(fields[2])):
            globals_.add(fields[2])
for program in programs:
    found = 0
    for line in run("nm", "--defined-only", program).splitlines():
        fields = line.split()
        if len(fields) == 3 and fields[2] in globals_:
            found += 1
            expected = offsets.get(fields[2])
            placed = expected is not None and int(fields[0], 16) % LINE == expected
            failures += not placed
            print(f"{'ok' if placed else 'MISPLACED'}: {program}: {demangled(fields[2])} at 0x{fields[0]}")
    if found == 0:
        failures += 1
        print(f"MISSING: {program} holds none of the kernels' functions")

if loops == 0:
    sys.exit("no loop found in the kernels' objects: nothing was checked")
print(f"{loops} loops, {failures} misplaced")
sys.exit(1 if failures else 0)
PYTHON
