"""Timber grades shipped in nds.grd.

Only published reference design values are shipped, each block named by its
source table and edition, copied number for number. A species, grade or
product whose values could not be read in a published document is left out
rather than filled in: nothing here is estimated, interpolated or worked up
from a member's geometry.

The manufactured products (LVL, LSL, PSL, rim board, I-joists, machine-rated
lumber, glulam and the named product lines) design with their maker's own
values, which are not public: their types stay in the tree with no grades,
and the program asks the user to enter the maker's values in user.grd.

Stress rows are (grade, Ft, Fc, Fbx, FbxNeg, Fvx, Fc_perp_x, Ex,
Fby, Fvy, Fc_perp_y, Ey, E_axial) in psi; the density (lb/ft3) and the
thermal coefficient (per degree F) are given per class.

Every published row has an independent transcription of its table in
transcriptions/, which the test suite compares with the shipped file.
"""

# The edition of every shipped value: named in nds.grd, the README and every
# design page of the report.
EDITION = "AF&PA NDS for Wood Construction, 1997 edition, Supplement"

# Thermal expansion along the grain, per degree F: not a published value but
# the program's own default for a stress grade (a new grade starts with it);
# it only matters for thermal loads, and the file says so.
THERMAL_PER_F = 3.7e-6


def density_pcf(specific_gravity, moisture_percent=12.0):
    """Weight density at a moisture content from the specific gravity, by the
    NDS Supplement's formula 62.4 [G / (1 + G (0.009) m.c.)] [1 + m.c./100]."""
    g = specific_gravity
    mc = moisture_percent
    return round(62.4 * (g / (1.0 + g * 0.009 * mc)) * (1.0 + mc / 100.0), 1)


# Specific gravities of the NDS fastener tables (Table 11.3.2A).
DFL_DENSITY = density_pcf(0.50)
SP_DENSITY = density_pcf(0.55)


def same_both_axes(grade, ft, fc, fb, fv, fcp, e):
    """A sawn-lumber row: the tables give one set of values, which the program
    uses about both axes (it turns the values for members laid flat)."""
    return (grade, ft, fc, fb, fb, fv, fcp, e, fb, fv, fcp, e, e)


# --- published values -------------------------------------------------------

# AF&PA NDS 1997 Supplement, Table 4A: visually graded dimension lumber,
# 2"-4" thick, 2" and wider. Douglas Fir-Larch (grading rules of WCLIB and
# WWPA). Left out (values not confirmed for this edition): No. 1 & Btr (the
# value shipped before, Fc 1800 psi above Select Structural's 1700, could not
# be checked against the table), No. 3, Stud, Construction, Standard, Utility,
# and every other species group.
TABLE_4A_DFL = [
    #               grade              Ft    Fc    Fb    Fv  Fc_perp  E
    same_both_axes("Select Structural", 1000, 1700, 1450, 95, 625, 1900000),
    same_both_axes("No. 1", 675, 1500, 1000, 95, 625, 1700000),
    same_both_axes("No. 2", 575, 1300, 875, 95, 625, 1600000),
]

# AF&PA NDS 1997 Supplement, Table 4B: visually graded Southern Pine dimension
# lumber (SPIB grading rules), the row for 2"-4" thick, 2"-4" wide. The program
# lowers Fb, Ft, Fc and Fv of these nine grades for wider members by the
# differences between the width rows of the table. Left out: "No. 3 and Stud"
# (its wider rows are not derived by the program, so a wide member would get
# the 4"-wide values), and Construction, Standard and Utility (graded in
# widths up to 4" only).
TABLE_4B_SP = [
    #               grade                       Ft    Fc    Fb   Fv Fc_perp E
    same_both_axes("Dense Select Structural", 1650, 2250, 3050, 100, 660, 1900000),
    same_both_axes("Select Structural", 1600, 2100, 2850, 100, 565, 1800000),
    same_both_axes("Non-Dense Select Structural", 1350, 1950, 2650, 100, 480, 1700000),
    same_both_axes("Dense No. 1", 1100, 2000, 2000, 100, 660, 1800000),
    same_both_axes("No. 1", 1050, 1850, 1850, 100, 565, 1700000),
    same_both_axes("Non-Dense No. 1", 900, 1700, 1700, 100, 480, 1600000),
    same_both_axes("Dense No. 2", 875, 1850, 1700, 90, 660, 1700000),
    same_both_axes("No. 2", 825, 1650, 1500, 90, 565, 1600000),
    same_both_axes("Non-Dense No. 2", 775, 1600, 1350, 90, 480, 1400000),
]

