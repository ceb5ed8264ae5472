#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes one recorded output of scripts/golden-outputs.sh independent of the machine and moment.

Only these fields are touched; everything else stays byte for byte:
- the scratch folder's path becomes <scratch>;
- the notes whose presence follows the load of the moment (other programs' CPU use and disk
  transfers, steal time, heat throttling, a partition filling up) are dropped: their text lines,
  their JSON objects and their OpenMetrics samples; so is the X server's note, and the display
  facts in JSON become "<varies>", because the second connection that reads them around a 2D run
  is now and then refused by a busy Xvfb;
- in JSON: start_time, read_ms and the counters read around the run (other_cpus, steal_cpus,
  throttle_events, own_read_bytes, own_written_bytes, other_bytes, free_bytes_before) become
  "<varies>"; in OpenMetrics the start time's value becomes 0;
- with --rates, the figures a run measured, since even a 0-second run may finish a unit of work
  (a list sort, a frame, a write) before it sees the stop: in text every digit outside Note lines
  and device descriptions (with the spaces that align them), and the bar of this device's
  comparison line; in JSON every number
  except run_seconds, online_cpus, copy_count, copies, copy, device_count and runs, the
  efficiency (null or a number) and the digits of result lines; in OpenMetrics the values of
  kelvo_score and kelvo_rate; in a saved results file the figure lines; in an SVG every digit,
  and the grid lines and their labels, whose number follows the highest score.
  The formulas, units and listings are checked by the database and import cases instead.
"""
import json
import re
import sys

VARYING_NOTES = {"other_load", "steal_time", "thermal_throttle", "other_io", "partition_full",
                 "x_server"}
VARYING_NOTE_TEXT = (
    "Note: Other programs used ",
    "Note: The hypervisor gave ",
    "Note: The processor was slowed down for heat ",
    "Note: Other programs moved ",
    "Note: The partition filled up ",
    "Note: The X server ",
)
VARYING_KEYS = {
    "start_time", "read_ms", "other_cpus", "steal_cpus", "throttle_events",
    "own_read_bytes", "own_written_bytes", "other_bytes", "free_bytes_before", "display",
}
STABLE_NUMBERS = {"run_seconds", "online_cpus", "copy_count", "copies", "copy", "device_count",
                  "runs"}
OWN_BAR = re.compile(r"\[[#.]+\](.*  This )")


def digits(text):
    return re.sub(r"\d+", "N", text)


def normalised_json(value, rates, key=None):
    if isinstance(value, dict):
        out = {}
        for k, item in value.items():
            if k in VARYING_KEYS:
                out[k] = "<varies>"
            elif k == "notes" and isinstance(item, list):
                out[k] = [n for n in item if n.get("key") not in VARYING_NOTES]
            elif rates and k == "efficiency":
                out[k] = "N"
            elif rates and k == "result_line":
                out[k] = digits(item)
            else:
                out[k] = normalised_json(item, rates, k)
        return out
    if isinstance(value, list):
        return [normalised_json(item, rates, key) for item in value]
    if rates and isinstance(value, (int, float)) and not isinstance(value, bool):
        return value if key in STABLE_NUMBERS else "N"
    return value


def normalised_line(line, rates, svg):
    if line.startswith(VARYING_NOTE_TEXT):
        return None
    if line.startswith("{"):
        try:
            data = json.loads(line)
        except ValueError:
            return line
        return json.dumps(normalised_json(data, rates), ensure_ascii=False, separators=(",", ":"))
    if line.startswith("kelvo_run_note{") and any('note="%s"' % n in line for n in VARYING_NOTES):
        return None
    if line.startswith("kelvo_run_start_time_seconds{"):
        return line.rsplit(" ", 1)[0] + " 0"
    if not rates or line.startswith("# "):
        return line
    if line.startswith(("kelvo_score{", "kelvo_rate{")):
        return line.rsplit(" ", 1)[0] + " N"
    if line.startswith("kelvo_"):
        return line
    if svg:
        if 'class="grid"' in line or 'text-anchor="end"' in line:
            return None
        return digits(line)
    if line.startswith(("Note: ", "[ ")):
        return line
    return re.sub(r" +N", " N", digits(OWN_BAR.sub(r"[*]\1", line)))


def drop_empty_families(lines):
    """A metrics family whose samples were all dropped loses its header too."""
    header = ("# TYPE kelvo_run_note ", "# HELP kelvo_run_note ")
    if any(l.startswith("kelvo_run_note{") for l in lines):
        return lines
    return [l for l in lines if not l.startswith(header)]


def main():
    args = sys.argv[1:]
    rates = "--rates" in args
    args = [a for a in args if a != "--rates"]
    scratch, path = args
    with open(path, "rb") as f:
        text = f.read().decode("utf-8", "surrogateescape")
    text = text.replace(scratch, "<scratch>")
    ends_with_newline = text.endswith("\n")
    svg = path.endswith(".svg")
    lines = [normalised_line(l, rates, svg) for l in text.split("\n")]
    lines = drop_empty_families([l for l in lines if l is not None])
    text = "\n".join(lines)
    if ends_with_newline and not text.endswith("\n"):
        text += "\n"
    with open(path, "wb") as f:
        f.write(text.encode("utf-8", "surrogateescape"))


if __name__ == "__main__":
    main()
