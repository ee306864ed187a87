// The analysis model of a continuous beam: one element per member length,
// nodes at the member ends and at the supports, placeholder sections until
// the design replaces them, and for a grade beam a row of ground springs.

#include "beam/cont_beam.h"
#include "beam/model_arrays.h"

#include "core/length.h"
#include "core/list_parser.h"
#include "core/number_routines.h"
#include "materials/section.h"
#include "model/design_option.h"
#include "model/load_case_table.h"
#include "project/project.h"

#include <algorithm>
#include <cmath>
#include <vector>

using beam_model::recordAt;

namespace {

// Placeholder member values until the designed sections replace them.
constexpr double placeholderE = 1000000.0;
constexpr double placeholderDensity = 0.02025462962962963; // 35 lb/ft^3 in lb/in^3
// A grade beam's soil spring is a bar this long (in) down to a fixed ground
// node, of this modulus (psi), whose area makes E A / L the row's stiffness.
constexpr double springLength = 12.0;
constexpr double springModulus = 10000.0;

// Every item of a list of reals: first value and repeat count.
template <typename Visit> void eachItem(const std::string& text, Visit visit) {
    if (text.empty()) return;
    for (const kel::ListItem& item : kel::listItems(text.c_str()))
        visit(item.first, static_cast<int>(item.count));
}

} // namespace

// The width the soil bears on under a grade-beam row at x: the section width
// of the first member over the row once its design option holds a section at
// least as wide as the 12 in strip that the rows otherwise assume.
double contBeam::bearingWidthAt(double x, int members) {
    constexpr double strip = 12.0;
    for (int e = 1; e <= members; ++e) {
        const int position = elementMap[static_cast<std::size_t>(e - 1)];
        if (position < 1) continue;
        const elinfo& el = elements[static_cast<std::size_t>(position - 1)];
        if (el.group != 1) continue;
        const ninfo* a = nodeNumbered(el.node1);
        const ninfo* b = nodeNumbered(el.node2);
        if (a == nullptr || b == nullptr || a->x > x || x > b->x) continue;
        if (el.prop < 1 || el.prop > static_cast<int>(properties.size())) return strip;
        const int optionNumber = properties[static_cast<std::size_t>(el.prop - 1)].section_id;
        if (optionNumber == -1) return strip;
        const DesignOption* o = option(optionNumber);
        const Section* section = o != nullptr ? o->GetSectionPtr() : nullptr;
        if (section != nullptr && section->GetWidthValue() >= strip) return section->GetWidthValue();
        return strip;
    }
    return strip;
}

const ninfo* contBeam::nodeNumbered(int number) const {
    if (number < 1 || number > static_cast<int>(nodeMap.size())) return nullptr;
    const int position = nodeMap[static_cast<std::size_t>(number - 1)];
    if (position < 1 || position > nodes.count()) return nullptr;
    return &nodes[static_cast<std::size_t>(position - 1)];
}

double contBeam::slopeValue() const {
    return rise / kel::check0(run);
}

