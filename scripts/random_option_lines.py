#!/usr/bin/env python3
"""Prints random option lines for varlok, one a line, the same for the same seed.

    scripts/random_option_lines.py COUNT SEED

Most lines are valid by construction: each option is only given where the
others allow it (a lattice only with panes, a raw file only with panes alone,
a scene only beside an include file that has a name). About one in twenty
breaks a single rule on purpose, and H = 1, which the options refuse, comes
up on its own; both must be refused the same way by every build.

About one line in six is a geodesic dome's, its frequency mostly 1 to 8 and
now and then up to 60, with a fraction now and then one its polyhedron has no
rows for; a few of those give a lattice's option beside it. A build from
before the geodesic options refuses all of them.

The values are words without blanks or glob characters, since the comparison
hands the line to the binary split at its blanks.
"""
import random
import sys

FORMATS = ["obj", "off", "ply", "stl", "stl-binary", "glb"]
CUT_LISTS = ["--cut-list", "--cut-list=text", "--cut-list=csv", "--cut-list=json", "--cut-list=svg"]
NAMES = ["Tower", "a", "Rawtri", "lower", "x_y", "my-dome", "2dome", "ABCDEFGHIJKL", "LongName9", "Q"]
# Files beside the run's own; sub/ is made before each run.
OUTPUTS = ["out.inc", "dome.obj.obj", "a;b.inc", "x", "./-", "OUT.RAW", "sub/x.mesh", "sub/TOWER.INC"]
# A section count's ends are where the lattices and the apex change their ways.
COUNT_ENDS = [1, 2, 3, 199, 200]


def AddOutputOptions(rng, options, kind):
    """The scene, the output, a cut list, quiet and a name, as a run of either kind takes them."""
    scene = kind == "include" and rng.random() < 0.3
    if scene:
        options["--scene"] = None
    roll = rng.random()
    if roll < 0.15 and not scene:
        options["--output"] = "-"
    elif roll < 0.35:
        options["--output"] = rng.choice(OUTPUTS)
    if rng.random() < 0.55:
        options[rng.choice(CUT_LISTS)] = None
    if rng.random() < 0.2:
        options["--quiet"] = None
    if rng.random() < 0.45:
        options["--name"] = rng.choice(NAMES)


def SectionCount(rng, lowest):
    """1 to 200 with each end about one in twelve, the rest spread evenly."""
    if rng.random() < 0.4:
        return max(lowest, rng.choice(COUNT_ENDS))
    return rng.randint(4, 198)


def SmallSectionCount(rng, lowest):
    """A count that keeps the grid small when the other one may be 200."""
    if rng.random() < 0.3:
        return max(lowest, rng.choice(COUNT_ENDS[:3]))
    return rng.randint(4, 40)


def Sectors(rng, pick):
    # H = 1 is refused by the options; it stays in, but rarer than the
    # other ends, so that most lines still write their files.
    if rng.random() < 0.03:
        return 1
    return pick(rng, 2)


def Length(rng):
    """A radius or height from 1e-4 to 3000, in one of the number forms."""
    roll = rng.random()
    if roll < 0.12:
        return rng.choice(["1e-4", ".0001", "1E-4", "0.0001"])
    if roll < 0.24:
        return rng.choice(["3000", "3E3", "3000.0", "3D3"])
    if roll < 0.32:
        return rng.choice(["7.5", "1E2", "1D-1", ".05", "&H10", "&O17", "5", "12"])
    value = 10 ** rng.uniform(-4, 3.477)
    form = rng.choice(["%.6g", "%.3f", "%.2E", "%.9g", "%g"])
    text = form % value
    return text if float(text) > 0 else "1e-4"


def ElementRadius(rng):
    roll = rng.random()
    if roll < 0.15:
        return rng.choice(["1e-4", ".0001"])
    if roll < 0.25:
        return rng.choice([".05", ".06", "1", "2.5"])
    return "%.4g" % (10 ** rng.uniform(-4, 1.7))


