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
#include "model/model_block_columns.h"
#include "model/structure.h"
#include "project/project.h"
#include "project/structure_files.h"
#include "project/text_lines.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace {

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
    // Fields not read yet.
    std::size_t remaining() const { return next < fields.size() ? fields.size() - next : 0; }

private:
    std::vector<std::string_view> fields;
    std::size_t next = 0;
    bool ok = true;
};

// Invalid lines named in the summary; the rest are counted.
constexpr std::size_t listedWarnings = 10;

void warn(Structure& s, int lineNumber) {
    ++s.modelBlockWarnings;
    if (s.modelBlockWarningLines.size() < listedWarnings) s.modelBlockWarningLines.push_back(lineNumber);
}

// One message for every invalid line of a block: a damaged file does not stop
// the user with a box per line, and the lines named let the file be mended.
std::string warningSummary(int count, const std::vector<int>& lines) {
    if (count == 1 && lines.size() == 1) return "Invalid entry on line " + std::to_string(lines[0]);
    std::string text = std::to_string(count) + " invalid entries, on lines ";
    for (std::size_t k = 0; k < lines.size(); ++k) text += (k == 0 ? "" : ", ") + std::to_string(lines[k]);
    if (count > static_cast<int>(lines.size()))
        text += " and " + std::to_string(count - static_cast<int>(lines.size())) + " more";
    return text;
}

// Refuses the model at an entry beyond the limit's count of its kind: the
// model is larger than the program takes, known at this line, and nothing
// more of it is read or kept. True when it did.
bool tooMany(Structure& s, int count, const char* kind, int lineNumber) {
    if (count < kel::maxModelNumber) return false;
    const Project* owner = s.PProject();
    const std::string file = owner != nullptr ? owner->FileBeingRead() : std::string();
    s.modelRefusal = "Line " + std::to_string(lineNumber) + (file.empty() ? "" : " in " + file) +
                     ": the model holds more than " +
                     std::to_string(kel::maxModelNumber) + " " + kind + ", the most a model takes; it is not read";
    return true;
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
    for (int i = 0; i < count && kel::readTextLine(in, line, lineNumber); ++i) {
    }
}

using kel::block::Column;

// Measured columns are at most this many on one line (a tapered beam's
// property values).
constexpr std::size_t maxColumns = 16;

// Stores values read in order into the measured columns of a record, each
// from the display unit of its quantity.
template <typename Record>
void store(Record& r, std::span<const Column<std::type_identity_t<Record>>> columns, const double* v,
           bool fractions = false) {
    for (std::size_t k = 0; k < columns.size(); ++k)
        columns[k].set(r, kel::block::enteredValue(v[k], columns[k].quantity, fractions));
}

// Lines of a [Conditions] entry after its first, by element group.
int conditionLines(int group) {
    if (group == 1 || group == 2) return 4;
    if (group >= 3 && group <= 9) return 2;
    return 1;
}

bool isTimeFunction(const std::string& caselist) {
    return !caselist.empty() && caselist[0] == '0';
}

// Reads a line of n reals; false (warned) when it is short, false (silent)
// at the end of the stream.
bool readReals(Structure& s, std::istream& in, int& lineNumber, double* v, int n) {
    std::string line;
    if (!kel::readTextLine(in, line, lineNumber)) return false;
    Scan scan(line);
    for (int k = 0; k < n; ++k) scan >> v[k];
    if (!scan) {
        warn(s, lineNumber);
        return false;
    }
    return true;
}

// Reads a line holding the measured columns of a record; false as readReals.
// The record is changed only when the whole line was read.
template <typename Record>
bool readColumns(Structure& s, std::istream& in, int& lineNumber, Record& r,
                 std::span<const Column<std::type_identity_t<Record>>> columns, bool fractions = false) {
    double v[maxColumns] = {};
    if (!readReals(s, in, lineNumber, v, static_cast<int>(columns.size()))) return false;
    store(r, columns, v, fractions);
    return true;
}

