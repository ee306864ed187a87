#!/usr/bin/env python3
"""Expected struct.out and struct.idx of the two-span beam analysed in
results_end_to_end_test.cpp, worked out by hand from the closed forms of
fixed-ended spans and written line by line in the results file's layout.

The beam: three nodes 240 in apart along global X, both outer nodes built in,
the middle one a roller free to turn; E = 1.44e6 psi, I = 128 in^4, A = 50,
J = 80, no shear deformation. Case 1: 10 lb/in down on both spans; case 2:
20 lb/in down on the first span. Combination 1 = 1.5 x case 1, combination
2 = case 1 + 1.25 x case 2; envelope 1 of combinations 1 and 2.

Member axes of a member along global X: local z = X, local y = Y, local x = -Z.
Run: python3 two_span_beam.py  (writes two_span_struct.out/.idx beside it).
"""

import math
import os

L = 240.0
E = float(os.environ.get("E", 2.016e6))  # EI = 28 x 144000 x 64: a rotation of 1/64 under case 2
I = 128.0
EI = E * I
k = EI / L  # 1075200: the rotation of the middle node is an exact power of two
AREA, IX, IY, IZ, SFX, SFY = 50.0, 128.0, 128.0, 80.0, 0.0, 0.0

# Downward intensity (lb/in) on span 1 and span 2 per load case.
Q1 = float(os.environ.get("Q1", 10))
Q2 = float(os.environ.get("Q2", 30))
Q2B = float(os.environ.get("Q2B", 2))
F1 = float(os.environ.get("F1", 1.5))
F2 = float(os.environ.get("F2", 2.5))
cases = {1: (Q1, Q1), 2: (Q2, Q2B)}
combinations = {1: {1: F1}, 2: {1: 1.0, 2: F2}}


def case_state(q):
    """Rotation of node 2 and, per span, (MA, MB, q): the sagging moments at
    the span ends and the downward load, from slope-deflection."""
    q1, q2 = q
    theta2 = (q1 - q2) * L * L / 12.0 / (8.0 * k)
    spans = []
    # span 1: node 1 (fixed) to node 2; span 2: node 2 to node 3 (fixed)
    for qa, ta, tb in ((q1, 0.0, theta2), (q2, theta2, 0.0)):
        Mab = 2 * k * (2 * ta + tb) + qa * L * L / 12.0  # counter-clockwise on the member
        Mba = 2 * k * (2 * tb + ta) - qa * L * L / 12.0
        spans.append((-Mab, Mba, qa))
    return theta2, spans


def combine(factors):
    theta = 0.0
    spans = [[0.0, 0.0, 0.0], [0.0, 0.0, 0.0]]
    for c, f in factors.items():
        t, s = case_state(cases[c])
        theta += f * t
        for j in range(2):
            for i in range(3):
                spans[j][i] += f * s[j][i]
    return theta, [tuple(s) for s in spans]


