#!/usr/bin/env python3
"""Writes the report templates of the continuous column:

  data/reports/ptoxco01.rtf   the title block
  data/reports/ptoxco02.rtf   the geometry section
  data/reports/ptoxco03.rtf   the loads section
  data/reports/ptoxco04.rtf   the forces section

usage: make_column_templates.py [--check] [REPORTS_FOLDER]

The program writes a template line by its number among the file's non-empty
lines (from 0) and fills its QUOTE fields in the order they stand in the line.
FIELDS below is what the column's report code writes into each line: every
line is checked against it as it is made, so the templates and the report
agree by construction. Lines 0 to 5 open the document and are never written
by the report; the file's last line closes it. Every line begins with a
backslash or a brace: the report engine joins lines without their ends.

With --check nothing is written: the exit status is 1 when a file differs.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_timber_templates import BOTTOM, Fields, PAR, TOP, row, write_or_check  # noqa: E402

# Per template: line -> number of fields the report writes into it.
FIELDS = {
    "ptoxco01.rtf": {6: 0},
    "ptoxco02.rtf": {6: 0, 7: 5, 8: 6, 9: 3, 10: 0, 11: 0, 12: 1, 13: 1, 14: 2, 15: 0, 16: 0, 17: 0},
    "ptoxco03.rtf": {6: 0, 7: 6, 8: 1, 9: 9, 10: 9, 11: 0, 12: 1, 13: 0, 14: 1, 15: 1, 16: 0},
    "ptoxco04.rtf": {6: 2, 7: 10, 8: 11, 9: 11, 10: 1, 11: 8, 12: 9, 13: 9, 14: 0, 15: 6, 16: 7, 17: 7},
}

TITLES = {
    "ptoxco01.rtf": "Continuous column report title",
    "ptoxco02.rtf": "Continuous column geometry",
    "ptoxco03.rtf": "Continuous column loads",
    "ptoxco04.rtf": "Continuous column forces",
}

SECTION = "\\pard\\plain\\s1\\ql\\keepn\\sb240\\sa60\\b\\f0\\fs24\\cf2 "
TEXT = "\\pard\\plain\\ql\\sa60\\f0\\fs20 "
END_TABLE = PAR + "\\par"


def opening(title):
    return [
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\\deflangfe1033",
        "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset0 Times New Roman;}"
        "{\\f2\\fmodern\\fcharset0 Courier New;}}",
        "{\\colortbl;\\red0\\green0\\blue0;\\red31\\green79\\blue160;\\red110\\green110\\blue110;"
        "\\red20\\green107\\blue20;\\red156\\green16\\blue16;}",
        "{\\stylesheet{\\ql\\f0\\fs20\\lang1033 \\snext0 Normal;}"
        "{\\s1\\ql\\keepn\\sb240\\sa60\\b\\f0\\fs24 \\sbasedon0\\snext0 heading 1;}}",
        "{\\info{\\title %s}{\\author Keldrin}}" % title,
        "\\paperw12240\\paperh15840\\margl2160\\margr1080\\headery708\\footery708\\deftab720\\widowctrl\\ftnbj\\fet0",
    ]


def heads(f, names):
    """Column heads: a plain name, or a name over its unit from the next field."""
    return [n if unit is None else "%s\\line (%s)" % (n, f()) for n, unit in names]


def title_lines():
    return {6: SECTION + "Continuous Column Analysis and Design\\par"}


# The span table of the geometry: span, the projections on the horizontal and
# the vertical, the length along the column, the unbraced lengths.
GEOMETRY_EDGES = [900, 2600, 4300, 6000, 7500, 9000]


def geometry_lines():
    L = {6: SECTION + "Column Geometry\\par"}
    f = Fields()
    L[7] = row(GEOMETRY_EDGES,
               ["Span"] + heads(f, [("Horizontal projection", 1), ("Vertical projection", 1),
                                    ("Length along column", 1), ("Unbraced length Lx", 1),
                                    ("Unbraced length Ly", 1)]),
               TOP + BOTTOM, bold=True)
    f = Fields()
    L[8] = row(GEOMETRY_EDGES, [f() for _ in range(6)])
    f = Fields()
    L[9] = row(GEOMETRY_EDGES, ["\\b Total\\b0", f(), f(), f(), "", ""], TOP) + END_TABLE
    L[10] = "\\pard\\plain\\ql\\keepn\\sb120\\sa60\\b\\f0\\fs20 Column Data\\par"
    L[11] = (TEXT + "The column runs from its base along a straight line in the global X-Y plane; its members "
             "are listed from the base upward.\\par")
    f = Fields()
    L[12] = TEXT + "Elevation angle from the horizontal: %s\\par" % f()
    f = Fields()
    L[13] = TEXT + "Roll angle of the section about the column's axis: %s\\par" % f()
    f = Fields()
    L[14] = TEXT + "%s%s.\\par" % (f(), f())
    L[15] = TEXT + "Top is a cantilever: it is free to sway.\\par"
    L[16] = (TEXT + "Every node above the base is braced across the column and against twist; the column is "
             "free to move along its axis at the nodes.\\par")
    L[17] = (TEXT + "Unbraced lengths are those of the design option; a span without one is unbraced over its "
             "length, and a length of 0 is braced over the whole span.\\par" + PAR + "\\par")
    return L


# The user loads: case, type, component, start, length, value, end value and
# the two offsets.
LOAD_EDGES = [1200, 2450, 4000, 4830, 5660, 6490, 7320, 8150, 9000]


def loads_lines():
    L = {6: "\\pard\\plain\\ql\\keepn\\sb120\\sa60\\b\\f0\\fs20 User Loads\\par"}
    f = Fields()
    start, length = f(), f()
    value, end = f(), f()
    x, y = f(), f()
    L[7] = row(LOAD_EDGES,
               ["Case", "Type", "Component", "Start\\line (%s)" % start, "Length\\line (%s)" % length,
                "Value\\line %s" % value, "End value\\line %s" % end, "Offset X\\line (%s)" % x,
                "Offset Y\\line (%s)" % y],
               TOP + BOTTOM, bold=True, small=True)
    f = Fields()
    L[8] = row([9000], ["\\i %s\\i0" % f()], small=True)
    f = Fields()
    L[9] = row(LOAD_EDGES, [f() for _ in range(9)], small=True)
    f = Fields()
    L[10] = row(LOAD_EDGES, [f() for _ in range(9)], BOTTOM, small=True) + END_TABLE
    L[11] = "\\pard\\plain\\ql\\keepn\\sb120\\sa60\\b\\f0\\fs20 Load Settings\\par"
    f = Fields()
    L[12] = TEXT + "Loads act positive %s.\\par" % f()
    L[13] = TEXT + "The building code is User Defined: the column carries the user loads above.\\par"
    f = Fields()
    L[14] = TEXT + "Live load patterns: %s per cent of the live load on the unloaded spans\\par" % f()
    f = Fields()
    L[15] = TEXT + "The self weight of the column %s included in the dead load.\\par" % f()
    L[16] = PAR + "\\par"
    return L


# Detail tables: span, case, axial force, shear and moment at both ends, the
# largest moment and where it lies, torsion and deflection. Nine numbers a
# row share the page's 9000 twips: in 7 pt a seven-digit moment with its sign
# and decimal ("-1234567.0", about 710 twips) fits each number's column with
# the cell gaps, and the widest head word ("Deflection", bold) fits its own.
DETAIL_EDGES = [560, 1600, 2430, 3260, 4090, 4930, 5770, 6610, 7260, 8100, 9000]


def detail_row(edges, cells, border="", bold=False):
    # A bold row heads its table, again on each page the table runs on to.
    return row(edges, cells, border, bold=bold, small=True, header=bold).replace("\\fs16 ", "\\fs14 ")
# Summary tables: span, axial force, both shears, both moments, torsion, both
# deflections. A moment cell holds both signs of the span's moment on one
# line ("1234567.0 / -1234567.0", about 1490 twips in 7 pt); beside them the
# single numbers and the head words need the detail tables' widths, and only
# 7 pt gives all of them room in the page's 9000 twips.
SUMMARY_EDGES = [500, 1340, 2180, 3020, 4750, 6480, 7320, 8160, 9000]
# Reactions: support, case, forces in global X, Z and Y, moments about Z and X.
REACTION_EDGES = [1000, 3400, 4520, 5640, 6760, 7880, 9000]


def forces_lines():
    f = Fields()
    L = {6: SECTION + "%s Member Forces of the Load %s\\par" % (f(), f())}
    f = Fields()
    L[7] = detail_row(DETAIL_EDGES,
                      ["Span", f()] + heads(f, [("Axial", 1), ("V start", 1), ("V end", 1), ("M start", 1),
                                                ("M end", 1), ("M max", 1), ("at", 1), ("Torsion", 1),
                                                ("Deflection", 1)]),
                      TOP + BOTTOM, bold=True)
    f = Fields()
    L[8] = detail_row(DETAIL_EDGES, [f() for _ in range(11)])
    f = Fields()
    L[9] = detail_row(DETAIL_EDGES, [f() for _ in range(11)], BOTTOM) + END_TABLE
    f = Fields()
    L[10] = SECTION + "Extreme Member Forces of the Load %s\\par" % f()
    f = Fields()
    L[11] = detail_row(SUMMARY_EDGES,
                       ["Span"] + heads(f, [("Axial", 1), ("Shear in plane", 1), ("Shear out of plane", 1),
                                            ("Moment major axis", 1), ("Moment minor axis", 1), ("Torsion", 1),
                                            ("Deflection major axis", 1), ("Deflection minor axis", 1)]),
                       TOP + BOTTOM, bold=True)
    f = Fields()
    L[12] = detail_row(SUMMARY_EDGES, [f() for _ in range(9)])
    f = Fields()
    L[13] = detail_row(SUMMARY_EDGES, [f() for _ in range(9)], BOTTOM) + END_TABLE
    L[14] = "\\pard\\plain\\ql\\keepn\\sb120\\sa60\\b\\f0\\fs20 Support Reactions\\par"
    f = Fields()
    L[15] = row(REACTION_EDGES,
                ["Support", f()] + heads(f, [("Force X", 1), ("Force Z", 1), ("Force Y", 1), ("Moment Z", 1),
                                             ("Moment X", 1)]),
                TOP + BOTTOM, bold=True, small=True, header=True)
    f = Fields()
    L[16] = row(REACTION_EDGES, [f() for _ in range(7)], small=True)
    f = Fields()
    L[17] = row(REACTION_EDGES, [f() for _ in range(7)], BOTTOM, small=True) + END_TABLE
    return L


BODIES = {
    "ptoxco01.rtf": title_lines,
    "ptoxco02.rtf": geometry_lines,
    "ptoxco03.rtf": loads_lines,
    "ptoxco04.rtf": forces_lines,
}


def field_count(line):
    return line.count('QUOTE "')


def text_of(name):
    body = BODIES[name]()
    fields = FIELDS[name]
    if sorted(body) != sorted(fields):
        raise SystemExit("%s: lines %s made, %s written" % (name, sorted(body), sorted(fields)))
    lines = opening(TITLES[name])
    for n in sorted(body):
        if n != len(lines):
            raise SystemExit("%s: line %d is missing" % (name, len(lines)))
        if field_count(body[n]) != fields[n]:
            raise SystemExit("%s: line %d has %d fields, the report writes %d" %
                             (name, n, field_count(body[n]), fields[n]))
        for i in range(fields[n]):
            if 'QUOTE "%d"' % i not in body[n]:
                raise SystemExit("%s: line %d lacks field %d" % (name, n, i))
        lines.append(body[n])
    lines.append("}")
    return "".join(line + "\r\n" for line in lines)


def main(argv):
    return write_or_check(argv, {name: text_of(name) for name in sorted(BODIES)})


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
