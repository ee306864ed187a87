// The analysis model of a continuous column: one element from the base to the
// top, cut into segments at the braced points between the members, a
// placeholder section until the design replaces it, and the base fixity as a
// partial release of the element's bending at the base.

#include "column/cont_column.h"

#include "core/list_parser.h"
#include "model/load_case_table.h"
#include "project/project.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Placeholder member values until the designed section replaces them.
constexpr double placeholderE = 1000000.0;
constexpr double placeholderDensity = 0.02025462962962963; // 35 lb/ft^3 in lb/in^3
constexpr double halfPi = 1.5707963267948966;

// Freedoms of a node's code and of an element's release digits.
enum Freedom { DX = 0, DY, DZ, OX, OY, OZ };

// Both bending rotations at the element's base released, to be held by
// springs of a fixity factor (the joint carries that share of a fixed end's
// moment): digits dx dy dz ox oy oz.
constexpr int bendingReleased = 110;

} // namespace

namespace {

bool baseHeldBy(int baseFixity, unsigned percent) {
    return baseFixity == BASE_50_PERCENT || baseFixity == BASE_FIXED || (baseFixity == BASE_USER && percent != 0);
}

} // namespace

// A cantilevered top sways free; with a pinned base and one member the
// column would be a mechanism, so the top stays held.
bool contColumn::topStandsFree(int members, bool baseHeld) const {
    return topIsCantilever && (members > 1 || baseHeld);
}

int contColumn::FreeSpanEnd(int /*member*/, int span, int spans) {
    const bool baseHeld = baseHeldBy(baseFixity, GetPerCentFix());
    return span == spans - 1 && topStandsFree(spans, baseHeld) ? 2 : 0;
}

int contColumn::setup() {
    startSetup();
    GetMembers();
    if (!membersGenerated()) return -1;
    // One span a story; refused before the loads and the analysis, which
    // would take long to build a table the analysis cannot hold.
    if (const int stories = nodes.count() - 1; stories > kel::maxTableSpans) {
        project->DeleteStatus();
        project->ShowMessageBox("The Column Has " + std::to_string(stories) + " Stories: At Most " +
                                    std::to_string(kel::maxTableSpans) + " Can Be Analysed",
                                "Remove Stories in 'Geometry'");
        return refuseSetup();
    }
    if (badMemberLengths) {
        // A member of no length puts two nodes on one point (and a negative
        // one folds the column back over itself): the analysis could only
        // fail on it, so the user is told what to correct.
        project->DeleteStatus();
        project->ShowMessageBox("Member Lengths Must Be Greater Than Zero!",
                                "Correct the Member Lengths in 'Geometry'");
        return refuseSetup();
    }
    if (topIsCantilever && nodes.count() == 2 && !baseHeldBy(baseFixity, GetPerCentFix())) {
        // One member on a pinned base cannot stand with a free top: held at
        // the top it would be analysed as a pinned post while the report says
        // it sways, so the user is told to choose one or the other.
        project->DeleteStatus();
        project->ShowMessageBox("A cantilevered top needs a fixed base",
                                "Fix the base or clear the cantilevered top in 'Geometry'");
        return refuseSetup();
    }

    setupStep("Updating Properties...");
    UpdateProperties();

    setupStep("Generating Load Cases...");
    GetLoads();
    project->DeleteStatus();

    // Each refused position has been shown with what to correct; a model
    // without those loads must not be solved as if it were the user's.
    return refusedPositions == 0 ? 1 : refuseSetup();
}