def Radii(rng, options, xName, zName):
    """Round (x = z) or oval (x differs from z), or left at the defaults."""
    roll = rng.random()
    if roll < 0.2:
        return
    x = Length(rng)
    options[xName] = x
    if roll < 0.45:
        options[zName] = x
    elif roll < 0.9:
        options[zName] = Length(rng)


def ValidLine(rng):
    options = {}  # option -> value (None for a switch), in the order given
    column = rng.random() < 0.4
    if column:
        options["--column"] = None

    # About one line in eleven is a big grid; the others may still reach 200
    # in one direction, with the other one small.
    if rng.random() < 0.09:
        rings = rng.choice([199, 200, rng.randint(150, 200)])
        sectors = rng.choice([199, 200, rng.randint(150, 200)])
    elif rng.random() < 0.5:
        rings, sectors = SectionCount(rng, 1), Sectors(rng, SmallSectionCount)
    else:
        rings, sectors = SmallSectionCount(rng, 1), Sectors(rng, SectionCount)
    if column:
        rings = min(rings, 199)
    if rng.random() < 0.9:
        options["--rings"] = "&H%X" % rings if rng.random() < 0.04 else str(rings)
    if rng.random() < 0.9:
        options["--sectors"] = str(sectors)

    Radii(rng, options, "--x-radius", "--z-radius")
    if rng.random() < 0.8:
        options["--height"] = Length(rng)
    if column:
        Radii(rng, options, "--top-x-radius", "--top-z-radius")

    # The output kind first: it decides which elements may go.
    roll = rng.random()
    kind = "include" if roll < 0.5 else "raw" if roll < 0.6 else rng.choice(FORMATS)
    links = rng.random() < 0.75
    nodes = rng.random() < 0.75
    panes = rng.random() < 0.8
    if kind == "raw":
        links, nodes, panes = False, False, True
        options["--raw"] = None
    elif kind in ("off", "stl", "stl-binary"):
        panes = True
    elif kind == "glb" and not links:
        panes = True
    if kind in FORMATS:
        options["--format"] = kind
    for switch, on in (("--no-links", links), ("--no-nodes", nodes), ("--no-panes", panes)):
        if not on:
            options[switch] = None
    if links and kind != "raw" and rng.random() < 0.4:
        options["--link-radius"] = ElementRadius(rng)
    if nodes and kind != "raw" and rng.random() < 0.4:
        options["--node-radius"] = ElementRadius(rng)
    if panes and rng.random() < 0.75:
        options["--lattice"] = rng.choice(["square", "triangle"])

    AddOutputOptions(rng, options, kind)
    return options


# Each breaks one rule of an otherwise valid line: a value out of range or
# not a number, a pair of options that exclude each other, or a word that is
# not an option.
def Refuse(rng, options):
    kind = rng.randrange(16)
    if kind == 0:
        options["--rings"] = rng.choice(["0", "201", "2.5", "-3", "10abc"])
    elif kind == 1:
        options["--column"] = None
        options["--rings"] = "200"
    elif kind == 2:
        options["--sectors"] = rng.choice(["201", "0", "1E3"])
    elif kind == 3:
        options["--x-radius"] = rng.choice(["0", "-1", "1e-40", "1E39", "2,5"])
    elif kind == 4:
        options["--height"] = rng.choice(["0", "-5", "1e-39"])
    elif kind == 5:
        options.pop("--no-links", None)
        options["--raw"] = None
    elif kind == 6:
        options["--lattice"] = "hex"
    elif kind == 7:
        options["--no-links"] = None
        options["--link-radius"] = ".05"
    elif kind == 8:
        options.pop("--column", None)
        options["--top-x-radius"] = "3"
    elif kind == 9:
        options["--scene"] = None
        options["--output"] = "-"
    elif kind == 10:
        options["--format"] = rng.choice(["stl", "stl-binary"])
        options["--no-panes"] = None
    elif kind == 11:
        options["--name"] = rng.choice(["sub/tower", "a.b.c", "my:dome"])
    elif kind == 12:
        options["--format"] = rng.choice(FORMATS)
        options["--raw"] = None
    elif kind == 13:
        options["--bogus"] = None
    elif kind == 14:
        options["--node-radius"] = rng.choice(["1e-46", "0"])
    else:
        options["--no-panes"] = None
        options["--lattice"] = "triangle"
    return options


