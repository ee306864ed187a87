#include "materials/section.h"

#include "core/text_routines.h"
#include "materials/data_lines.h"
#include "materials/dbase.h"
#include "materials/dbase_editor.h"
#include "materials/section_dialogs.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <vector>

namespace {

// A divisor of exactly 0 gives 0; one too small to divide by safely is taken
// as 0.0001, as everywhere in the program.
double ratio(double numerator, double divisor) {
    if (divisor == 0.0) return 0.0;
    if (std::fabs(divisor) < 1e-8) divisor = 0.0001;
    return numerator / divisor;
}

// Torsion constant of a solid rectangle of half-sides a and b (series
// approximation of St. Venant's solution).
double rectangleTorsion(double halfA, double halfB) {
    double p = std::max(halfA, halfB);
    const double q = std::min(halfA, halfB);
    if (std::fabs(p) < 1e-8) p = 0.0001;
    const double r = q / p;
    return p * q * q * q * (16.0 / 3.0 - 3.36 * r * (1.0 - r * r * r * r / 12.0));
}

// A count of plies read from a file: a whole number of at least one.
bool validPlies(double v) {
    return v >= 1.0 && v <= 1000.0 && v == std::floor(v);
}

void writeValues(std::ostream& out, const std::vector<double>& values) {
    out << "Values=";
    bool first = true;
    for (double v : values) {
        if (!first) out << ' ';
        // A property typed in millimetres is kept as typed, not as six
        // digits of inches (225,000,000 mm^4 came back as 225,000,141).
        out << kel::keptText(v);
        first = false;
    }
    out << kel::DataLineEnd;
}

// The section's names and its "Values=" line as the database file holds them.
std::string fileImage(const Section& section) {
    std::ostringstream out;
    out << section.GetUSName() << '\n' << section.GetSIName() << '\n';
    section.Write(out);
    return out.str();
}

// Runs a section's entry dialog; an accepted one hands its values to the
// section unless it only showed them (mode 2). True when it was accepted
// with something to store: an edit confirmed as shown is not, so that the
// database is not written again for it.
template <class EntryDialog, class SectionKind> bool runEntryDialog(SectionKind* section, unsigned mode) {
    EntryDialog dialog(mode, section);
    const std::string before = fileImage(*section);
    const bool accepted = dialog.DoModal() == platform::IDOK;
    if (accepted && mode != 2) dialog.ApplyData();
    return accepted && (mode != 1 || fileImage(*section) != before);
}

} // namespace

// ---- Section

Section::Section(Project* owner, Structure* s)
    : depth(12), width(4), area(10), ix(576), iy(64), ixy(0), cw(0), torsion(256), sx(96), sx2(96), sy(32),
      sy2(32), project(owner), structure(s) {}

Section::Section(const Section& other) : Section(other.project, other.structure) {
    *this = other;
    sx2 = other.sx;
    sy2 = other.sy;
}

const std::string& Section::GetName() const {
    return Units::GetIOSystem() == SI ? siName : usName;
}

int Section::compare(const Section*, const Section*) const {
    return 0;
}

int Section::presenceOrder(const Section* left, const Section* right, int& order) {
    if (!left || !right) {
        order = (!left && !right) ? 0 : (!left ? 1 : -1);
        return 1;
    }
    if (left->deleted || right->deleted) {
        order = (left->deleted && right->deleted) ? 0 : (left->deleted ? 1 : -1);
        return 1;
    }
    return 0;
}

int Section::orderOf(double a, double b) {
    if (std::fabs(a - b) <= 0.0001) return 0;
    return a < b ? -1 : 1;
}

void Section::afterEntryDialog(unsigned mode, bool accepted) {
    DbaseEditor* editor = runningEditor(structure);
    Dbase* base = editor ? editor->GetDbase() : nullptr;
    if (!base) return;
    if (!accepted) {
        if (mode == 0) base->remove(static_cast<unsigned>(editor->GetCurrentSelection()));
        return;
    }
    if (mode != 0 && mode != 1) return;
    base->SetChange();
    // An edit may rename or resize the section: its list entry and its
    // place in the order follow, as after an add.
    base->createSectionList(editor->GetCurrentSelection(), GetName());
    base->sortList();
}