class Span:
    def __init__(self, MA, MB, q, rz_start):
        self.MA, self.MB, self.q = MA, MB, q
        self.rz_start = rz_start
        self.V0 = (self.MB - self.MA) / L + self.q * L / 2.0
        self.theta0 = -self.F(L) / (EI * L)  # start slope relative to the chord

    def M(self, x):
        return self.MA + (self.MB - self.MA) * x / L + self.q * x * (L - x) / 2.0

    def V(self, x):  # force along local y = dM/dx
        return self.V0 - self.q * x

    def F(self, x):  # double integral of M
        return (self.MA * x * x / 2 + (self.MB - self.MA) * x ** 3 / (6 * L)
                + self.q / 2 * (L * x ** 3 / 6 - x ** 4 / 12))

    def y(self, x):  # deflection along local y from the chord
        return self.F(x) / EI + self.theta0 * x

    def slope(self, x):
        return (self.MA * x + (self.MB - self.MA) * x * x / (2 * L)
                + self.q / 2 * (L * x * x / 2 - x ** 3 / 3)) / EI + self.theta0

    def ends(self):
        """The twelve end forces the nodes exert on the member."""
        e = [0.0] * 12
        e[1] = self.V(0)
        e[3] = self.MA
        e[7] = -self.V(L)
        e[9] = -self.MB
        return e

    def max_moment(self):
        # zero shear inside the span (the end moments are not span moments)
        V0, V1 = self.V(0), self.V(L)
        if V0 * V1 < 1e-8 and self.q != 0:
            s = V0 / self.q
            if 0.0001 < s <= L:
                return self.M(s), s
        return 0.0, 0.0

    def max_deflection(self):
        roots = sorted(set(bisect_roots(self.slope, 0.0, L)))
        best, at = 0.0, 0.0
        for s in roots:
            v = self.y(s)
            if abs(v) > abs(best):
                best, at = v, s
        return best, at

    def inflections(self):
        m0 = self.M(0) if abs(self.M(0)) >= 1 else 0.0
        m1 = self.M(L) if abs(self.M(L)) >= 1 else 0.0
        a, b = 0.0, L
        for D in bisect_roots(self.M, 0.02, L - 0.02):
            if m0 == 0 and m1 != 0:
                b = min(D, b)
            elif m0 != 0 and m1 == 0:
                a = max(D, a)
            elif a == 0:
                a = D
            else:
                b = min(D, b)
        if b - 0.0001 <= a:
            a = 0.0
        return a, b


def bisect_roots(f, lo, hi, pieces=4800):
    roots = []
    step = (hi - lo) / pieces
    prev_x, prev = lo, f(lo)
    if prev == 0:
        roots.append(lo)
    for i in range(1, pieces + 1):
        x = lo + i * step
        v = f(x)
        if v == 0:
            roots.append(x)
        elif prev != 0 and (prev < 0) != (v < 0):
            a, b = prev_x, x
            for _ in range(200):
                mid = (a + b) / 2
                if (f(mid) < 0) == (f(a) < 0):
                    a = mid
                else:
                    b = mid
            roots.append((a + b) / 2)
        prev_x, prev = x, v
    return roots


TIES = []
CHECK_TIES = [True]


def g(v):
    """%g with a three-digit exponent; zero without a sign."""
    if v == 0:
        v = 0.0
    # A value that lies on a rounding boundary of its sixth digit would print
    # as the program's last bit decides: the model must have none.
    if CHECK_TIES[0] and "%g" % (v * (1 + 1e-15)) != "%g" % (v * (1 - 1e-15)):
        TIES.append(v)
    if 0 < abs(v) < 1e-9:
        TIES.append(v)
    t = "%g" % v
    if "e" in t:
        mant, exp = t.split("e")
        sign = exp[0]
        digits = exp[1:].rjust(3, "0")
        t = mant + "e" + sign + digits
    return t


def pround(x, n):
    if x == 0:
        return 0.0
    scale = 10.0 ** n
    t = abs(x) * scale
    frac = t - math.floor(t)
    r = (math.ceil(t) if frac >= 0.5 else math.floor(t)) / scale
    return -r if x < 0 else r


def rounded(v):
    # a value half way between two 4-decimal steps would round as the last
    # bit decides
    t = abs(v) * 1e4
    if abs(t - math.floor(t) - 0.5) < 1e-6:
        TIES.append(v)
    return pround(v, 4)


class Out:
    def __init__(self):
        self.text = ""

    def pos(self):
        return len(self.text.encode())

    def line(self, s):
        self.text += s + "\r\n"


out, idx = Out(), Out()


def both(s):
    out.line(s)
    idx.line(s)


# ---- the states of every column ----------------------------------------------
def columns_of(kind):
    cols = {}
    if kind == "cases":
        for c in cases:
            cols[c] = combine({c: 1.0})
    else:
        for n, f in combinations.items():
            cols[n] = combine(f)
    return cols


def spans_of(state):
    theta, s = state
    return [Span(*s[0], rz_start=0.0), Span(*s[1], rz_start=theta)]


# ---- header --------------------------------------------------------------------
out.line("#First 6 lines detail number of load cases, combinations & envelopes")
for s in ("~NO. CASES", "2", "~NO. COMBINATIONS", "2", "~NO. ENVELOPES", "1"):
    out.line(s)