int contBeam::setup() {
    startSetup();
    GetMembers();
    if (!membersGenerated()) return -1;
    // Refused before the loads and the analysis, which would take long to
    // build a table the analysis cannot hold.
    if (const int count = countSpans(); count > kel::maxTableSpans) {
        project->DeleteStatus();
        project->ShowMessageBox("The Beam Has " + std::to_string(count) + " Spans: At Most " +
                                    std::to_string(kel::maxTableSpans) + " Can Be Analysed",
                                "Remove Supports in 'Geometry' or Design the Beam in Parts");
        return refuseSetup();
    }
    // A support beyond an end would be moved onto it, and the beam analysed
    // on supports the engineer never placed.
    bool outside = false;
    double point = 0.0;
    eachItem(supportPoints.GetStringInternal(), [&](double v, int) {
        if (!outside && (v < -0.01 || v > totalLengthValue + 0.01)) {
            outside = true;
            point = v;
        }
    });
    if (outside) {
        project->DeleteStatus();
        Coordinate at(point);
        Length end(totalLengthValue);
        const std::string atText = at.createString();
        project->ShowMessageBox("Support Point " + atText + " Lies Outside the Beam (0 to " + end.createString() +
                                    ")!",
                                "Correct the Support Points in 'Geometry'");
        return refuseSetup();
    }

    // The members carry their designed sections from here on, so that the
    // self weight and the grade-beam springs see the sizes of the last design.
    setupStep("Updating Properties...");
    UpdateProperties();
    // The springs were sized with the placeholder sections; the soil bears on
    // the designed width, known only now.
    if (beamType == BEAM_GRADE) {
        int members = 0;
        while (members < elementCount && elements[static_cast<std::size_t>(members)].group == 1) ++members;
        springStiffness(members);
    }

    setupStep("Generating Load Cases...");
    GetLoads();
    project->DeleteStatus();

    if (droppedLoadSlot != 0) {
        // A model that lost a user load must not be solved as if it were whole.
        const contBeamLoads* l = loads[static_cast<std::size_t>(droppedLoadSlot - 1)].get();
        project->ShowMessageBox("Load " + std::to_string(droppedLoadSlot) + " \"" + l->GetDescr() +
                                    "\" Lies Outside the Beam!",
                                "Correct its Start Distance or Length in 'Loads'");
        return refuseSetup();
    }
    return 1;
}

void contBeam::addReportOption(int number, int group) {
    reportOptions.setCount(number);
    roptions& r = recordAt(reportOptions, number);
    r = roptions();
    r.activity = 1;
    r.number = number;
    r.group = group;
    r.type = 1;
    r.elemlist = "All";
}