// The description, the case list (with, for a time-function load, its
// time-function line) and the member or node list of an element or nodal
// load. False when the entry cannot go on.
template <typename Load>
bool readLoadLists(Structure& s, std::istream& in, int& lineNumber, Load& load, std::string& list) {
    if (!kel::readTextLine(in, load.description, lineNumber) ||
        !kel::readTextLine(in, load.caselist, lineNumber))
        return false;
    if (isTimeFunction(load.caselist)) {
        load.caselist = "0";
        std::string line;
        if (!kel::readTextLine(in, line, lineNumber)) return false;
        Scan scan(line);
        scan >> load.timefun_no >> load.delay;
        if (!scan) {
            warn(s, lineNumber);
            return false;
        }
    }
    return kel::readTextLine(in, list, lineNumber);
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

// An entry's first line that gives its number and activity alone; false
// (and the line counted as invalid) when the number is missing or below 1.
bool readEntryHead(Structure& s, const std::string& line, int lineNumber, int& number, int& activity) {
    Scan scan(line);
    scan >> number >> activity;
    if (!scan || number < 1) {
        warn(s, lineNumber);
        return false;
    }
    return true;
}

// An entry read into the position after a list's counted records, starting
// from what that position holds (a reader fills only the fields the entry
// gives); the record is stored and counted only when `read` accepts it.
template <typename Record, typename Read> void appendEntry(kel::RecordList<Record>& list, Read read) {
    const int position = list.count() + 1;
    Record r = list.copyAt(position);
    if (!read(r)) return;
    list.grow(position) = r;
    list.add();
}

// The entry lines of the section that starts at the stream's place (up to
// the next header), the stream left where it was; 0 when the stream cannot
// go back (a pipe). The node and element arrays of a large frame run to
// megabytes, and grown an entry at a time they are moved and their fresh
// pages touched several times over before the section ends.
std::size_t sectionEntryLines(std::istream& in) {
    const std::istream::pos_type start = in.tellg();
    if (start == std::istream::pos_type(-1)) return 0;
    std::size_t lines = 0;
    std::string line;
    while (std::getline(in, line) && !(!line.empty() && line[0] == '[')) {
        if (!line.empty() && line[0] != '#' && line[0] != '\r') ++lines;
    }
    in.clear();
    in.seekg(start);
    return in ? lines : 0;
}

// Room for the entries a section holds, when they are no more than a model
// takes: a model beyond the limit is refused, and room for it is not kept.
template <typename Record> void reserveFor(kel::RecordList<Record>& list, std::size_t stored, std::size_t entries) {
    if (entries > 0 && entries <= static_cast<std::size_t>(kel::maxModelNumber)) list.reserve(stored + entries);
}

} // namespace

// ---- The block ----------------------------------------------------------------

