"""Section sizes of the shipped section databases, one list per timber type.

A section is (US name, SI name, kind, numbers): kind "rect" takes width,
depth and plies; "spaced" width, depth, plies (always 2) and the gap between
the plies. Sizes are net (dressed) sizes in inches; SI names give the same net
sizes in millimetres.

Sources of the sizes: the standard dressed (dry) sizes of the American
Softwood Lumber Standard PS 20, as NDS 1997 Supplement Tables 1A and 1B list
them (dimension lumber: nominal less 1/2" up to 6", less 3/4" above; timbers
5" and thicker: nominal less 1/2"). Only the sawn types, whose grades are
shipped, have sections; the manufactured products' sizes are their maker's
and ship empty with the grades.
"""

from fractions import Fraction


def mm(inches):
    return int(inches * 25.4 + 0.5)


def inch_text(inches):
    """1.75 -> "1-3/4", 12 -> "12", 0.375 -> "3/8" (sizes are in 1/16ths)."""
    f = Fraction(inches).limit_denominator(16)
    whole, rest = divmod(f.numerator, f.denominator)
    if rest == 0:
        return str(whole)
    part = f"{rest}/{f.denominator}"
    return f"{whole}-{part}" if whole else part


def plies_prefix(plies):
    return "" if plies == 1 else f"({plies}) "


def rect(us, si, width, depth, plies=1):
    return (plies_prefix(plies) + us, plies_prefix(plies) + si, "rect", (width, depth, plies))


def dressed(nominal):
    """Net dry size of a nominal lumber dimension (2" to 16")."""
    return nominal - 0.5 if nominal <= 6 else nominal - 0.75


def timber_net(nominal):
    return nominal - 0.5


# --- sawn lumber ---------------------------------------------------------------

LUMBER_WIDTHS = [2, 3, 4, 6, 8, 10, 12, 14, 16]
# Table 1B lists 2" lumber up to 2x14, 3" and 4" up to 16".
LUMBER_WIDEST = {2: 14, 3: 16, 4: 16}
# Built-up members of dimension lumber: plies allowed per nominal thickness.
LUMBER_PLIES = {2: 4, 3: 2, 4: 1}


def sawn_edgewise():
    out = []
    for thick in (2, 3, 4):
        for width in LUMBER_WIDTHS:
            if width < thick or width > LUMBER_WIDEST[thick]:
                continue
            t, w = dressed(thick), dressed(width)
            most = LUMBER_PLIES[thick] if width >= 4 else 1
            for plies in range(1, most + 1):
                out.append(rect(f"{thick}x{width}", f"{mm(t)}x{mm(w)}", t, w, plies))
    return out


def sawn_flat():
    """Members used flatwise: the load on the wide face, so the width across
    the load is the wide dimension and the depth the thickness."""
    out = []
    for thick in (2, 3, 4):
        for width in LUMBER_WIDTHS:
            if width <= thick or width > LUMBER_WIDEST[thick]:
                continue
            t, w = dressed(thick), dressed(width)
            out.append(rect(f"{thick}x{width}", f"{mm(t)}x{mm(w)}", w, t))
    return out


def spaced_columns():
    out = []
    for thick in (2, 3, 4):
        for width in (4, 6, 8, 10, 12):
            for gap in (1.5, 3.5, 5.5):
                t, w = dressed(thick), dressed(width)
                us = f"(2) {thick}x{width} gap {inch_text(gap)}"
                si = f"(2) {mm(t)}x{mm(w)} gap {mm(gap)}"
                out.append((us, si, "spaced", (t, w, 2, gap)))
    return out


# Timbers of Table 1B: 5x5, then even sizes from 6" up to the table's largest,
# 24x24, the width never less than the thickness.
TIMBER_LARGEST = 24


def heavy_timbers():
    out = [rect("5x5", f"{mm(timber_net(5))}x{mm(timber_net(5))}", timber_net(5), timber_net(5))]
    for thick in range(6, TIMBER_LARGEST + 1, 2):
        for width in range(thick, TIMBER_LARGEST + 1, 2):
            t, w = timber_net(thick), timber_net(width)
            out.append(rect(f"{thick}x{width}", f"{mm(t)}x{mm(w)}", t, w))
    return out


SECTIONS = {
    "Dimensional": sawn_edgewise,
    "Dimensional - Flat Use": sawn_flat,
    "Spaced Column": spaced_columns,
    "Heavy Timber": heavy_timbers,
}

LUMBER_SOURCE = ("Standard dressed dry sizes of American Softwood Lumber Standard PS 20 as listed in "
                 "NDS 1997 Supplement Tables 1A and 1B: nominal less 1/2\" up to 6\", less 3/4\" above.")
TIMBER_SOURCE = ("Standard dressed sizes of timbers 5\"x5\" and larger, PS 20 as listed in NDS 1997 "
                 "Supplement Tables 1A and 1B (5x5 to 24x24): nominal less 1/2\".")


def source_of(type_name):
    """The comment naming where a database's sizes come from."""
    return [TIMBER_SOURCE] if type_name == "Heavy Timber" else [LUMBER_SOURCE]