# AF&PA NDS 1997 Supplement, Table 4D: visually graded timbers, 5"x5" and
# larger, Douglas Fir-Larch. Beams and Stringers ("-Beams") and Posts and
# Timbers ("-Posts"). Left out (values not confirmed for this edition): Dense
# grades, No. 2 Posts and Timbers, and every other species group.
TABLE_4D_DFL = [
    #               grade                     Ft    Fc    Fb   Fv Fc_perp E
    same_both_axes("Select Structural-Beams", 950, 1100, 1600, 85, 625, 1600000),
    same_both_axes("No. 1-Beams", 675, 925, 1350, 85, 625, 1600000),
    same_both_axes("No. 2-Beams", 425, 600, 875, 85, 625, 1300000),
    same_both_axes("Select Structural-Posts", 1000, 1150, 1500, 85, 625, 1600000),
    same_both_axes("No. 1-Posts", 825, 1000, 1200, 85, 625, 1600000),
]

SAWN_CLASSES = [
    ("Table 4A", "Douglas Fir-Larch", DFL_DENSITY, TABLE_4A_DFL),
    ("Table 4B", "Southern Pine", SP_DENSITY, TABLE_4B_SP),
]

PUBLISHED_TYPES = [
    # (type, [(table, class, density, rows)])
    ("Dimensional", SAWN_CLASSES),
    ("Dimensional - Flat Use", SAWN_CLASSES),
    ("Spaced Column", SAWN_CLASSES),
    ("Heavy Timber", [("Table 4D", "Douglas Fir-Larch", DFL_DENSITY, TABLE_4D_DFL)]),
]

TABLE_TITLES = {
    "Table 4A": "AF&PA NDS 1997 Supplement, Table 4A: visually graded dimension lumber",
    "Table 4B": "AF&PA NDS 1997 Supplement, Table 4B: visually graded Southern Pine dimension lumber, "
                "2\"-4\" thick, 2\"-4\" wide row",
    "Table 4D": "AF&PA NDS 1997 Supplement, Table 4D: visually graded timbers, 5\"x5\" and larger",
}

# --- manufactured products: types without grades --------------------------

# Their values are the maker's own (or, for machine-rated lumber and glulam,
# tables this edition's transcription does not hold): each type stays in the
# tree with no grades, its section database is empty, and the timber dialog
# and the design name the type and ask for the maker's values in user.grd.
MAKER_VALUE_TYPES = [
    "Generic Glulam", "Glulam - Western", "Glulam - Southern",
    "Generic LVL", "Generic LSL", "Generic LSL-Rim", "Generic PSL", "Generic I-Beam",
    "Varo-Lam", "Orlith LVL", "Orlith TLI", "Keystave", "Quellam", "Fenmoor FMI", "Fenmoor LVL",
    "Fenmoor WI", "Harwick S LVL", "Harwick W LVL", "Harwick QJI", "Ashcombe SJ", "Tervane LVL",
    "Drumlin LVL", "Drumlin YRI", "QVA PRI-Joists", "QVA IJC-DF", "QVA IJC-SP", "Tandle IJC",
    "Tandle RMT", "Tandle RMT-IJC", "Keystave I", "Halvard GLB",
]

# The I-joist types hold force grades (capacities per joist size), the others
# stress grades: the empty Type line is written under the matching header so
# that a user.grd block for the type is read in the right mode.
FORCE_GRADE_TYPES = {"Generic I-Beam", "Orlith TLI", "Fenmoor FMI", "Fenmoor WI", "Harwick QJI",
                     "Ashcombe SJ", "Drumlin YRI", "QVA PRI-Joists", "Keystave I"}