void Structure::ReadTELKAN(std::istream& in, int& lineNumber) {
    modelBlockWarnings = 0;
    modelBlockWarningLines.clear();
    modelRefusal.clear();
    Section section = Section::None;
    std::string line;
    while (modelRefusal.empty() && kel::readTextLine(in, line, lineNumber)) {
        if (!line.empty() && line[0] == '#') continue;
        if (!line.empty() && line[0] == '[') {
            if (kel::iequals(line.c_str(), "[EndTELKAN]")) break;
            bool header = false;
            for (const SectionName& s : sectionNames) {
                if (kel::iequals(line.c_str(), s.name)) {
                    section = s.section;
                    header = true;
                    break;
                }
            }
            if (header) {
                // An element entry is a line of numbers and a line of nodes.
                if (section == Section::Nodes)
                    reserveFor(nodes, nodes.size(), sectionEntryLines(in));
                else if (section == Section::Elements)
                    reserveFor(elements, static_cast<std::size_t>(elementMapCount), sectionEntryLines(in) / 2);
                continue;
            }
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
    if (!modelRefusal.empty()) {
        // The rest of the block is passed over unread, and what was read of
        // it goes: a refused model keeps no memory the size of its entries.
        kel::skipModelBlock(in, lineNumber);
        nodes.release();
        elements.release();
        nodeMap = {};
        elementMap = {};
        maxNodeNumber = 0;
        elementCount = elementMapCount = 0;
        if (Project* owner = PProject())
            owner->ShowError(modelRefusal, "Read INI");
        return;
    }
    if (Project* owner = PProject(); owner && modelBlockWarnings > 0)
        owner->ShowError(warningSummary(modelBlockWarnings, modelBlockWarningLines) +
                             (owner->FileBeingRead().empty() ? "" : " in " + owner->FileBeingRead()),
                         "Read INI");
}

// ---- Nodes, supports and connections ----------------------------------------

void Structure::Readnds(const std::string& line, int lineNumber) {
    int number = 0, activity = 0;
    double x = 0, y = 0, z = 0;
    Scan scan(line);
    scan >> number >> activity >> x >> y >> z;
    // A number given twice would leave two records behind one map entry, and
    // the counts would no longer match what the analysis finds through it.
    if (tooMany(*this, nodes.count(), "nodes", lineNumber)) return;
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
    const double place[3] = {x, y, z};
    store(n, kel::block::nodeColumns, place);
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
    store(n, kel::block::supportColumns, v);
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
    if (tooMany(*this, elementCount, "elements", lineNumber)) return;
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
    if (!kel::readTextLine(in, nodeLine, lineNumber)) return;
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
    store(e, kel::block::conditionHeadColumns, &temp);
    if (!readColumns(*this, in, lineNumber, e, kel::block::offsetColumns)) return;

    std::string text;
    switch (e.group) {
    case 1:
    case 2: {
        if (!kel::readTextLine(in, text, lineNumber)) return;
        double gamma = 0;
        Scan releases(text);
        releases >> gamma >> e.release1 >> e.release2;
        if (!releases) {
            warn(*this, lineNumber);
            return;
        }
        store(e, kel::block::rollColumns, &gamma);
        if (!readColumns(*this, in, lineNumber, e, kel::block::node1SpringColumns) ||
            !readColumns(*this, in, lineNumber, e, kel::block::node2SpringColumns))
            return;
        break;
    }
    case 3:
    case 4:
    case 8:
        if (!readColumns(*this, in, lineNumber, e, kel::block::rollColumns)) return;
        break;
    case 5:
    case 6:
    case 7:
        if (!readColumns(*this, in, lineNumber, e, kel::block::gapColumns)) return;
        break;
    case 9:
        if (!readColumns(*this, in, lineNumber, e, kel::block::cableColumns)) return;
        break;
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
    if (!kel::readTextLine(in, nodeLine, lineNumber)) return;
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
    if (!readEntryHead(*this, line, lineNumber, number, activity)) return;
    if (!validNumber(number)) {
        warn(*this, lineNumber);
        skipLines(in, 2, lineNumber);
        return;
    }
    std::string name;
    if (!kel::readTextLine(in, name, lineNumber)) return;
    double v[8] = {};
    if (!readReals(*this, in, lineNumber, v, 8)) return;

    gp_mat m = materials.copyAt(number);
    m.activity = activity;
    m.name = name;
    store(m, kel::block::materialColumns, v);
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
    const int valueCount = static_cast<int>(kel::block::propertyColumns(group).size());
    if (!validNumber(number) || group < 1 || group > groupCount) {
        warn(*this, lineNumber);
        skipLines(in, valueCount > 0 ? 2 : 1, lineNumber);
        return;
    }
    std::string designation;
    if (!kel::readTextLine(in, designation, lineNumber)) return;

    gp_prop p = properties.copyAt(number);
    p.number = number;
    p.activity = activity;
    p.group = group;
    p.designation = designation;
    if (valueCount > 0 && !readColumns(*this, in, lineNumber, p, kel::block::propertyColumns(group))) return;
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
    el_loads l = loads.copyAt(position);
    l.number = number;
    l.activity = activity;
    l.group = group;
    if (!readLoadLists(*this, in, lineNumber, l, l.elemlist)) return;

    if (group == 9) {
        if (!readColumns(*this, in, lineNumber, l, kel::block::cableLoadColumns)) return;
    } else {
        std::string text;
        if (!kel::readTextLine(in, text, lineNumber)) return;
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
        // The eccentricities, when the load has them: all three or none.
        l.ex = l.ey = l.ez = 0.0;
        if (kinds.remaining() != 0) {
            double e[3] = {};
            kinds >> e[0] >> e[1] >> e[2];
            if (!kinds || kinds.remaining() != 0) {
                warn(*this, lineNumber);
                return;
            }
            store(l, kel::block::eccentricityColumns, e);
        }
        const bool fractions = spec != 0;
        if (type == 0) {
            if (!kel::readTextLine(in, text, lineNumber)) return;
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
        }
        for (std::span<const Column<el_loads>> columns : kel::block::elementLoadLines(type))
            if (!readColumns(*this, in, lineNumber, l, columns, fractions)) return;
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
    if (!readEntryHead(*this, line, lineNumber, number, activity)) return;
    appendEntry(nodalLoads, [&](nd_loads& l) {
        l.number = number;
        l.activity = activity;
        return readLoadLists(*this, in, lineNumber, l, l.node_list) &&
               readColumns(*this, in, lineNumber, l, kel::block::nodalLoadColumns);
    });
}

namespace {

// Settlements, self weight and thermal loads: number and activity,
// description, case list, member or node list and the values line. False
// when the entry is not to be stored.
template <typename Record>
bool readListedLoad(Structure& s, const std::string& line, std::istream& in, int& lineNumber, Record& r,
                    std::string std::type_identity_t<Record>::*list,
                    std::span<const Column<std::type_identity_t<Record>>> columns) {
    Scan scan(line);
    scan >> r.number >> r.activity;
    if (!scan || r.number < 1) {
        warn(s, lineNumber);
        return false;
    }
    return kel::readTextLine(in, r.description, lineNumber) && kel::readTextLine(in, r.cases, lineNumber) &&
           kel::readTextLine(in, r.*list, lineNumber) && readColumns(s, in, lineNumber, r, columns);
}

} // namespace

void Structure::Readset(const std::string& line, std::istream& in, int& lineNumber) {
    appendEntry(settlements, [&](nd_settl& r) {
        return readListedLoad(*this, line, in, lineNumber, r, &nd_settl::list, kel::block::settlementColumns);
    });
}

void Structure::Readsw(const std::string& line, std::istream& in, int& lineNumber) {
    appendEntry(selfWeights, [&](el_slfw& r) {
        return readListedLoad(*this, line, in, lineNumber, r, &el_slfw::elem_list,
                              kel::block::selfWeightColumns);
    });
}

void Structure::Readth(const std::string& line, std::istream& in, int& lineNumber) {
    appendEntry(thermalLoads, [&](el_therm& r) {
        return readListedLoad(*this, line, in, lineNumber, r, &el_therm::elem_list,
                              kel::block::thermalColumns);
    });
}

// ---- Combinations, envelopes, cases and options -------------------------------

namespace {

// Combinations, envelopes and cases: "number activity" (a case adds its
// kind), the description and, but for a case, the list of factors or of
// combinations. False when the entry is not to be stored.
template <typename Record>
bool readTitledEntry(Structure& s, const std::string& line, std::istream& in, int& lineNumber, Record& r,
                     int std::type_identity_t<Record>::*kind,
                     std::string std::type_identity_t<Record>::*list) {
    Scan scan(line);
    scan >> r.number >> r.activity;
    if (kind) scan >> r.*kind;
    if (!scan || r.number < 1) {
        warn(s, lineNumber);
        return false;
    }
    // A kind outside the table belongs to no combination: the case would be
    // left out of every one without a word.
    if (kind && (r.*kind < 0 || r.*kind >= LOAD_CASE_COUNT)) {
        warn(s, lineNumber);
        skipLines(in, 1, lineNumber);
        return false;
    }
    return kel::readTextLine(in, r.description, lineNumber) &&
           (!list || kel::readTextLine(in, r.*list, lineNumber));
}

} // namespace

void Structure::Readcmb(const std::string& line, std::istream& in, int& lineNumber) {
    appendEntry(combinations, [&](st_combs& c) {
        return readTitledEntry(*this, line, in, lineNumber, c, nullptr, &st_combs::factors);
    });
}

void Structure::Readenv(const std::string& line, std::istream& in, int& lineNumber) {
    appendEntry(envelopes, [&](st_envls& e) {
        return readTitledEntry(*this, line, in, lineNumber, e, nullptr, &st_envls::comb_list);
    });
}

void Structure::Readcase(const std::string& line, std::istream& in, int& lineNumber) {
    appendEntry(cases, [&](st_cases& c) {
        return readTitledEntry(*this, line, in, lineNumber, c, &st_cases::kind, nullptr);
    });
}

void Structure::Readopt(const std::string& line, std::istream& in, int& lineNumber) {
    // The options are one record, read in place: what was read before a bad
    // line stays set, and the section's next line starts a new reading.
    options& o = outputOptions;
    o.device = line;
    for (std::string* text : {&o.echo, &o.case_list, &o.combination_list, &o.envelope_list, &o.prn_report,
                              &o.reband, &o.restart, &o.save_stiff})
        if (!kel::readTextLine(in, *text, lineNumber)) return;

    std::string text;
    if (!kel::readTextLine(in, text, lineNumber)) return;
    int anatype = 0;
    Scan anatypeScan(text);
    anatypeScan >> anatype;
    if (!anatypeScan) {
        warn(*this, lineNumber);
        return;
    }
    o.anatype = anatype >= 2 && anatype <= 4 ? anatype : 1;

    if (o.anatype == 2) {
        if (!kel::readTextLine(in, o.pdelta_only, lineNumber) ||
            !kel::readTextLine(in, o.axial_effect, lineNumber))
            return;
        if (!kel::readTextLine(in, text, lineNumber)) return;
        options read = o; // a short line leaves the settings as they were
        Scan values(text);
        values >> read.tol >> read.min_stif >> read.power >> read.cycle >> read.start >> read.stop;
        if (!values) {
            warn(*this, lineNumber);
            return;
        }
        o = read;
    } else if (o.anatype == 3 || o.anatype == 4) {
        if (!kel::readTextLine(in, text, lineNumber)) return;
        Scan dtypeScan(text);
        dtypeScan >> o.dtype;
        if (!dtypeScan) {
            warn(*this, lineNumber);
            return;
        }
        if (o.dtype >= 1 && o.dtype <= 4) {
            if (!kel::readTextLine(in, text, lineNumber)) return;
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
            if (o.dtype != 4 && !kel::readTextLine(in, o.prn_modes, lineNumber)) return;
        }
    }
    if (!kel::readTextLine(in, o.displ_list, lineNumber) || !kel::readTextLine(in, o.reacts_list, lineNumber))
        return;
    kel::readTextLine(in, o.forces_list, lineNumber);
}

void Structure::Readrpt(const std::string& line, std::istream& in, int& lineNumber) {
    int number = 0, activity = 0, group = 0, type = 0;
    Scan scan(line);
    scan >> number >> activity >> group >> type;
    if (!scan || number < 1) {
        warn(*this, lineNumber);
        return;
    }
    appendEntry(reportOptions, [&](roptions& r) {
        r.number = number;
        r.activity = 1;
        r.group = group;
        r.type = type;
        if (!kel::readTextLine(in, r.elemlist, lineNumber)) return false;
        const auto columns = kel::block::reportOptionColumns(type);
        return columns.empty() || readColumns(*this, in, lineNumber, r, columns);
    });
}