void contBeam::GetMembers() {
    clearModelMembers();
    drawingLengthValue = 0.0;
    double x = 0.0;
    rise = std::fabs(rise);
    run = std::fabs(run);
    const double s = (beamType == BEAM_ROOF && rise != 0.0) ? slopeValue() : 0.0;

    addModelNode(0.0, 0.0);
    materials.assign(1, gp_mat());
    properties.assign(1, gp_prop());

    eachItem(memberLengths.GetStringInternal(), [&](double length, int count) {
        drawingLengthValue += length;
        for (int i = 0; i < count; ++i) {
            ++elementCount;
            const int e = elementCount;
            recordAt(nodes, nodes.count()).addConnection(e);
            elinfo& el = recordAt(elements, e);
            el = elinfo();
            el.activity = 1;
            el.number = e;
            el.group = 1;
            el.node1 = nodes.count();
            el.node2 = nodes.count() + 1;
            el.mat = e;
            el.prop = e;
            // Members are separate pieces butted end to end: the joint passes
            // axial force, shear and torsion but no bending moment in either
            // plane (the release digits are the element's own axes), so a
            // joint needs a support under it.
            el.release1 = e >= 2 ? 110 : 0;
            recordAt(elementMap, e) = e;

            gp_mat& m = recordAt(materials, e);
            m = gp_mat();
            m.activity = 1;
            m.number = e;
            m.emod[0] = m.emod[1] = m.emod[2] = placeholderE;
            m.poiss[0] = m.poiss[1] = 0.3;
            m.thermal = 5e-6;
            m.wden = placeholderDensity;
            gp_prop& p = recordAt(properties, e);
            p = gp_prop();
            p.activity = 1;
            p.number = e;
            p.group = 1;
            p.value[0] = 10.0;
            p.value[1] = 500.0;
            p.value[2] = 100.0;
            p.value[3] = 20.0;
            materials.add();
            properties.add();

            x += length;
            addModelNode(x, s * x).addConnection(e);
        }
    });
    elementMapCount = elementCount;
    totalLengthValue = x;
    const double L = x;

    for (int i = 1; i <= nodes.count(); ++i) {
        ninfo& n = nodes[static_cast<std::size_t>(i - 1)];
        if (std::fabs(n.x) < 0.0001 && leftEndFixed == 1) {
            std::fill(std::begin(n.code), std::end(n.code), 1);
        } else if (std::fabs(n.x - L) < 0.0001 && rightEndFixed == 1) {
            n.code[0] = n.code[1] = n.code[2] = n.code[3] = 1;
            n.code[4] = leftEndFixed == 1 ? 0 : 1;
            n.code[5] = 1;
        }
    }

    const std::string& points = supportPoints.GetStringInternal();
    eachItem(points, [&](double v, int) {
        v = std::min(v, L);
        for (int i = 1; i <= nodes.count(); ++i) {
            ninfo& n = nodes[static_cast<std::size_t>(i - 1)];
            if (std::fabs(n.x - v) < 1.0) {
                n.code[0] = n.code[1] = n.code[2] = n.code[3] = n.code[4] = 1;
                break;
            }
        }
    });
    eachItem(points, [&](double v, int) {
        v = std::min(v, L);
        for (int i = 1; i <= nodes.count(); ++i)
            if (std::fabs(nodes[static_cast<std::size_t>(i - 1)].x - v) < 1.0) return;
        ninfo& n = addModelNode(v, s * v);
        n.code[0] = n.code[1] = n.code[2] = n.code[3] = n.code[4] = 1;
        const int newNode = nodes.count();
        for (int e = 1; e <= elementCount; ++e) {
            elinfo& el = elements[static_cast<std::size_t>(elementMap[static_cast<std::size_t>(e - 1)] - 1)];
            const ninfo* a = nodeNumbered(el.node1);
            const ninfo* b = nodeNumbered(el.node2);
            if (a && b && a->x < v && b->x > v) {
                nodes[static_cast<std::size_t>(newNode - 1)].addConnection(el.number);
                break;
            }
        }
    });

    // Bearing widths go to the supports in the order of their x.
    std::vector<int> supports;
    for (int i = 1; i <= nodes.count(); ++i)
        if (nodes[static_cast<std::size_t>(i - 1)].code[1] != 0) supports.push_back(i);
    std::stable_sort(supports.begin(), supports.end(), [this](int a, int b) {
        return nodes[static_cast<std::size_t>(a - 1)].x < nodes[static_cast<std::size_t>(b - 1)].x;
    });
    std::size_t next = 0;
    eachItem(supportWidths.GetStringInternal(), [&](double w, int count) {
        for (int i = 0; i < count && next < supports.size(); ++i, ++next)
            nodes[static_cast<std::size_t>(supports[next] - 1)].support_width[0] = w;
    });

    addReportOption(1, 1);

    if (beamType == BEAM_GRADE) gradeBeamSprings(elementCount);

    finishMembers();
    sortNodes();

    segments.setCount(0);
    segments.clear();
    std::vector<int> orderPosition(static_cast<std::size_t>(nodes.count() + 1), 0);
    for (int k = 0; k < nodes.count(); ++k) orderPosition[static_cast<std::size_t>(nodeOrder[static_cast<std::size_t>(k)])] = k;
    for (int e = 1; e <= elementCount; ++e) {
        const elinfo& el = elements[static_cast<std::size_t>(e - 1)];
        if (el.activity != 1 || el.group != 1) continue;
        const int p1 = orderPosition[static_cast<std::size_t>(el.node1)];
        const int p2 = orderPosition[static_cast<std::size_t>(el.node2)];
        if (p2 - p1 < 2) continue;
        segments.push_back(el.number);
        segments.push_back(p2 - p1 - 1);
        for (int p = p1 + 1; p < p2; ++p) {
            const int number = nodeOrder[static_cast<std::size_t>(p)];
            segments.push_back(nodes[static_cast<std::size_t>(number - 1)].code[1] != 0 ? -number : number);
        }
    }
    segments.setCount(static_cast<int>(segments.size()));
}