// ---- PliedSection

void PliedSection::writeWithPlies(std::ostream& out, std::initializer_list<double> dimensions) const {
    std::vector<double> values(dimensions);
    if (plies > 1) values.push_back(static_cast<double>(plies));
    writeValues(out, values);
}

// ---- TimberRectSection

TimberRectSection::TimberRectSection(Project* owner, Structure* s) : PliedSection(owner, s) {
    width = 1.5;
    depth = 3.5;
    sfx = sfy = 1.2;
    calcProperties();
}

TimberRectSection::TimberRectSection(const TimberRectSection& other)
    : PliedSection(other), spacing(other.spacing) {
    calcProperties();
}

void TimberRectSection::SetSpacing(double v) {
    spacing.conv(v);
    if (plies != 2) spacing = 0.0;
}

void TimberRectSection::calcProperties() {
    const double d = depth.value;
    const double b = width.value;
    const double n = plies;
    const double s = spacing.value;
    const bool gap = std::fabs(s) >= 0.0001;
    // Plies stand side by side when deeper than wide or held apart by a gap;
    // otherwise each lies flat and they stack.
    const bool sideBySide = d + 0.0001 > b || gap;
    const double w = sideBySide ? n * b : b;
    const double c = sideBySide ? s : 0.0;

    area = w * d;
    ix = w * d * d * d / 12.0;
    const double outer = w + c;
    iy = d * (outer * outer * outer - c * c * c) / 12.0;
    double j = rectangleTorsion(d / 2.0, outer / 2.0);
    if (std::fabs(c) >= 0.0001) {
        j -= rectangleTorsion(d / 2.0, c / 2.0);
        j = std::max(j, 0.0001);
    }
    torsion = j;
    sx = sx2 = ratio(2.0 * ix.value, d);
    sy = sy2 = ratio(2.0 * iy.value, outer);
    if (!sideBySide) {
        for (Units* q : {static_cast<Units*>(&area), static_cast<Units*>(&ix), static_cast<Units*>(&iy),
                         static_cast<Units*>(&torsion), static_cast<Units*>(&sx), static_cast<Units*>(&sx2),
                         static_cast<Units*>(&sy), static_cast<Units*>(&sy2)})
            q->value *= n;
    }
}

int TimberRectSection::GetSectionPoints(int ply, jt2* points, int capacity) const {
    if (capacity < 5 || !points) return 0;
    const double b = width.value;
    const double d = depth.value;
    const double n = plies;
    double x = 0.0;
    double y = 0.0;
    if (d + 0.0001 > b) {
        y = -d / 2.0;
        if (std::fabs(spacing.value) < 0.0001)
            x = ply * b - n * b / 2.0;
        else
            x = ply == 0 ? -spacing.value / 2.0 - b : spacing.value / 2.0;
    } else {
        x = -b / 2.0;
        y = ply * d - n * d / 2.0;
    }
    const jt2 outline[5] = {{x, y}, {x + b, y}, {x + b, y + d}, {x, y + d}, {x, y}};
    std::copy(outline, outline + 5, points);
    return 5;
}

int TimberRectSection::Read(const char* text) {
    double v[3] = {0, 0, 1};
    const kel::NumberScan scan = kel::scanNumbers(text ? text : "", v, 3);
    if (scan.strayText || scan.count < 2 || v[0] <= 0.0 || v[1] <= 0.0 || !validPlies(v[2])) return -1;
    width = v[0];
    depth = v[1];
    plies = static_cast<unsigned>(v[2]);
    spacing = 0.0;
    sfx = sfy = 1.2;
    calcProperties();
    return 1;
}

void TimberRectSection::Write(std::ostream& out) const {
    writeWithPlies(out, {width.value, depth.value});
}