def node_displacements(state):
    theta = state[0]
    return {1: [0] * 6, 2: [0, 0, 0, 0, 0, theta], 3: [0] * 6}


def displacement_block(kind):
    cols = columns_of(kind)
    if kind == "cases":
        for s in ("#Format for load case displacements", "#Header", "#Number of Active Cases",
                  "#   Node number (optional * indicating local displacement)",
                  "#   Load Case DX DY DZ OX OY OZ", "#   Stored as: int 6(double)",
                  "#All displacements are in inches and radians", "~LINEAR FIRST-ORDER",
                  "~CASES-DISPLACEMENTS", "2"):
            out.line(s)
    else:
        for s in ("#Format for load combination displacements", "#Headers",
                  "#Node-number (optional * indicating local displacement)",
                  "#   Load-Comb DX DY DZ OX OY OZ", "#   Stored as: int 6(double)",
                  "#All displacements are in inches and radians", "~LINEAR FIRST-ORDER",
                  "~COMBINATIONS-DISPLACEMENTS"):
            out.line(s)
    for node in (1, 2, 3):
        out.line("%d " % node)
        for c, state in cols.items():
            d = node_displacements(state)[node]
            out.line("%d %s" % (c, " ".join(g(v) for v in d)))


def end_force_block(kind):
    cols = columns_of(kind)
    out.line("#Format for Element Forces")
    out.line("#Header")
    if kind == "cases":
        out.line("#Number of Active Load Cases")
    for s in ("#Group Header", "#Group Number  i.e. Beam=1,NP Beam=2, Truss=3 etc)", "#Element Number",
              "#Span Number"):
        out.line(s)
    out.line("#    Load Case NE Node Axial Torsion Vx My Max My Loc Vy Mx Max Mx Loc" if kind == "cases"
             else "#    Load Comb NE Node Axial Torsion Vx My Max My Loc Vy Mx Max Mx Loc")
    for s in ("#              PE Node Axial Torsion Vx My Max Dx Loc Vy Mx Max Dy Loc",
              "#Stored as: int int 10(double)", "#              int 10(double)", "#Units are pounds and inches",
              "~LINEAR FIRST-ORDER"):
        out.line(s)
    if kind == "cases":
        out.line("~CASES-FORCES")
        out.line("2")
    else:
        out.line("~COMBINATIONS-FORCES")
    out.line("~GROUP")
    out.line("1")
    for element in (1, 2):
        out.line("%d" % element)
        out.line("1")
        for c, state in cols.items():
            sp = spans_of(state)[element - 1]
            e = sp.ends()
            mm, xm = sp.max_moment()
            md, xdd = sp.max_deflection()
            out.line("%d %d %s" % (c, element, " ".join(g(v) for v in (e[2], e[5], e[0], e[4], 0, 0, e[1], e[3], mm, xm))))
            out.line("%d %s" % (element + 1, " ".join(g(v) for v in (e[8], e[11], e[6], e[10], 0, 0, e[7], e[9], md, xdd))))


VMD_COMMON = ("#                     Axial Torsion Vx My Dx Vy Mx Dy XCoor YCoor ZCoor Loc",
              "#                     Stored as: 12(double)", "#          Number_of_VMpoints_along_span",
              "#             For each point along span:", "#                     Distance from NE End",
              "#                     CO:PX PY PZ MX MY MZ", "#                     WL:PX PY PZ MX MY MZ",
              "#                     WR:PX PY PZ MX MY MZ", "#                     VL:X Y Z",
              "#                     VR:X Y Z", "#                     ML:X Y Z", "#                     MR:X Y Z",
              "#                     Area Ix Iy Iz Sfx Sfy",
              "#                 LInfPtX RInfPtX LInfPtY RInfPtY MaxMomX MaxMomY Xdist Ydist",
              "#                 MaxdX MaxdY TMaxdX TMaxdY\txdX xdY txdX txdY driftX driftY",
              "#                 Displacements:DX DY DZ OX OY OZ", "#                 Stored as: doubles",
              "#MaxMin Header", "#Max Values All: Axial Torsion Vx My Dx Vy Mx Dy XCoor YCoor ZCoor",
              "#Min Values All: Axial Torsion Vx My Dx Vy Mx Dy XCoor YCoor ZCoor", "#Stored as: 11(double)")
