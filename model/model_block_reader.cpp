// Readers of the model block: the section dispatch of ReadTELKAN and the
// entry readers. Measured values come in the display units that the units
// sections of the same file set, and are stored in internal units.
//
// Every number that chooses a place in the model arrays (node, element,
// material and property numbers) is checked before anything is stored: a bad
// one is reported with its line, like a malformed line, and the model is left
// as it was. An entry is stored only when all its lines were read.

#include "core/length_list.h"
#include "core/list_parser.h"
#include "core/number_field.h"
#include "core/text_routines.h"
#include "core/units.h"
#include "model/model_block.h"
#include "model/structure.h"
#include "project/project.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <string>
#include <vector>

namespace {

// The next line of the block, its line end (LF or CR LF) removed; counted.
// Lines are taken whole: a description longer than the usual 255 characters
// reads back as it was written.
bool nextLine(std::istream& in, std::string& line, int& lineNumber) {
    if (!std::getline(in, line)) {
        line.clear();
        return false;
    }
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// Values of one line, read in order: blank-separated fields, each of which
// must be a whole number by the one rule of the number reader (no "2,5", no
// "0x10", nothing that is not finite); the first that cannot be read ends
// the scan. Fields after the last value asked for are not looked at.
class Scan {
public:
    explicit Scan(const std::string& text) : fields(kel::splitFields(text)) {}

    Scan& operator>>(int& v) {
        if (ok) ok = next < fields.size() && kel::readIntegerField(fields[next++], v) == kel::FieldStatus::Ok;
        return *this;
    }
    Scan& operator>>(double& v) {
        if (ok) ok = next < fields.size() && kel::readNumberField(fields[next++], v) == kel::FieldStatus::Ok;
        return *this;
    }
    explicit operator bool() const { return ok; }

private:
    std::vector<std::string_view> fields;
    std::size_t next = 0;
    bool ok = true;
};

void warn(Structure& s, int lineNumber) {
    ++s.modelBlockWarnings;
    if (Project* project = s.PProject()) project->WarnInvalidINP(lineNumber);
}

bool validNumber(int n) {
    return n >= 1 && n <= kel::maxModelNumber;
}

// A reference that may be 0 (none), e.g. an element's material.
bool validReference(int n) {
    return n >= 0 && n <= kel::maxModelNumber;
}

// Passes over lines that belong to an entry already refused.
void skipLines(std::istream& in, int count, int& lineNumber) {
    std::string line;
    for (int i = 0; i < count && nextLine(in, line, lineNumber); ++i) {
    }
}

// Internal values from numbers in the current display units.
double entered(double x, UnitsType kind, int power = 1) {
    Units u(0.0, kind, power);
    u.conv(x);
    return u.value;
}
double enteredLength(double x) {
    return entered(x, LENGTH);
}
double enteredForce(double x) {
    return entered(x, FORCE);
}
double enteredMoment(double x) {
    return entered(x, MOMENT);
}
double enteredRotation(double x) {
    return entered(x, ROTATION);
}
double enteredLoad(double x) {
    Load l;
    l.conv(x);
    return l.value;
}
double enteredMomentLoad(double x) {
    MomentLoad m;
    m.conv(x);
    return m.value;
}
double enteredStiffness(double x) {
    Stiffness s;
    s.conv(x);
    return s.value;
}
double enteredRotStiffness(double x) {
    RotStiffness s;
    s.conv(x);
    return s.value;
}
double enteredTemperature(double x) {
    Temperature t;
    t.conv(x);
    return t.value;
}

void readEndSprings(const double in[6], double out[6]) {
    for (int k = 0; k < 3; ++k) out[k] = enteredStiffness(in[k]);
    for (int k = 3; k < 6; ++k) out[k] = enteredRotStiffness(in[k]);
}

// Lines of a [Conditions] entry after its first, by element group.
int conditionLines(int group) {
    if (group == 1 || group == 2) return 4;
    if (group >= 3 && group <= 9) return 2;
    return 1;
}

// Values on the values line of a [Properties] entry, by group; 0: no line.
int propertyValues(int group) {
    switch (group) {
    case 1:
        return 8;
    case 2:
        return 12;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
        return 1;
    case 8:
        return 5;
    case 9:
        return 2;
    default:
        return 0;
    }
}

bool isTimeFunction(const std::string& caselist) {
    return !caselist.empty() && caselist[0] == '0';
}

// Reads a line of n reals; false (warned) when it is short, false (silent)
// at the end of the stream.
bool readReals(Structure& s, std::istream& in, int& lineNumber, double* v, int n) {
    std::string line;
    if (!nextLine(in, line, lineNumber)) return false;
    Scan scan(line);
    for (int k = 0; k < n; ++k) scan >> v[k];
    if (!scan) {
        warn(s, lineNumber);
        return false;
    }
    return true;
}

// The case list of a load and, for a time-function load, its time-function
// line. False when the entry cannot go on.
template <typename Load>
bool readCaseList(Structure& s, std::istream& in, int& lineNumber, Load& load, std::string& caselist) {
    if (!nextLine(in, caselist, lineNumber)) return false;
    if (!isTimeFunction(caselist)) return true;
    caselist = "0";
    std::string line;
    if (!nextLine(in, line, lineNumber)) return false;
    Scan scan(line);
    scan >> load.timefun_no >> load.delay;
    if (!scan) {
        warn(s, lineNumber);
        return false;
    }
    return true;
}

enum class Section {
    None,
    Nodes,
    Supports,
    ConnectionArray,
    Elements,
    Conditions,
    Segments,
    Material,
    Properties,
    NodalLoads,
    Settlements,
    SelfWeight,
    Thermal,
    ElementLoads,
    AreaLoads,
    Combinations,
    Envelopes,
    Cases,
    OutputOptions,
    ReportOptions,
};

struct SectionName {
    const char* name;
    Section section;
};

constexpr SectionName sectionNames[] = {
    {"[Nodes]", Section::Nodes},
    {"[Supports]", Section::Supports},
    {"[ConnectionArray]", Section::ConnectionArray},
    {"[Elements]", Section::Elements},
    {"[Conditions]", Section::Conditions},
    {"[Segments]", Section::Segments},
    {"[Material]", Section::Material},
    {"[Properties]", Section::Properties},
    {"[NodalLoads]", Section::NodalLoads},
    {"[Settlements]", Section::Settlements},
    {"[SelfWeight]", Section::SelfWeight},
    {"[Thermal]", Section::Thermal},
    {"[ElementLoads]", Section::ElementLoads},
    {"[AreaLoads]", Section::AreaLoads},
    {"[Combinations]", Section::Combinations},
    {"[Envelopes]", Section::Envelopes},
    {"[Cases]", Section::Cases},
    {"[OutputOptions]", Section::OutputOptions},
    {"[ReportOptions]", Section::ReportOptions},
};

} // namespace

// ---- The block ----------------------------------------------------------------

void Structure::ReadTELKAN(std::istream& in, int& lineNumber) {
    modelBlockWarnings = 0;
    Section section = Section::None;
    std::string line;
    while (nextLine(in, line, lineNumber)) {
        if (!line.empty() && line[0] == '#') continue;
        if (!line.empty() && line[0] == '[') {
            if (kel::iequals(line.c_str(), "[EndTELKAN]")) return;
            bool header = false;
            for (const SectionName& s : sectionNames) {
                if (kel::iequals(line.c_str(), s.name)) {
                    section = s.section;
                    header = true;
                    break;
                }
            }
            if (header) continue;
        }
        switch (section) {
        case Section::None:
            break; // before the first section header
        case Section::Nodes:
            Readnds(line, lineNumber);
            break;
        case Section::Supports:
            Readsup(line, lineNumber);
            break;
        case Section::ConnectionArray:
            Readconn(line, lineNumber);
            break;
        case Section::Elements:
            Readelem(line, in, lineNumber);
            break;
        case Section::Conditions:
            Readcond(line, in, lineNumber);
            break;
        case Section::Segments:
            Readsegs(line, in, lineNumber);
            break;
        case Section::Material:
            Readmat(line, in, lineNumber);
            break;
        case Section::Properties:
            Readprop(line, in, lineNumber);
            break;
        case Section::NodalLoads:
            Readnv(line, in, lineNumber);
            break;
        case Section::Settlements:
            Readset(line, in, lineNumber);
            break;
        case Section::SelfWeight:
            Readsw(line, in, lineNumber);
            break;
        case Section::Thermal:
            Readth(line, in, lineNumber);
            break;
        case Section::ElementLoads:
            Readev(line, in, lineNumber, 0);
            break;
        case Section::AreaLoads:
            Readev(line, in, lineNumber, 1);
            break;
        case Section::Combinations:
            Readcmb(line, in, lineNumber);
            break;
        case Section::Envelopes:
            Readenv(line, in, lineNumber);
            break;
        case Section::Cases:
            Readcase(line, in, lineNumber);
            break;
        case Section::OutputOptions:
            Readopt(line, in, lineNumber);
            break;
        case Section::ReportOptions:
            Readrpt(line, in, lineNumber);
            break;
        }
    }
}

// ---- Nodes, supports and connections ----------------------------------------

void Structure::Readnds(const std::string& line, int lineNumber) {
    int number = 0, activity = 0;
    double x = 0, y = 0, z = 0;
    Scan scan(line);
    scan >> number >> activity >> x >> y >> z;
    // A number given twice would leave two records behind one map entry, and
    // the counts would no longer match what the analysis finds through it.
    const bool repeated = scan && validNumber(number) && number <= static_cast<int>(nodeMap.size()) &&
                          nodeMap[static_cast<std::size_t>(number - 1)] != 0;
    if (!scan || !validNumber(number) || repeated) {
        warn(*this, lineNumber);
        return;
    }
    ninfo& n = nodes.add();
    maxNodeNumber = std::max(maxNodeNumber, number);
    if (static_cast<int>(nodeMap.size()) < maxNodeNumber)
        nodeMap.resize(static_cast<std::size_t>(maxNodeNumber), 0);
    nodeMap[static_cast<std::size_t>(number - 1)] = nodes.count();
    n.activity = activity;
    n.number = number;
    n.x = enteredLength(x);
    n.y = enteredLength(y);
    n.z = enteredLength(z);
}

namespace {

// The node of a number read from the file: its 1-based position, 0 when the
// number has no node, -1 when the number lies beyond the nodes read.
int nodePosition(const Structure& s, int number) {
    if (number < 1 || number > s.maxNodeNumber || number > static_cast<int>(s.nodeMap.size())) return -1;
    const int position = s.nodeMap[static_cast<std::size_t>(number - 1)];
    return position >= 1 && position <= static_cast<int>(s.nodes.size()) ? position : 0;
}

} // namespace

void Structure::Readsup(const std::string& line, int lineNumber) {
    int number = 0;
    int code[6] = {};
    double v[13] = {};
    Scan scan(line);
    scan >> number;
    for (int& c : code) scan >> c;
    for (double& x : v) scan >> x;
    const int position = scan && number >= 1 ? nodePosition(*this, number) : -1;
    if (position < 0) {
        warn(*this, lineNumber);
        return;
    }
    if (position == 0) return; // a support of a node that is not there
    ninfo& n = nodes[static_cast<std::size_t>(position - 1)];
    std::copy(code, code + 6, n.code);
    readEndSprings(v, n.stiffness);
    n.alpha = enteredRotation(v[6]);
    n.beta = enteredRotation(v[7]);
    n.gamma = enteredRotation(v[8]);
    for (int k = 0; k < 3; ++k) n.support_width[k] = enteredLength(v[9 + k]);
    n.ref_temp = enteredTemperature(v[12]);
}

void Structure::Readconn(const std::string& line, int lineNumber) {
    int number = 0;
    int conn[ninfo::maxConnections] = {};
    Scan scan(line);
    scan >> number;
    for (int& c : conn) scan >> c;
    const bool elementsValid = std::all_of(conn, conn + ninfo::maxConnections, validReference);
    const int position = scan && number >= 1 && elementsValid ? nodePosition(*this, number) : -1;
    if (position < 0) {
        warn(*this, lineNumber);
        return;
    }
    if (position == 0) return;
    std::copy(conn, conn + ninfo::maxConnections, nodes[static_cast<std::size_t>(position - 1)].conn);
}

// ---- Elements, conditions and segments --------------------------------------

void Structure::Readelem(const std::string& line, std::istream& in, int& lineNumber) {
    int number = 0, activity = 0, group = 0, mat = 0, prop = 0;
    Scan scan(line);
    scan >> number >> activity >> group >> mat >> prop;
    if (!scan || number < 1) {
        warn(*this, lineNumber);
        return;
    }
    const bool repeated = validNumber(number) && number <= static_cast<int>(elementMap.size()) &&
                          elementMap[static_cast<std::size_t>(number - 1)] != 0;
    // An element of a group outside the table would be passed over by the
    // analysis without a word.
    const bool knownGroup = group >= 1 && group <= groupCount;
    if (!validNumber(number) || !validReference(mat) || !validReference(prop) || repeated || !knownGroup) {
        warn(*this, lineNumber);
        skipLines(in, 1, lineNumber);
        return;
    }

    std::string nodeLine;
    if (!nextLine(in, nodeLine, lineNumber)) return;
    int composite = 0, node1 = 0, node2 = 0;
    Scan nodesScan(nodeLine);
    if (group == 11) nodesScan >> composite;
    nodesScan >> node1 >> node2;
    // An element stands on nodes read before it.
    if (!nodesScan || !validReference(composite) || nodePosition(*this, node1) < 1 ||
        nodePosition(*this, node2) < 1) {
        warn(*this, lineNumber);
        return;
    }

    ++elementMapCount;
    ++elementCount;
    if (static_cast<int>(elementMap.size()) < number) elementMap.resize(static_cast<std::size_t>(number), 0);
    elementMap[static_cast<std::size_t>(number - 1)] = elementMapCount;
    elinfo& e = elements.grow(elementMapCount);
    e.activity = activity;
    e.number = number;
    e.mat = mat;
    e.prop = prop;
    if (group == 11) e.composite_prop_id = composite;
    e.node1 = node1;
    e.node2 = node2;
    e.group = group;
}

void Structure::Readcond(const std::string& line, std::istream& in, int& lineNumber) {
    int number = 0, lineGroup = 0;
    double temp = 0;
    Scan scan(line);
    scan >> number >> lineGroup >> temp;
    if (!scan || number < 1) {
        warn(*this, lineNumber);
        return;
    }
    if (number > static_cast<int>(elementMap.size())) {
        // Beyond every element read: the entry's lines go with it.
        warn(*this, lineNumber);
        skipLines(in, conditionLines(lineGroup), lineNumber);
        return;
    }
    const int position = elementMap[static_cast<std::size_t>(number - 1)];
    if (position < 1 || position > static_cast<int>(elements.size())) return;

    elinfo e = elements[static_cast<std::size_t>(position - 1)];
    e.temp = enteredTemperature(temp);
    double offsets[6] = {};
    if (!readReals(*this, in, lineNumber, offsets, 6)) return;
    e.dx1 = enteredLength(offsets[0]);
    e.dy1 = enteredLength(offsets[1]);
    e.dz1 = enteredLength(offsets[2]);
    e.dx2 = enteredLength(offsets[3]);
    e.dy2 = enteredLength(offsets[4]);
    e.dz2 = enteredLength(offsets[5]);

    std::string text;
    switch (e.group) {
    case 1:
    case 2: {
        if (!nextLine(in, text, lineNumber)) return;
        double gamma = 0;
        Scan releases(text);
        releases >> gamma >> e.release1 >> e.release2;
        if (!releases) {
            warn(*this, lineNumber);
            return;
        }
        e.gamma = enteredRotation(gamma);
        double springs[6] = {};
        if (!readReals(*this, in, lineNumber, springs, 6)) return;
        readEndSprings(springs, e.node1_stiffness);
        if (!readReals(*this, in, lineNumber, springs, 6)) return;
        readEndSprings(springs, e.node2_stiffness);
        break;
    }
    case 3:
    case 4:
    case 8: {
        double gamma = 0;
        if (!readReals(*this, in, lineNumber, &gamma, 1)) return;
        e.gamma = enteredRotation(gamma);
        break;
    }
    case 5:
    case 6:
    case 7: {
        double v[2] = {};
        if (!readReals(*this, in, lineNumber, v, 2)) return;
        e.gamma = enteredRotation(v[0]);
        e.gap = enteredLength(v[1]);
        break;
    }
    case 9: {
        double v[2] = {};
        if (!readReals(*this, in, lineNumber, v, 2)) return;
        e.initial_tension = enteredForce(v[0]);
        e.unstressed_length = enteredLength(v[1]);
        break;
    }
    default:
        break;
    }
    elements[static_cast<std::size_t>(position - 1)] = e;
}

void Structure::Readsegs(const std::string& line, std::istream& in, int& lineNumber) {
    int master = 0, count = 0;
    Scan scan(line);
    scan >> master >> count;
    if (!scan || master < 1 || count < 1) {
        warn(*this, lineNumber);
        return;
    }
    if (master > kel::maxModelNumber || count > kel::maxModelNumber) {
        warn(*this, lineNumber);
        skipLines(in, 1, lineNumber);
        return;
    }
    std::string nodeLine;
    if (!nextLine(in, nodeLine, lineNumber)) return;
    Scan nodesScan(nodeLine);
    std::vector<int> internal;
    for (int k = 0; k < count; ++k) {
        int node = 0;
        nodesScan >> node;
        if (!nodesScan) break;
        // A negative number marks a node that ends a span; 0 is no node.
        if (node != 0) internal.push_back(node);
    }
    const bool nodesValid = std::all_of(internal.begin(), internal.end(), [this](int node) {
        return nodePosition(*this, std::abs(node)) >= 0;
    });
    if (!nodesScan || !nodesValid) {
        warn(*this, lineNumber);
        return;
    }
    if (internal.empty()) return;
    // The count stored is that of the nodes stored, so the list stays in step.
    const std::size_t start = static_cast<std::size_t>(std::max(0, segments.count()));
    if (segments.size() < start + 2 + internal.size()) segments.resize(start + 2 + internal.size(), 0);
    segments[start] = master;
    segments[start + 1] = static_cast<int>(internal.size());
    std::copy(internal.begin(), internal.end(), segments.begin() + static_cast<std::ptrdiff_t>(start + 2));
    segments.setCount(static_cast<int>(start + 2 + internal.size()));
}

// ---- Materials and properties -----------------------------------------------

void Structure::Readmat(const std::string& line, std::istream& in, int& lineNumber) {
    int number = 0, activity = 0;
    Scan scan(line);
    scan >> number >> activity;
    if (!scan || number < 1) {
        warn(*this, lineNumber);
        return;
    }
    if (!validNumber(number)) {
        warn(*this, lineNumber);
        skipLines(in, 2, lineNumber);
        return;
    }
    std::string name;
    if (!nextLine(in, name, lineNumber)) return;
    double v[8] = {};
    if (!readReals(*this, in, lineNumber, v, 8)) return;

    gp_mat m = materials.copyAt(number);
    m.activity = activity;
    m.name = name;
    for (int k = 0; k < 3; ++k) m.emod[k] = entered(v[k], MODULUS);
    m.poiss[0] = v[3];
    m.poiss[1] = v[4];
    // Per degree Fahrenheit in the file when temperatures are shown so; never
    // below 1e-8 per degree Celsius inside.
    const bool fahrenheit = Units::GetUnit(Units::GetIOSystem(), TEMPERATURE) == TEMPERATURE_F;
    m.thermal = std::max(fahrenheit ? v[5] * 1.8 : v[5], 1e-8);
    m.mden = entered(v[6], DENSITY);
    m.wden = entered(v[7], DENSITY);
    m.number = number;
    materials.grow(number) = m;
    materials.countAtLeast(number);
}

void Structure::Readprop(const std::string& line, std::istream& in, int& lineNumber) {
    int number = 0, activity = 0, group = 0;
    Scan scan(line);
    scan >> number >> activity >> group;
    if (!scan || number < 1) {
        warn(*this, lineNumber);
        return;
    }
    const int valueCount = propertyValues(group);
    if (!validNumber(number) || group < 1 || group > groupCount) {
        warn(*this, lineNumber);
        skipLines(in, valueCount > 0 ? 2 : 1, lineNumber);
        return;
    }
    std::string designation;
    if (!nextLine(in, designation, lineNumber)) return;

    gp_prop p = properties.copyAt(number);
    p.number = number;
    p.activity = activity;
    p.group = group;
    p.designation = designation;
    if (valueCount > 0) {
        double v[12] = {};
        if (!readReals(*this, in, lineNumber, v, valueCount)) return;
        p.value[0] = entered(v[0], PROPERTIES, 2);
        switch (group) {
        case 1:
            for (int k = 1; k <= 4; ++k) p.value[k] = entered(v[k], PROPERTIES, 4);
            p.value[6] = v[5]; // sfy comes before sfx
            p.value[5] = v[6];
            p.value[7] = entered(v[7], PROPERTIES, 6);
            break;
        case 2:
            for (int k = 1; k <= 3; ++k) p.value[k] = entered(v[k], PROPERTIES, 4);
            for (int k = 4; k <= 11; ++k) p.value[k] = v[k];
            break;
        case 8:
            p.value[1] = enteredForce(v[1]);
            p.value[2] = v[2];
            p.value[3] = enteredForce(v[3]);
            p.value[4] = v[4];
            break;
        case 9:
            p.value[1] = entered(v[1], PROPERTIES);
            break;
        default:
            break;
        }
    }
    properties.grow(number) = p;
    properties.countAtLeast(number);
}

// ---- Loads --------------------------------------------------------------------

void Structure::Readev(const std::string& line, std::istream& in, int& lineNumber, int area) {
    int number = 0, activity = 0, group = 0;
    Scan scan(line);
    scan >> number >> activity >> group;
    if (!scan || number < 1 || group < 1 || group > groupCount) {
        warn(*this, lineNumber);
        return;
    }
    kel::RecordList<el_loads>& loads = area ? areaLoads : elementLoads;
    const int position = (area ? areaLoads.count() : joinedLoadCount) + 1;
    curElementLoad = loads.copyAt(position);
    el_loads& l = curElementLoad;
    l.number = number;
    l.activity = activity;
    l.group = group;
    if (!nextLine(in, l.description, lineNumber)) return;
    if (!readCaseList(*this, in, lineNumber, l, l.caselist)) return;
    if (!nextLine(in, l.elemlist, lineNumber)) return;

    double* v = l.load_value;
    if (group == 9) {
        double c[4] = {};
        if (!readReals(*this, in, lineNumber, c, 4)) return;
        l.wpress = entered(c[0], PRESSURE);
        l.walpha = enteredRotation(c[1]);
        l.ice_thick = entered(c[2], PROPERTIES);
        v[0] = entered(c[3], DENSITY);
    } else {
        std::string text;
        if (!nextLine(in, text, lineNumber)) return;
        int type = 0, spec = 0, system = 0;
        Scan kinds(text);
        kinds >> type >> spec >> system;
        if (!kinds) {
            warn(*this, lineNumber);
            return;
        }
        l.ldtype = type;
        l.dist_spec = spec;
        l.ldsys = system;
        const bool fractions = spec != 0;
        auto place = [fractions](double x) { return fractions ? x : enteredLength(x); };
        double c[12] = {};
        switch (type) {
        case 0:
            if (!nextLine(in, text, lineNumber)) return;
            if (fractions) {
                l.dist_list = text;
            } else {
                LengthList positions;
                positions.aconv(text);
                l.dist_list = positions.GetStringInternal();
            }
            // A repetition beyond the bound of a list would be passed over by
            // the analysis: the load is refused here, where its line is known.
            if (!kel::isListWithinBounds(l.dist_list.c_str())) {
                warn(*this, lineNumber);
                return;
            }
            // A concentrated load is a force and a moment, not an intensity.
            if (!readReals(*this, in, lineNumber, c, 6)) return;
            for (int k = 0; k < 3; ++k) v[1 + k] = enteredForce(c[k]);
            for (int k = 3; k < 6; ++k) v[1 + k] = enteredMoment(c[k]);
            break;
        case 1:
            if (!readReals(*this, in, lineNumber, c, 2)) return;
            v[0] = place(c[0]);
            v[1] = place(c[1]);
            if (!readReals(*this, in, lineNumber, c, 6)) return;
            for (int k = 0; k < 3; ++k) v[2 + k] = enteredLoad(c[k]);
            for (int k = 3; k < 6; ++k) v[2 + k] = enteredMomentLoad(c[k]);
            break;
        case 2:
            if (!readReals(*this, in, lineNumber, c, 2)) return;
            v[0] = place(c[0]);
            v[1] = place(c[1]);
            if (!readReals(*this, in, lineNumber, c, 6)) return;
            if (!readReals(*this, in, lineNumber, c + 6, 6)) return;
            // Each component's start value, then its end value.
            for (int k = 0; k < 6; ++k) {
                const bool force = k < 3;
                v[2 + 2 * k] = force ? enteredLoad(c[k]) : enteredMomentLoad(c[k]);
                v[3 + 2 * k] = force ? enteredLoad(c[6 + k]) : enteredMomentLoad(c[6 + k]);
            }
            break;
        case 3:
            if (!readReals(*this, in, lineNumber, c, 3)) return;
            for (int k = 0; k < 3; ++k) v[k] = place(c[k]);
            if (!readReals(*this, in, lineNumber, c, 6)) return;
            for (int k = 0; k < 3; ++k) v[3 + k] = enteredLoad(c[k]);
            for (int k = 3; k < 6; ++k) v[3 + k] = enteredMomentLoad(c[k]);
            break;
        case 4:
            if (!readReals(*this, in, lineNumber, c, 1)) return;
            v[0] = fractions ? c[0] : entered(c[0], DISPLACEMENT);
            break;
        default:
            break;
        }
    }
    loads.grow(position) = l;
    if (area) {
        areaLoads.add();
    } else {
        // Read loads are the user's own: both counts move together.
        ++joinedLoadCount;
        elementLoads.add();
    }
}

void Structure::Readnv(const std::string& line, std::istream& in, int& lineNumber) {
    int number = 0, activity = 0;
    Scan scan(line);
    scan >> number >> activity;
    if (!scan || number < 1) {
        warn(*this, lineNumber);
        return;
    }
    const int position = nodalLoads.count() + 1;
    curNodalLoad = nodalLoads.copyAt(position);
    nd_loads& l = curNodalLoad;
    l.number = number;
    l.activity = activity;
    if (!nextLine(in, l.description, lineNumber)) return;
    if (!readCaseList(*this, in, lineNumber, l, l.caselist)) return;
    if (!nextLine(in, l.node_list, lineNumber)) return;
    double v[9] = {};
    if (!readReals(*this, in, lineNumber, v, 9)) return;
    l.px = enteredForce(v[0]);
    l.py = enteredForce(v[1]);
    l.pz = enteredForce(v[2]);
    l.mx = enteredMoment(v[3]);
    l.my = enteredMoment(v[4]);
    l.mz = enteredMoment(v[5]);
    l.alpha = enteredRotation(v[6]);
    l.beta = enteredRotation(v[7]);
    l.gamma = enteredRotation(v[8]);
    nodalLoads.add() = l;
}

namespace {

// Number, activity, description, case list and member or node list: the
// common head of settlements, self weight and thermal loads.
template <typename Record>
bool readListHead(Structure& s, const std::string& line, std::istream& in, int& lineNumber, Record& r,
                  std::string& list) {
    Scan scan(line);
    scan >> r.number >> r.activity;
    if (!scan || r.number < 1) {
        warn(s, lineNumber);
        return false;
    }
    return nextLine(in, r.description, lineNumber) && nextLine(in, r.cases, lineNumber) &&
           nextLine(in, list, lineNumber);
}

} // namespace

void Structure::Readset(const std::string& line, std::istream& in, int& lineNumber) {
    const int position = settlements.count() + 1;
    curSettlement = settlements.copyAt(position);
    nd_settl& r = curSettlement;
    if (!readListHead(*this, line, in, lineNumber, r, r.list)) return;
    double v[6] = {};
    if (!readReals(*this, in, lineNumber, v, 6)) return;
    r.dx = entered(v[0], DISPLACEMENT);
    r.dy = entered(v[1], DISPLACEMENT);
    r.dz = entered(v[2], DISPLACEMENT);
    r.ox = enteredRotation(v[3]);
    r.oy = enteredRotation(v[4]);
    r.oz = enteredRotation(v[5]);
    settlements.add() = r;
}

void Structure::Readsw(const std::string& line, std::istream& in, int& lineNumber) {
    const int position = selfWeights.count() + 1;
    curSelfWeight = selfWeights.copyAt(position);
    el_slfw& r = curSelfWeight;
    if (!readListHead(*this, line, in, lineNumber, r, r.elem_list)) return;
    double v[3] = {};
    if (!readReals(*this, in, lineNumber, v, 3)) return;
    r.x_mult = v[0];
    r.y_mult = v[1];
    r.z_mult = v[2];
    selfWeights.add() = r;
}

void Structure::Readth(const std::string& line, std::istream& in, int& lineNumber) {
    const int position = thermalLoads.count() + 1;
    curThermalLoad = thermalLoads.copyAt(position);
    el_therm& r = curThermalLoad;
    if (!readListHead(*this, line, in, lineNumber, r, r.elem_list)) return;
    if (!readReals(*this, in, lineNumber, &r.multiplier, 1)) return;
    thermalLoads.add() = r;
}

// ---- Combinations, envelopes, cases and options -------------------------------

void Structure::Readcmb(const std::string& line, std::istream& in, int& lineNumber) {
    const int position = combinations.count() + 1;
    curCombination = combinations.copyAt(position);
    st_combs& c = curCombination;
    Scan scan(line);
    scan >> c.number >> c.activity;
    if (!scan || c.number < 1) {
        warn(*this, lineNumber);
        return;
    }
    if (!nextLine(in, c.description, lineNumber) || !nextLine(in, c.factors, lineNumber)) return;
    combinations.add() = c;
}

void Structure::Readenv(const std::string& line, std::istream& in, int& lineNumber) {
    const int position = envelopes.count() + 1;
    curEnvelope = envelopes.copyAt(position);
    st_envls& e = curEnvelope;
    Scan scan(line);
    scan >> e.number >> e.activity;
    if (!scan || e.number < 1) {
        warn(*this, lineNumber);
        return;
    }
    if (!nextLine(in, e.description, lineNumber) || !nextLine(in, e.comb_list, lineNumber)) return;
    envelopes.add() = e;
}

void Structure::Readcase(const std::string& line, std::istream& in, int& lineNumber) {
    const int position = cases.count() + 1;
    curCase = cases.copyAt(position);
    st_cases& c = curCase;
    Scan scan(line);
    scan >> c.number >> c.activity >> c.kind;
    // A kind outside the table belongs to no combination: the case would be
    // left out of every one without a word.
    if (!scan || c.number < 1) {
        warn(*this, lineNumber);
        return;
    }
    if (c.kind < 0 || c.kind >= LOAD_CASE_COUNT) {
        warn(*this, lineNumber);
        skipLines(in, 1, lineNumber);
        return;
    }
    if (!nextLine(in, c.description, lineNumber)) return;
    cases.add() = c;
}

void Structure::Readopt(const std::string& line, std::istream& in, int& lineNumber) {
    // The options are one record, read in place: what was read before a bad
    // line stays set, and the section's next line starts a new reading.
    options& o = outputOptions;
    o.device = line;
    for (std::string* text : {&o.echo, &o.case_list, &o.combination_list, &o.envelope_list, &o.prn_report,
                              &o.reband, &o.restart, &o.save_stiff})
        if (!nextLine(in, *text, lineNumber)) return;

    std::string text;
    if (!nextLine(in, text, lineNumber)) return;
    int anatype = 0;
    Scan anatypeScan(text);
    anatypeScan >> anatype;
    if (!anatypeScan) {
        warn(*this, lineNumber);
        return;
    }
    o.anatype = anatype >= 2 && anatype <= 4 ? anatype : 1;

    if (o.anatype == 2) {
        if (!nextLine(in, o.pdelta_only, lineNumber) || !nextLine(in, o.axial_effect, lineNumber)) return;
        if (!nextLine(in, text, lineNumber)) return;
        options read = o; // a short line leaves the settings as they were
        Scan values(text);
        values >> read.tol >> read.min_stif >> read.power >> read.cycle >> read.start >> read.stop;
        if (!values) {
            warn(*this, lineNumber);
            return;
        }
        o = read;
    } else if (o.anatype == 3 || o.anatype == 4) {
        if (!nextLine(in, text, lineNumber)) return;
        Scan dtypeScan(text);
        dtypeScan >> o.dtype;
        if (!dtypeScan) {
            warn(*this, lineNumber);
            return;
        }
        if (o.dtype >= 1 && o.dtype <= 4) {
            if (!nextLine(in, text, lineNumber)) return;
            options read = o; // a short line leaves the settings as they were
            Scan values(text);
            int modeComb = 0, dirComb = 0;
            switch (o.dtype) {
            case 1:
                values >> read.no_modes >> read.cut_off;
                break;
            case 2:
                values >> read.no_modes >> read.cut_off >> read.step_size >> read.no_steps >> read.interval >>
                    read.damp_ratio >> read.gmo_no;
                break;
            case 3:
                values >> read.no_modes >> read.cut_off >> read.damp_ratio >> read.rs_gmo_no >> modeComb >>
                    dirComb;
                break;
            default:
                values >> read.step_size >> read.no_steps >> read.interval >> read.alpha_damp >>
                    read.beta_damp >> read.gmo_no;
                break;
            }
            // The two codes are held in one int: a pair beyond it is no pair
            // of combination codes.
            const long long combCode = modeComb + 8LL * dirComb - 8;
            if (!values || combCode < INT_MIN || combCode > INT_MAX) {
                warn(*this, lineNumber);
                return;
            }
            o = read;
            if (o.dtype == 3) o.comb_code = static_cast<int>(combCode);
            if (o.dtype != 4 && !nextLine(in, o.prn_modes, lineNumber)) return;
        }
    }
    if (!nextLine(in, o.displ_list, lineNumber) || !nextLine(in, o.reacts_list, lineNumber)) return;
    nextLine(in, o.forces_list, lineNumber);
}

void Structure::Readrpt(const std::string& line, std::istream& in, int& lineNumber) {
    int number = 0, activity = 0, group = 0, type = 0;
    Scan scan(line);
    scan >> number >> activity >> group >> type;
    if (!scan || number < 1) {
        warn(*this, lineNumber);
        return;
    }
    const int position = reportOptions.count() + 1;
    curReportOption = reportOptions.copyAt(position);
    roptions& r = curReportOption;
    r.number = number;
    r.activity = 1;
    r.group = group;
    r.type = type;
    if (!nextLine(in, r.elemlist, lineNumber)) return;
    if (type == 4 || type == 5) {
        double v[8] = {};
        if (!readReals(*this, in, lineNumber, v, 8)) return;
        for (int k = 0; k < 4; ++k) r.value[k] = enteredForce(v[k]);
        for (int k = 4; k < 8; ++k) r.value[k] = enteredMoment(v[k]);
    } else if (type == 6) {
        double v[2] = {};
        if (!readReals(*this, in, lineNumber, v, 2)) return;
        r.value[0] = enteredForce(v[0]);
        r.value[1] = enteredForce(v[1]);
    }
    reportOptions.add() = r;
}