int TimberRectSection::compare(const Section* left, const Section* right) const {
    int order = 0;
    if (presenceOrder(left, right, order)) return order;
    const auto* a = dynamic_cast<const TimberRectSection*>(left);
    const auto* b = dynamic_cast<const TimberRectSection*>(right);
    if (!a || !b) return 0;
    if ((order = orderOf(a->GetSpacing(), b->GetSpacing())) != 0) return order;
    if (a->plies != b->plies) return a->plies < b->plies ? -1 : 1;
    if ((order = orderOf(a->width.value, b->width.value)) != 0) return order;
    return orderOf(a->depth.value, b->depth.value);
}

void TimberRectSection::Get(std::string& us, std::string& si, double& w, double& d, unsigned& n) const {
    us = usName;
    si = siName;
    w = width.conv();
    d = depth.conv();
    n = plies;
}

void TimberRectSection::put(const std::string& us, const std::string& si, double w, double d, unsigned n) {
    if (std::fabs(w) < 0.0001 || std::fabs(d) < 0.0001) return;
    usName = us;
    siName = si;
    width.conv(w);
    depth.conv(d);
    spacing = 0.0;
    plies = std::max(n, 1u);
    sfx = sfy = 1.2;
    calcProperties();
}

void TimberRectSection::editSection(unsigned mode) {
    afterEntryDialog(mode, runEntryDialog<CDTimberRect>(this, mode));
}

// ---- TimberSpacedRectSection

TimberSpacedRectSection::TimberSpacedRectSection(Project* owner, Structure* s) : TimberRectSection(owner, s) {
    plies = 2;
    spacing = 1.5;
    sfx = sfy = 0.0;
    calcProperties();
}

TimberSpacedRectSection::TimberSpacedRectSection(const TimberSpacedRectSection& other)
    : TimberRectSection(other) {}

int TimberSpacedRectSection::Read(const char* text) {
    double v[4] = {0, 0, 0, 0};
    const kel::NumberScan scan = kel::scanNumbers(text ? text : "", v, 4);
    // A spaced column needs its gap: a line without it is refused rather
    // than given a gap the file never named.
    if (scan.strayText || scan.count < 4 || v[0] <= 0.0 || v[1] <= 0.0 || v[3] < 0.0) return -1;
    width = v[0];
    depth = v[1];
    plies = 2;
    spacing = v[3];
    sfx = sfy = 0.0;
    calcProperties();
    return 1;
}

void TimberSpacedRectSection::Write(std::ostream& out) const {
    writeValues(out, {width.value, depth.value, static_cast<double>(plies), spacing.value});
}

void TimberSpacedRectSection::Get(std::string& us, std::string& si, double& w, double& d, double& gap) const {
    us = usName;
    si = siName;
    w = width.conv();
    d = depth.conv();
    gap = spacing.conv();
}

void TimberSpacedRectSection::put(const std::string& us, const std::string& si, double w, double d,
                                  double gap) {
    if (std::fabs(w) < 0.0001 || std::fabs(d) < 0.0001) return;
    usName = us;
    siName = si;
    width.conv(w);
    depth.conv(d);
    spacing.conv(gap);
    sfx = sfy = 0.0;
    plies = 2;
    calcProperties();
}

void TimberSpacedRectSection::editSection(unsigned mode) {
    afterEntryDialog(mode, runEntryDialog<DTimberSpRect>(this, mode));
}

// ---- TimberIJoistSection

TimberIJoistSection::TimberIJoistSection(Project* owner, Structure* s)
    : PliedSection(owner, s), tf(1.5), tw(0.375) {
    width = 1.75;
    depth = 11.875;
    calcProperties();
}

TimberIJoistSection::TimberIJoistSection(const TimberIJoistSection& other)
    : PliedSection(other), tf(other.tf), tw(other.tw) {
    calcProperties();
}