ENV_COMMON = ("#                     (Max) Axial Torsion Vx My Dummy Vy Mx Dummy Dummy Dummy Dummy Loc",
              "#                     (Min) Axial Torsion Vx My Dummy Vy Mx Dummy Dummy Dummy Dummy Loc",
              "#                     Stored as: 12(double)", "#MaxMin Header",
              "#Max Values All: Axial Torsion Vx My Dummy Vy Mx Dummy Dummy Dummy Dummy",
              "#Min Values All: Axial Torsion Vx My Dummy Vy Mx Dummy Dummy Dummy Dummy",
              "#Stored as: 11(double)")


class Acc:
    def __init__(self):
        self.mx = [None] * 11
        self.mn = [None] * 11

    def take(self, slots, values):
        for s, v in zip(slots, values):
            self.mx[s] = v if self.mx[s] is None else max(self.mx[s], v)
            self.mn[s] = v if self.mn[s] is None else min(self.mn[s], v)

    def lines(self, envelope):
        mx = [0.0 if v is None else v for v in self.mx]
        mn = [0.0 if v is None else v for v in self.mn]
        if envelope:
            for s in (4, 7, 8, 9, 10):
                mx[s] = mn[s] = 0.0
        out.line("~MAXMIN")
        out.line(" ".join(g(v) for v in mx))
        out.line(" ".join(g(v) for v in mn))


def point_lines(sp, acc):
    """The point lines of a smooth span: 21 points L/20 apart, and the
    positions of the largest moment and deflection between them."""
    mm, xm = sp.max_moment()
    md, xdd = sp.max_deflection()
    specials = []
    if mm != 0:
        specials.append(xm)
    if md != 0:
        specials.append(xdd)
    lines = []

    def line(x):
        dy = 0.0 if x <= 0.001 or x >= L - 0.001 else sp.y(x)
        values = (0.0, 0.0, 0.0, 0.0, 0.0, sp.V(x), sp.M(x), dy, 0.0, dy, 0.0)
        lines.append(values + (x,))

    h = L / 20
    d = e = 0.0
    for i in range(21):
        last = False
        e = 0.0 if i == 0 else e + h
        if abs(e - L) <= 0.001 or e > L - 0.001:
            e, last = L, True
        if i != 0 and not last:
            # the stations are the span ends only: the special points lie
            # between the previous point and the span end
            t = L
            while t > d:
                cand, special = t, False
                for p in specials:
                    if d < p < cand:
                        cand, special = p, True
                if cand - d > 0.01 and e - cand > 0.01 and special:
                    line(cand)
                d = cand
                if not special:
                    break
        line(e)
        d = e
        if last:
            break
    for v in lines:
        acc.take(range(11), v[:11])
    return lines