void contColumn::GetMembers() {
    clearModelMembers();
    reportOptions.setCount(0);
    nodeOrder.clear();
    nodeX = nodeY = 0.0;
    drawingLengthValue = 0.0;
    badMemberLengths = false;

    const double alpha = elevationValue();
    const double c = std::cos(alpha), s = std::sin(alpha);
    const bool vertical = isVertical();

    auto addNode = [this](double x, double y) -> ninfo& {
        ninfo& n = addModelNode(x, y);
        n.addConnection(1);
        return n;
    };

    {
        ninfo& base = addNode(0.0, 0.0);
        base.code[DX] = base.code[DY] = base.code[DZ] = 1;
    }

    elementCount = 1;
    elinfo& el = elements.grow(1);
    el = elinfo();
    el.activity = 1;
    el.number = 1;
    el.group = 1;
    el.node1 = 1;
    el.mat = 1;
    el.prop = 1;
    el.gamma = rollValue();
    if (elementMap.empty()) elementMap.resize(1);
    elementMap[0] = 1;

    gp_mat& m = materials.add();
    m = gp_mat();
    m.activity = 1;
    m.number = 1;
    m.emod[0] = m.emod[1] = m.emod[2] = placeholderE;
    m.poiss[0] = m.poiss[1] = 0.3;
    m.thermal = 5e-6;
    m.wden = placeholderDensity;
    gp_prop& p = properties.add();
    p = gp_prop();
    p.activity = 1;
    p.number = 1;
    p.group = 1;
    p.value[0] = 10.0;
    p.value[1] = 500.0;
    p.value[2] = 100.0;
    p.value[3] = 20.0;

    // Every node above the base is a braced point: both translations across
    // the column and the twist about its axis are held, the axial movement
    // and the bending rotations are free. On an inclined column the
    // support's axes turn with the column.
    const std::string& lengths = memberLengthsText();
    for (const kel::ListItem& item : kel::listItems(lengths.empty() ? nullptr : lengths.c_str())) {
        const double first = item.first, count = item.count;
        drawingLengthValue += first;
        if (first < 0.0001 && count > 0) badMemberLengths = true;
        for (int i = 0; i < static_cast<int>(count); ++i) {
            nodeX += c * first;
            nodeY += s * first;
            ninfo& n = addNode(nodeX, nodeY);
            if (vertical) {
                n.code[DX] = n.code[DZ] = n.code[OY] = 1;
            } else {
                n.code[DY] = n.code[DZ] = n.code[OX] = 1;
                n.gamma = alpha;
            }
        }
    }
    if (nodes.count() < 2) {
        // No member: nothing to analyse.
        elementCount = 0;
        return;
    }

    const int top = nodes.count();
    el.node2 = top;

    const unsigned percent = GetPerCentFix();
    const bool userFixed = baseFixity == BASE_USER && percent != 0;
    const bool baseHeld = baseHeldBy(baseFixity, GetPerCentFix());
    // A held base holds the column's bending both ways: its springs act on
    // both bending axes, and a cantilevered top needs the base to stand on
    // out of the plane as well as in it.
    if (baseHeld) nodes[0].code[OX] = nodes[0].code[OY] = nodes[0].code[OZ] = 1;
    // A user fixity of 0 is a pinned base. Released with springs of 0 the
    // base node's rotation in the plane would be held by nothing at all and
    // the analysis would stop on a singular joint.
    if (baseFixity == BASE_50_PERCENT || userFixed) {
        el.release1 = bendingReleased;
        // A per cent above 100 would make the base stiffer than fixed: it is
        // taken as fixed.
        const double factor = baseFixity == BASE_50_PERCENT ? 0.5 : std::min(percent, 100u) / 100.0;
        el.node1_stiffness[OX] = el.node1_stiffness[OY] = factor;
    }

    // A cantilevered top sways free; with a pinned base and one member the
    // column would be a mechanism, so the top stays held.
    if (topStandsFree(top - 1, baseHeld)) {
        ninfo& t = nodes[static_cast<std::size_t>(top - 1)];
        t.code[DX] = t.code[DY] = t.code[DZ] = 0;
        t.gamma = 0.0;
    }

    auto addReportOption = [this](int number, int type) {
        roptions& r = reportOptions.add();
        r = roptions();
        r.activity = 1;
        r.number = number;
        r.group = 1;
        r.type = type;
        r.elemlist = "All";
    };
    addReportOption(1, 1);
    addReportOption(2, 8);

    finishMembers();

    nodeOrder.clear();
    for (int i = 1; i <= nodes.count(); ++i) nodeOrder.push_back(i);

    // The braced points cut the element into its spans; each ends a span, so
    // every entry is negative.
    segments.clear();
    if (top > 2) {
        segments.push_back(1);
        segments.push_back(top - 2);
        for (int i = 2; i < top; ++i) {
            const ninfo& n = nodes[static_cast<std::size_t>(i - 1)];
            const bool braced = n.code[DX] != 0 || n.code[DY] != 0 || n.code[DZ] != 0;
            segments.push_back(braced ? -i : i);
        }
    }
    segments.setCount(static_cast<int>(segments.size()));
}

bool contColumn::isVertical() const {
    const double alpha = elevationValue();
    return std::fabs(alpha) >= 0.0001 && std::fabs(alpha - halfPi) < 0.0001;
}

double contColumn::columnLength() const {
    if (elementCount < 1 || elements.size() < 1) return 0.0;
    const elinfo& el = elements[0];
    auto at = [this](int number) -> const ninfo* {
        if (number < 1 || number > static_cast<int>(nodeMap.size())) return nullptr;
        const int position = nodeMap[static_cast<std::size_t>(number - 1)];
        if (position < 1 || position > nodes.count()) return nullptr;
        return &nodes[static_cast<std::size_t>(position - 1)];
    };
    const ninfo* a = at(el.node1);
    const ninfo* b = at(el.node2);
    if (!a || !b) return 0.0;
    return std::hypot(b->x - a->x, b->y - a->y);
}

void contColumn::GetSupportWidths(int /*element*/, int spans, double** start, double** end) {
    for (int k = 0; k < spans; ++k)
        for (int i = 0; i < 3; ++i) start[k][i] = end[k][i] = 0.0;
}