void TimberIJoistSection::calcProperties() {
    const double b = width.value;
    const double d = depth.value;
    const double f = tf.value;
    const double t = tw.value;
    const double hw = d - 2.0 * f;
    double a = 2.0 * f * b + t * hw;
    double x = b * (d * d * d - hw * hw * hw) / 12.0 + t * hw * hw * hw / 12.0;
    double y = hw * t * t * t / 12.0 + 2.0 * f * b * b * b / 12.0;
    double j = (2.0 * b * f * f * f + hw * t * t * t) / 3.0;
    sfy = (t * hw == 0.0 || t * x == 0.0) ? 0.0 : a * (b * (d * d - hw * hw) + t * hw * hw) / (8.0 * t * x);
    sfx = b * f == 0.0 ? 0.0 : a / (2.0 * b * f);
    if (plies > 1) {
        a *= plies;
        x *= plies;
        y *= plies;
        j *= plies;
    }
    area = a;
    ix = x;
    iy = y;
    torsion = j;
    sx = sx2 = d == 0.0 ? 0.0 : 2.0 * x / d;
    sy = sy2 = b == 0.0 ? 0.0 : 2.0 * y / b;
}

int TimberIJoistSection::GetSectionPoints(int ply, jt2* points, int capacity) const {
    if (capacity < 13 || !points) return 0;
    const double b = width.value;
    const double d = depth.value;
    const double f = tf.value;
    const double t = tw.value;
    const double x0 = ply * b - static_cast<double>(plies) * b / 2.0;
    const double y0 = -d / 2.0;
    const jt2 outline[13] = {
        {x0, y0},
        {x0 + b, y0},
        {x0 + b, y0 + f},
        {x0 + (b + t) / 2.0, y0 + f},
        {x0 + (b + t) / 2.0, y0 + d - f},
        {x0 + b, y0 + d - f},
        {x0 + b, y0 + d},
        {x0, y0 + d},
        {x0, y0 + d - f},
        {x0 + (b - t) / 2.0, y0 + d - f},
        {x0 + (b - t) / 2.0, y0 + f},
        {x0, y0 + f},
        {x0, y0},
    };
    std::copy(outline, outline + 13, points);
    return 13;
}

int TimberIJoistSection::Read(const char* text) {
    double v[5] = {0, 0, 0, 0, 1};
    const kel::NumberScan scan = kel::scanNumbers(text ? text : "", v, 5);
    if (scan.strayText || scan.count < 4 || v[0] <= 0.0 || v[1] <= 0.0 || v[2] <= 0.0 || v[3] <= 0.0 ||
        2.0 * v[2] >= v[1] || !validPlies(v[4]))
        return -1;
    width = v[0];
    depth = v[1];
    tf = v[2];
    tw = v[3];
    plies = static_cast<unsigned>(v[4]);
    calcProperties();
    return 1;
}

void TimberIJoistSection::Write(std::ostream& out) const {
    writeWithPlies(out, {width.value, depth.value, tf.value, tw.value});
}

int TimberIJoistSection::compare(const Section* left, const Section* right) const {
    int order = 0;
    if (presenceOrder(left, right, order)) return order;
    const auto* a = dynamic_cast<const TimberIJoistSection*>(left);
    const auto* b = dynamic_cast<const TimberIJoistSection*>(right);
    if (!a || !b) return 0;
    if (a->plies != b->plies) return a->plies < b->plies ? -1 : 1;
    if ((order = orderOf(a->depth.value, b->depth.value)) != 0) return order;
    const int byName = kel::ecstrcmp(a->usName.c_str(), b->usName.c_str());
    return byName < 0 ? -1 : (byName > 0 ? 1 : 0);
}

void TimberIJoistSection::Get(std::string& us, std::string& si, double& w, double& d, double& flange,
                              double& web, unsigned& n) const {
    us = usName;
    si = siName;
    w = width.conv();
    d = depth.conv();
    flange = tf.conv();
    web = tw.conv();
    n = plies;
}