def station_block(sp, state_disp_rz):
    e = sp.ends()
    rows = []
    rows.append("2")
    # station 0
    rows.append(g(0))
    rows.append(" ".join(g(v) for v in (0, 0, 0, 0, 0, 0)))  # concentrated load
    rows.append(" ".join(g(v) for v in (0, 0, 0, 0, 0, 0)))  # intensity left
    rows.append(" ".join(g(v) for v in (0, -sp.q, 0, 0, 0, 0)))  # intensity right
    rows.append(" ".join(g(v) for v in (0, 0, 0)))
    rows.append(" ".join(g(v) for v in (e[0], e[1], -e[2])))
    rows.append(" ".join(g(v) for v in (0, 0, 0)))
    rows.append(" ".join(g(v) for v in (e[3], -e[4], e[5])))
    rows.append(" ".join(g(v) for v in (AREA, IX, IY, IZ, SFX, SFY)))
    # station L
    rows.append(g(L))
    rows.append(" ".join(g(v) for v in (0, 0, 0, 0, 0, 0)))
    rows.append(" ".join(g(v) for v in (0, -sp.q, 0, 0, 0, 0)))
    rows.append(" ".join(g(v) for v in (0, 0, 0, 0, 0, 0)))
    rows.append(" ".join(g(v) for v in (-e[6], -e[7], e[8])))
    rows.append(" ".join(g(v) for v in (0, 0, 0)))
    rows.append(" ".join(g(v) for v in (-e[9], e[10], -e[11])))
    rows.append(" ".join(g(v) for v in (0, 0, 0)))
    rows.append(" ".join(g(v) for v in (AREA, IX, IY, IZ, SFX, SFY)))
    a, b = sp.inflections()
    mm, xm = sp.max_moment()
    rows.append(" ".join(g(v) for v in (a, b, 0, L, mm, 0, xm, 0)))
    md, xdd = sp.max_deflection()
    rows.append(" ".join(g(v) for v in (md, 0, md, 0, xdd, 0, xdd, 0, 0, 0)))
    # start node displacements in member axes: rotation about local x = -rz
    rows.append(" ".join(g(v) for v in (0, 0, 0, -state_disp_rz, 0, 0)))
    return rows


def envelope_lines(spans_by_column, acc):
    """Envelope of the columns of one span: stations merged from the
    columns' own, their moment extremes and 20 points L/21 apart; largest
    and smallest values resampled linearly at equal spacing."""
    xp = [0.0, L]

    def insert(x):
        pos = len(xp)
        for j, v in enumerate(xp):
            if abs(v - x) <= 0.01:
                return
            if v > x:
                pos = j
                break
        xp.insert(pos, x)

    for sp in spans_by_column:
        insert(0.0)
        insert(L)
        mm, xm = sp.max_moment()
        if abs(xm) > 0.0001:
            insert(xm)
        x = L / 21
        while x < L:
            insert(x)
            x += L / 21
    m = len(xp)

    def curve(value, kind):
        ys = []
        for i, x in enumerate(xp):
            vals = [value(sp, x) for sp in spans_by_column]
            ys.append(max(vals) if kind == 0 else min(vals))
        return ys

    def line_at(ys, t):
        i = 1
        while i < m - 1 and not (t < xp[i]):
            i += 1
        if abs(t - xp[i - 1]) < 0.0001:
            return ys[i - 1]
        return ys[i - 1] + (ys[i] - ys[i - 1]) * (t - xp[i - 1]) / (xp[i] - xp[i - 1])

    n = max(21, m)
    step = L / (n - 1)
    curves = {}
    for kind in (0, 1):
        curves[("V", kind)] = curve(lambda sp, x: sp.V(x), kind)
        curves[("M", kind)] = curve(lambda sp, x: sp.M(x), kind)
    lines = []
    x = 0.0
    for i in range(n):
        last = False
        if abs(x - L) <= 0.001 or x > L - 0.001:
            x, last = L, True
        for kind in (0, 1):
            fy = rounded(line_at(curves[("V", kind)], x))
            mx = rounded(line_at(curves[("M", kind)], x))
            values = (0.0, 0.0, 0.0, 0.0, 0.0, fy, mx, 0.0, 0.0, 0.0, 0.0, pround(x, 4))
            acc.take((0, 1, 2, 3, 5, 6), (0.0, 0.0, 0.0, 0.0, fy, mx))
            lines.append(values)
        if last:
            break
        x += step
    return lines


