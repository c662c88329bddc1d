#!/usr/bin/env python3
"""Writes the drawings the motion benchmarks read:
big.dxf  100 000 entities (LINE, ARC, CIRCLE) in an R2000-style ENTITIES
         section with handles, layers and subclass markers, about 12 MB;
big.plt  an HPGL plot of 100 000 pen moves, PU/PD/PA with coordinate lists.
Usage: make_bench_drawings.py OUTDIR"""
import math
import os
import random
import sys


def pair(code, value):
    if isinstance(value, float):
        value = "%.4f" % value
    return "%3d\n%s\n" % (code, value)


def entity_lines(rng, i):
    kind = i % 10
    x, y = rng.uniform(-5000, 5000), rng.uniform(-5000, 5000)
    head = pair(0, ["LINE", "ARC", "CIRCLE"][0 if kind < 7 else (1 if kind < 9 else 2)])
    head += pair(5, "%X" % (0x100 + i)) + pair(100, "AcDbEntity")
    head += pair(8, "CONTOUR" if i % 3 else "HOLES")
    if kind < 7:
        return (head + pair(100, "AcDbLine") + pair(10, (x)) + pair(20, (y)) +
                pair(30, "0.0") + pair(11, (x + rng.uniform(-50, 50))) +
                pair(21, (y + rng.uniform(-50, 50))) + pair(31, "0.0"))
    body = (pair(100, "AcDbCircle") + pair(10, (x)) + pair(20, (y)) + pair(30, "0.0") +
            pair(40, (rng.uniform(1, 40))))
    if kind < 9:
        body += pair(100, "AcDbArc") + pair(50, (rng.uniform(0, 360))) + \
            pair(51, (rng.uniform(0, 360)))
    return head + body


def write_dxf(path, count):
    rng = random.Random(17)
    with open(path, "w") as f:
        f.write(pair(0, "SECTION") + pair(2, "HEADER") + pair(9, "$ACADVER") +
                pair(1, "AC1015") + pair(0, "ENDSEC"))
        f.write(pair(0, "SECTION") + pair(2, "ENTITIES"))
        for i in range(count):
            f.write(entity_lines(rng, i))
        f.write(pair(0, "ENDSEC") + pair(0, "EOF"))


def write_hpgl(path, count):
    rng = random.Random(23)
    parts = ["IN;SP1;"]
    done = 0
    while done < count:
        n = min(rng.randint(2, 40), count - done)
        x, y = rng.randint(0, 10000), rng.randint(0, 10000)
        start = (x, y)
        points = []
        for _ in range(n - 1):
            x = max(0, min(10000, x + rng.randint(-80, 80)))
            y = max(0, min(10000, y + rng.randint(-80, 80)))
            points.append("%d,%d" % (x, y))
        parts.append("PU%d,%d;PD;PA%s;PU;\n" % (start[0], start[1], ",".join(points)))
        done += n
    parts.append("SP0;\n")
    with open(path, "w") as f:
        f.write("".join(parts))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(out, exist_ok=True)
    write_dxf(os.path.join(out, "big.dxf"), 100000)
    write_hpgl(os.path.join(out, "big.plt"), 100000)


if __name__ == "__main__":
    main()