void TimberIJoistSection::put(const std::string& us, const std::string& si, double w, double d, double flange,
                              double web, unsigned n) {
    if (std::fabs(w) < 0.0001 || std::fabs(d) < 0.0001 || std::fabs(flange) < 0.0001 ||
        std::fabs(web) < 0.0001)
        return;
    usName = us;
    siName = si;
    width.conv(w);
    depth.conv(d);
    tf.conv(flange);
    tw.conv(web);
    // As for a rectangle: no ply is one ply, never a section of no area
    // drawn off its centre.
    plies = std::max(n, 1u);
    calcProperties();
}

void TimberIJoistSection::editSection(unsigned mode) {
    afterEntryDialog(mode, runEntryDialog<DTimberJoist>(this, mode));
}

// ---- ArbitrarySection

ArbitrarySection::ArbitrarySection(Project* owner, Structure* s) : Section(owner, s) {}

Units* ArbitrarySection::quantity(int i) {
    Units* q[10] = {&width, &depth, &area, &ix, &iy, &ixy, &cw, &torsion, &sx, &sy};
    return q[i];
}

const Units* ArbitrarySection::quantity(int i) const {
    return const_cast<ArbitrarySection*>(this)->quantity(i);
}

void ArbitrarySection::calcProperties() {
    const double cx = ix.value / (std::fabs(sx.value) < 1e-8 ? 0.0001 : sx.value);
    const double dx = depth.value - cx;
    if (dx == 0.0)
        sx2 = sx.value;
    else
        sx2 = ix.value / std::max(std::fabs(dx), 0.0001);
    const double cy = iy.value / (std::fabs(sy.value) < 1e-8 ? 0.0001 : sy.value);
    const double dy = width.value - cy;
    if (dy == 0.0)
        sy2 = sy.value;
    else
        sy2 = iy.value / std::max(std::fabs(dy), 0.0001);
}

int ArbitrarySection::Read(const char* text) {
    double v[12] = {};
    const kel::NumberScan scan = kel::scanNumbers(text ? text : "", v, 12);
    if (scan.strayText || scan.count < 12) return -1;
    for (int i = 0; i < 10; ++i) *quantity(i) = v[i];
    sfx = v[10];
    sfy = v[11];
    calcProperties();
    return 1;
}

void ArbitrarySection::Write(std::ostream& out) const {
    writeValues(out, {width.value, depth.value, area.value, ix.value, iy.value, ixy.value, cw.value,
                      torsion.value, sx.value, sy.value, sfx, sfy});
}

int ArbitrarySection::compare(const Section* left, const Section* right) const {
    int order = 0;
    if (presenceOrder(left, right, order)) return order;
    if ((order = orderOf(left->GetDepthValue(), right->GetDepthValue())) != 0) return order;
    if ((order = orderOf(left->GetAreaValue(), right->GetAreaValue())) != 0) return order;
    return orderOf(left->GetWidthValue(), right->GetWidthValue());
}

void ArbitrarySection::Get(std::string& us, std::string& si, double (&values)[12]) const {
    us = usName;
    si = siName;
    for (int i = 0; i < 10; ++i) values[i] = quantity(i)->conv();
    values[10] = sfx;
    values[11] = sfy;
}

void ArbitrarySection::put(const std::string& us, const std::string& si, const double (&values)[12]) {
    usName = us;
    siName = si;
    for (int i = 0; i < 10; ++i) quantity(i)->conv(values[i]);
    // Shear form factors have no unit: stored as given.
    sfx = values[10];
    sfy = values[11];
    calcProperties();
}

void ArbitrarySection::Get_New(std::string& us, std::string& si) const {
    us = usName;
    si = siName;
}

void ArbitrarySection::put_New(const std::string& us, const std::string& si) {
    usName = us;
    siName = si;
    calcProperties();
}

void ArbitrarySection::editSection(unsigned mode) {
    afterEntryDialog(mode, runEntryDialog<CDArbitrary>(this, mode));
}