void contBeam::gradeBeamSprings(int members) {
    sortNodes();
    const double L = totalLengthValue;
    if (L <= 0.0) return; // no beam to rest on the ground
    const double spacingStep = std::min(L / 40.0, 6.0);

    std::vector<int> beamNodes;
    for (int i = 0;; ++i) {
        double x = i * spacingStep;
        if (!(x < L + 0.0001)) break;
        x = std::min(x, L);
        const double point[3] = {x, 0.0, 0.0};
        const int found = FindNode(point);
        if (found < 0) {
            ninfo& n = addModelNode(x, 0.0);
            n.code[0] = 1;
            n.code[2] = 1;
            // A new beam-level node lies on a member: the solver cuts it there.
            for (int e = 1; e <= members; ++e) {
                const elinfo& el = elements[static_cast<std::size_t>(e - 1)];
                const ninfo* a = nodeNumbered(el.node1);
                const ninfo* b = nodeNumbered(el.node2);
                if (a && b && a->x < x && b->x > x) {
                    n.addConnection(el.number);
                    break;
                }
            }
            beamNodes.push_back(nodes.count());
        } else {
            ninfo& n = nodes[static_cast<std::size_t>(nodeMap[static_cast<std::size_t>(found - 1)] - 1)];
            if (x == 0.0) n.code[3] = 1;
            // Points closer than the node tolerance find the same node: one spring each.
            if (n.code[1] == 0 && std::find(beamNodes.begin(), beamNodes.end(), n.number) == beamNodes.end())
                beamNodes.push_back(n.number);
        }
    }

    for (int beamNode : beamNodes) {
        const double x = nodes[static_cast<std::size_t>(beamNode - 1)].x;
        ninfo& g = addModelNode(x, -springLength);
        std::fill(std::begin(g.code), std::end(g.code), 1);

        ++elementCount;
        const int e = elementCount;
        elinfo& bar = recordAt(elements, e);
        bar = elinfo();
        bar.activity = 1;
        bar.number = e;
        bar.group = 3;
        bar.node1 = beamNode;
        bar.node2 = nodes.count();
        bar.mat = e;
        bar.prop = e;
        recordAt(elementMap, e) = e;
        nodes[static_cast<std::size_t>(beamNode - 1)].addConnection(e);
        nodes[static_cast<std::size_t>(nodes.count() - 1)].addConnection(e);

        gp_mat& m = recordAt(materials, e);
        m = gp_mat();
        m.activity = 1;
        m.number = e;
        m.name = "Truss";
        m.emod[0] = 1.0;
        m.emod[1] = 1.0;
        m.emod[2] = springModulus;
        gp_prop& p = recordAt(properties, e);
        p = gp_prop();
        p.activity = 1;
        p.number = e;
        p.group = 3;
        p.designation = "Spring";
        p.value[0] = 1.0;
        materials.add();
        properties.add();
    }
    elementMapCount = elementCount;

    addReportOption(2, 3);
    sortNodes();
    springStiffness(members);
}

double contBeam::soilPressure(int bar, double force) const {
    if (bar < 1 || bar > static_cast<int>(elementMap.size())) return 0.0;
    const int at = elementMap[static_cast<std::size_t>(bar - 1)];
    if (at < 1 || at > static_cast<int>(elements.size())) return 0.0;
    const elinfo& e = elements[static_cast<std::size_t>(at - 1)];
    if (e.prop < 1 || e.prop > static_cast<int>(properties.size())) return 0.0;
    const double stiffness = springModulus * properties[static_cast<std::size_t>(e.prop - 1)].value[0] / springLength;
    if (stiffness <= 0.0) return 0.0;
    return static_cast<double>(subgradeModulus) * force / stiffness;
}