def vmd_block(kind):
    acc = Acc()
    out.line("#Format for Element Shear,Moment,Deflection Blocks")
    out.line("#Header")
    if kind == "cases":
        out.line("#Case")
        out.line("#Number of cases  Number of Active Cases")
    elif kind == "combinations":
        out.line("#Combination Header")
        out.line("#Number of Combinations  Number of Active Combinations")
    else:
        out.line("#Envelope Header")
        out.line("#Number of Envelopes   Number of Active Envelopes")
    for s in ("#Group Header", "#For each group:", "#     Group Number  i.e. Beam=1,NP Beam=2, Truss=3 etc)",
              "#     For each element in group:", "#         Element_Number Number_of_spans",
              "#         For each span:"):
        out.line(s)
    if kind == "cases":
        out.line("#          For each Load-Case:")
        out.line("#             Load-Case")
    elif kind == "combinations":
        out.line("#          For each Load-Comb:")
        out.line("#             Load-Comb")
    else:
        out.line("#          For each Envelope:")
        out.line("#             Envelope")
    out.line("#                 Span_number Number_of_points_along_span")
    out.line("#                 For each point along span:")
    for s in (ENV_COMMON if kind == "envelopes" else VMD_COMMON):
        out.line(s)
    out.line("#Units are pounds and inches")
    both("~VMD LINEAR FIRST-ORDER")
    if kind == "cases":
        both("~CASES-FORCES")
        both("2 2")
    elif kind == "combinations":
        both("~COMBINATIONS-FORCES")
        both("2 2")
    else:
        both("~ENVELOPES-FORCES")
        both("1 1")
    out.line("~GROUP")
    out.line("1")
    cols = columns_of("cases" if kind == "cases" else "combinations")
    for element in (1, 2):
        idx.line("%d 1 %d" % (element, out.pos()))
        out.line("%d 1" % element)
        if kind == "envelopes":
            idx.line("1 1 %d" % out.pos())
            out.line("1")
            spans = [spans_of(state)[element - 1] for state in cols.values()]
            lines = envelope_lines(spans, acc)
            out.line("1 %d" % (len(lines) // 2))
            CHECK_TIES[0] = False
            for v in lines:
                out.line(" ".join(g(t) for t in v))
            CHECK_TIES[0] = True
            continue
        for c, state in cols.items():
            sp = spans_of(state)[element - 1]
            lines = point_lines(sp, acc)
            at = out.pos()
            out.line("%d" % c)
            out.line("1 %d" % len(lines))
            for v in lines:
                out.line(" ".join(g(t) for t in v))
            idx.text += "1 %d %d %d\r\n" % (c, at, out.pos())
            rz = state[0] if element == 2 else 0.0
            for r in station_block(sp, rz):
                out.line(r)
    acc.lines(kind == "envelopes")


def reactions(state):
    s1, s2 = spans_of(state)
    e1, e2 = s1.ends(), s2.ends()
    # the support force is the force the node exerts on its members: along
    # global Y the local y force, about global Z minus the local x moment
    return {1: [0, e1[1], 0, 0, 0, -e1[3]],
            2: [0, e1[7] + e2[1], 0, 0, 0, -(e1[9] + e2[3])],
            3: [0, e2[7], 0, 0, 0, -e2[9]]}


def reaction_block(kind):
    cols = columns_of(kind)
    out.line("#Format for Load Combination Reactions")
    out.line("#Headers")
    if kind == "cases":
        out.line("#Number of Active Cases")
    for s in ("#Node Number (options * for local reaction angle)", "#   Load-Comb PX PY PZ MX MY MZ",
              "#   Stored as: int 6(double)", "#Units are pounds and inches"):
        out.line(s)
    both("~LINEAR FIRST-ORDER")
    if kind == "cases":
        both("~CASES-REACTIONS")
        out.line("2")
    else:
        both("~COMBINATIONS-REACTIONS")
    idx.line("2 2")
    for node in (1, 2, 3):
        idx.line("%d %d" % (node, out.pos()))
        out.line("%d " % node)
        for c, state in cols.items():
            r = reactions(state)[node]
            out.line("%d %s" % (c, " ".join(g(0.0 + v) for v in r)))


displacement_block("cases")
end_force_block("cases")
vmd_block("cases")
reaction_block("cases")
displacement_block("combinations")
end_force_block("combinations")
vmd_block("combinations")
vmd_block("envelopes")
reaction_block("combinations")
out.line("~PROCESSING_TIME")
out.line("0:00:00")

if TIES:
    raise SystemExit("values on a rounding boundary: %r" % TIES[:10])

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "two_span_struct.out"), "wb") as f:
    f.write(out.text.encode())
with open(os.path.join(here, "two_span_struct.idx"), "wb") as f:
    f.write(idx.text.encode())