def Words(rng, options):
    items = list(options.items())
    rng.shuffle(items)
    words = []
    for option, value in items:
        if value is None:
            words.append(option)
        elif rng.random() < 0.3:
            words.append(option + "=" + value)
        else:
            words += [option, value]
    return " ".join(words)


POLYHEDRA = ["icosahedron", "octahedron"]
# The lattice's own options, refused beside --geodesic.
LATTICE_OPTIONS = [("--column", None), ("--rings", "4"), ("--sectors", "12"), ("--lattice", "triangle"),
                   ("--top-x-radius", "3"), ("--top-z-radius", "2")]


def Rows(polyhedron, frequency):
    return (3 if polyhedron == "icosahedron" else 2) * frequency


def Fraction(rng, polyhedron, frequency):
    """Mostly one the dome has; about one in eight it has not."""
    rows = Rows(polyhedron, frequency)
    roll = rng.random()
    if roll < 0.12:
        # T off by one, R out of range, or not a fraction at all.
        return rng.choice(["%d/%d" % (1, rows + 1), "0/%d" % rows, "%d/%d" % (rows + 1, rows),
                           "1/", "/3", "a/b", "half", "Sphere"])
    if roll < 0.3:
        return "sphere"
    if roll < 0.45:
        # Refused at an odd frequency of the icosahedron.
        return "hemisphere"
    if roll < 0.55:
        return rng.choice(["3/8", "5/8"])
    return "%d/%d" % (rng.randint(1, rows), rows)


def GeodesicLine(rng):
    options = {}
    if rng.random() < 0.85:
        frequency = rng.randint(1, 8)
    else:
        frequency = rng.choice([rng.randint(9, 60), 60])
    options["--geodesic"] = str(frequency)
    polyhedron = "icosahedron"
    if rng.random() < 0.5:
        polyhedron = rng.choice(POLYHEDRA)
        options["--polyhedron"] = polyhedron
    if rng.random() < 0.6:
        options["--fraction"] = Fraction(rng, polyhedron, frequency)
    Radii(rng, options, "--x-radius", "--z-radius")
    if rng.random() < 0.7:
        options["--height"] = Length(rng)

    roll = rng.random()
    kind = "include" if roll < 0.5 else "raw" if roll < 0.6 else rng.choice(FORMATS)
    links = rng.random() < 0.75
    nodes = rng.random() < 0.75
    panes = rng.random() < 0.8
    if kind == "raw":
        links, nodes, panes = False, False, True
        options["--raw"] = None
    elif kind in ("off", "stl", "stl-binary") or (kind == "glb" and not links):
        panes = True
    if kind in FORMATS:
        options["--format"] = kind
    for switch, on in (("--no-links", links), ("--no-nodes", nodes), ("--no-panes", panes)):
        if not on:
            options[switch] = None
    if links and rng.random() < 0.4:
        options["--link-radius"] = ElementRadius(rng)
    if nodes and rng.random() < 0.4:
        options["--node-radius"] = ElementRadius(rng)
    AddOutputOptions(rng, options, kind)
    # A lattice's option beside it, or its own without it.
    roll = rng.random()
    if roll < 0.06:
        option, value = rng.choice(LATTICE_OPTIONS)
        options[option] = value
    elif roll < 0.08:
        del options["--geodesic"]
        options.setdefault("--fraction", "sphere")
    return options


def main():
    count, seed = int(sys.argv[1]), int(sys.argv[2])
    rng = random.Random(seed)
    # Its own generator, so that the lattice lines stay those the seed gave
    # before there were geodesic ones, each in its place.
    geodesic = random.Random(seed * 2 + 1)
    for _ in range(count):
        options = ValidLine(rng)
        if rng.random() < 0.05:
            options = Refuse(rng, options)
        words = Words(rng, options)
        if geodesic.random() < 1 / 6:
            words = Words(geodesic, GeodesicLine(geodesic))
        print(words)


if __name__ == "__main__":
    main()