void contBeam::springStiffness(int members) {
    // Rows: the beam-level nodes in x order; each carries the soil under its
    // tributary length (half the spacing on either side, the end rows the
    // half on the beam's side only: a full spacing there put soil beyond the
    // ends and read the pressure low) and the bearing width of the member
    // over it. The smoothing runs on the soil per inch of beam, which each
    // row then takes over its own length.
    std::vector<const ninfo*> rows;
    for (int k = 0; k < nodes.count(); ++k) {
        const ninfo& n = nodes[static_cast<std::size_t>(nodeOrder[static_cast<std::size_t>(k)] - 1)];
        if (n.y == 0.0) rows.push_back(&n);
    }
    const std::size_t count = rows.size();
    std::vector<double> k(count, 0.0), t(count, 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        if (count >= 2) {
            if (i == 0)
                t[i] = (rows[1]->x - rows[0]->x) * 0.5;
            else if (i == count - 1)
                t[i] = (rows[count - 1]->x - rows[count - 2]->x) * 0.5;
            else
                t[i] = (rows[i + 1]->x - rows[i - 1]->x) * 0.5;
        }
        k[i] = static_cast<double>(subgradeModulus) * bearingWidthAt(rows[i]->x, members);
    }
    for (std::size_t i = 0; i < count; ++i) {
        // The spring of a row hangs from the row's node (rows without one,
        // the supports, are skipped); found by its node rather than by its
        // place, so that rows closer than the place tolerance keep apart.
        int found = -1;
        for (int e = members + 1; e <= elementCount && found < 0; ++e)
            if (elements[static_cast<std::size_t>(e - 1)].node1 == rows[i]->number) found = e;
        if (found < 0) continue;
        double smooth = k[i];
        // The smoothing reads three rows; with fewer the row keeps its own value.
        if (count >= 3) {
            if (i == 0)
                smooth = (k[0] * 7 + k[1] * 6 - k[2]) / 12.0;
            else if (i == count - 1)
                smooth = (k[count - 1] * 7 + k[count - 2] * 6 - k[count - 3]) / 12.0;
            else
                smooth = (k[i - 1] + 10 * k[i] + k[i + 1]) / 12.0;
        }
        smooth *= t[i];
        const elinfo& bar = elements[static_cast<std::size_t>(elementMap[static_cast<std::size_t>(found - 1)] - 1)];
        properties[static_cast<std::size_t>(bar.prop - 1)].value[0] = springLength * smooth / springModulus;
    }
}

void contBeam::sortNodes() {
    nodeOrder.clear();
    for (int i = 1; i <= nodes.count(); ++i)
        if (nodes[static_cast<std::size_t>(i - 1)].activity == 1) nodeOrder.push_back(i);
    const bool grade = beamType == BEAM_GRADE;
    auto before = [&](const ninfo& l, const ninfo& k) {
        if (!grade) return l.x < k.x;
        if (std::fabs(l.y - k.y) >= 0.0001) return l.y > k.y;
        return l.x < k.x;
    };
    // Stable: nodes at one place keep their number order.
    std::stable_sort(nodeOrder.begin(), nodeOrder.end(), [&](int a, int b) {
        return before(nodes[static_cast<std::size_t>(a - 1)], nodes[static_cast<std::size_t>(b - 1)]);
    });
}

void contBeam::GetSupportWidths(int element, int spans, double** start, double** end) {
    for (int k = 0; k < spans; ++k)
        for (int i = 0; i < 3; ++i) start[k][i] = end[k][i] = 0.0;
    if (element < 1 || element > elementCount || element > static_cast<int>(elementMap.size())) return;
    const int at = elementMap[static_cast<std::size_t>(element - 1)];
    if (at < 1 || at > static_cast<int>(elements.size())) return;
    const elinfo& el = elements[static_cast<std::size_t>(at - 1)];
    const ninfo* first = nodeNumbered(el.node1);
    const ninfo* last = nodeNumbered(el.node2);
    if (!first || !last) return;
    // The member's spans end at its ends and at the supports between them.
    const double x0 = std::min(first->x, last->x), x1 = std::max(first->x, last->x);
    std::vector<const ninfo*> ends = {first, last};
    for (int i = 1; i <= nodes.count(); ++i) {
        const ninfo& n = nodes[static_cast<std::size_t>(i - 1)];
        if (n.code[1] != 0 && n.x > x0 + 0.0001 && n.x < x1 - 0.0001) ends.push_back(&n);
    }
    std::sort(ends.begin(), ends.end(), [](const ninfo* a, const ninfo* b) { return a->x < b->x; });
    auto width = [](const ninfo* n) { return n->code[1] != 0 ? n->support_width[0] : 0.0; };
    for (int k = 0; k < spans && k + 1 < static_cast<int>(ends.size()); ++k) {
        start[k][2] = width(ends[static_cast<std::size_t>(k)]);
        end[k][2] = width(ends[static_cast<std::size_t>(k) + 1]);
    }
}
