// Loads along the elements turned into fixed-end forces and stored in each
// element's load columns of the geometry file: self weight and temperature
// (intlds) and the element-load records (elds), with their input echo in the
// analysis listing.

#include "core/global_data.h"
#include "core/length_list.h"
#include "core/rep_error.h"
#include "core/units.h"
#include "model/frame_analysis.h"
#include "project/bfile.h"
#include "project/project.h"
#include "solver/analysis_run.h"
#include "solver/element_work.h"
#include "solver/held_load_columns.h"
#include "solver/list_walk.h"
#include "solver/numerics/allocation_report.h"
#include "solver/numerics/matrix.h"
#include "solver/results_state.h"
#include "solver/stage_support.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using kel::stages::formatEntry;
using kel::stages::WorkMatrix;

// Only a capital Y as the first character of the option turns the echo on. The empty test has to
// come first, because it guards the access to character 0.
bool echoOn(const FrameAnalysis& s) {
    return !s.outputOptions.echo.empty() && s.outputOptions.echo[0] == 'Y';
}

// Frees a row-pointer work matrix when the stage leaves.
// Visits the elements a load reaches from the element numbers of its list:
// a master split into segments passes the load to its segments in order.
// visit(number, first element of the member, ordinal in the member) returns
// -1 to stop; the walk then returns -1.
template <typename Visit> int forEachLoadedElement(FrameAnalysis& s, const std::string& list, Visit visit) {
    // The list walk itself has no way to be stopped from inside the lambda. After a -1 the
    // remaining numbers still arrive and are passed over by the first test, so no further element
    // is visited.
    int result = 1;
    // Bounding by the map size as well as the element count keeps the index e - 1 inside
    // elementMap for the numbers of the list.
    const int highest = std::min<int>(s.elementCount, static_cast<int>(s.elementMap.size()));
    kel::forEachListValue(list.c_str(), highest, [&](int e) {
        if (result == -1 || e < 1 || e > highest) return;
        // elementMap holds 1-based positions in elements, with 0 for a number that has no element.
        // Such a number in a load list is passed over without an error.
        const int slot = s.elementMap[static_cast<std::size_t>(e - 1)];
        if (slot == 0) return;
        const elinfo& element = s.elements[static_cast<std::size_t>(slot - 1)];
        if (element.segment_count > 0) {
            // Segments are numbered consecutively from segment_link. For a master 7 with link 41
            // and count 3 the visits are (41, 7, 0), (42, 7, 1) and (43, 7, 2). The master itself
            // is not visited, so the load is not applied twice. Segment numbers are tested against
            // the map size and not against highest, so they may lie above elementCount.
            for (int i = 0; i < element.segment_count && result != -1; ++i) {
                const int number = element.segment_link + i;
                if (number < 1 || number > static_cast<int>(s.elementMap.size())) continue;
                if (s.elementMap[static_cast<std::size_t>(number - 1)] == 0) continue;
                if (visit(number, e, i) == -1) result = -1;
            }
        } else if (visit(e, e, 0) == -1) {
            result = -1;
        }
    });
    return result;
}

// Writes the working copy back over the element in the model, so that what a load routine changed
// in the copy is kept. The number must already be known to have an element: neither the range nor
// a 0 in the map is tested here.
void storeCurrent(FrameAnalysis& s, int number, const elinfo& element) {
    const int slot = s.elementMap[static_cast<std::size_t>(number - 1)];
    s.elements[static_cast<std::size_t>(slot - 1)] = element;
}

// Loads on element kinds whose fixed-end forces this program does not compute
// yet stop the run: dropping them would give results without the load.
int notAvailable(FrameAnalysis& s, const elinfo& element, int number, const char* what) {
    // The -1 returned below travels through the visit and the list walk up to the stage, which
    // then returns -1 as well. The text is cut to the buffer if it is too long.
    std::snprintf(s.run().messageText, sizeof s.run().messageText,
                  "ERROR - %s on element %d (group %d) cannot be applied in this version", what, number,
                  element.group);
    s.log_err(s.run().messageText);
    return -1;
}

// Groups 2 and 9 are left out on purpose: the callers have a branch of their own for each, the
// tapered member and the cable. Any other group that fails this test and those branches ends in
// notAvailable.
bool prismatic(int group) {
    return group == 1 || (group >= 3 && group <= 8);
}

} // namespace

// Works in two modes. The linear pass adds each load to one column per load case; a second-order
// cycle (pdeltaCycle above 0) adds the sum of the cases, weighted by factors, to a single column.
// Both tables then go through the same path: loadEntries picks and lists the entries,
// forEachLoadedElement finds the elements, applyTo updates their records. Returns 8 when done and
// -1 on failure, so success is not 1 here.
int FrameAnalysis::intlds(double* factors) {
    const bool cycle = run().pdeltaCycle > 0;
    // c is the number of load columns an element has on file, while columns is the width of the
    // work matrix. The two differ in a cycle: with 3 load cases c is 1 but the work matrix keeps 3
    // columns, because the forces are still formed case by case before they are summed.
    const int c = cycle ? 1 : results().loadCaseCount;
    const int columns = std::max(results().loadCaseCount, 1);
    if (run().equationCount != 0) {
        if (!kel::allocateOrReport(
                "pvec",
                static_cast<unsigned>(8ULL * static_cast<unsigned long long>(run().equationCount) * c), [&] {
                    run().loadVectors.assign(
                        static_cast<std::size_t>(run().equationCount) * static_cast<std::size_t>(c), 0.0);
                    // The assign calls also clear what an earlier pass accumulated. forceScale has
                    // entries only in a cycle; in the linear pass it is left empty, and calban
                    // uses its size to decide whether to add to it.
                    run().forceScale.assign(cycle ? static_cast<std::size_t>(run().equationCount) : 0U, 0.0);
                    run().elementForceScale = 0.0;
                })) {
            return -1;
        }
    }
    // At least 12 rows, for two ends with six freedoms each, even when no element so far has set a
    // larger count.
    const int rows = std::max(run().maxElementDofs, 12);
    int status = 0;
    kel::KeptMatrix& work = run().matrices.intldsWork;
    status = work.take(static_cast<unsigned>(rows), static_cast<unsigned>(columns)) ? 1 : -1;
    if (status != 1) return -1;
    std::vector<double>& vector = run().matrices.intldsVector;
    if (!kel::allocateOrReport("p1", static_cast<unsigned>(8 * rows),
                               [&] { vector.assign(static_cast<std::size_t>(rows), 0.0); })) {
        return -1;
    }

    BFile nt1(project);
    if (!kel::stages::openRunFile(nt1, run().scratchNames[1])) return -1;
    BFile geometry(project);
    if (!kel::stages::openRunFile(geometry, run().scratchNames[2])) return -1;
    if (nt1.sqseek(1) < 0 || geometry.sqrewind() < 0) return -1;
    // When only second-order results are wanted, the pass before the first cycle lists the loads
    // but puts none on the elements. The cycles then apply them.
    const bool apply = cycle || run().pdeltaOnly == 0;
    double K[144] = {}; // a tapered element's stiffness
    const bool echo = echoOn(*this);
    // One working copy is shared by the lambdas below. It holds the element with its material and
    // property, refilled for each element visited, and the table entry being applied, which stays
    // the same throughout the walk of that entry's list.
    kel::ElementWork cur;

    // Adds the fixed-end forces that `add` puts into the work matrix to the
    // element's load columns: all cases in the linear pass, the factored sum
    // of the combination in a cycle.
    auto applyTo = [&](int number, auto add) -> int {
        // A read, change and write of one element's record. The load values come first in it and
        // the nine terms of the rotation matrix follow, so both are read in that order before the
        // columns can be written back.
        const int dofs = kel::stages::readLoadRecordCount(*this, geometry, cur.element, 12, rows);
        if (dofs < 0) return -1;
        if (!cycle) {
            if (geometry.sqmatread(work.rows, dofs, c) < 0) return -1;
        } else {
            if (geometry.sqread(vector.data(), static_cast<unsigned long>(dofs)) < 0) return -1;
            // The file holds one summed column here, read into the vector, so the work matrix
            // starts from zero. Without the clearing, the forces of the previous element would be
            // added to this one too.
            kel::matzero(work.rows, static_cast<unsigned>(rows), static_cast<unsigned>(columns));
        }
        double R[9];
        if (geometry.sqread(R, 9) < 0) return -1;
        add(R);
        // Steps back over everything read since the load count, so that the write lands on the
        // values just read. For 12 freedoms and 3 cases that is 12 x 3 + 9 = 45 values; in a cycle
        // it is 12 + 9 = 21.
        if (geometry.sqskip(-static_cast<long>(dofs * c + 9)) < 0) return -1;
        if (!cycle) {
            if (geometry.sqmatwrite(work.rows, dofs, c) < 0) return -1;
        } else {
            for (int k = 0; k < results().loadCaseCount; ++k) {
                // A null factors pointer or a zero factor adds nothing. With 10 on file, case
                // forces of 4 and 6 and factors of 1.2 and 0, the new value is 10 + 1.2 x 4 =
                // 14.8.
                if (factors == nullptr || factors[k] == 0.0) continue;
                for (int i = 0; i < dofs; ++i)
                    vector[static_cast<std::size_t>(i)] += factors[k] * work.rows[i][k];
            }
            if (geometry.sqwrite(vector.data(), static_cast<unsigned long>(dofs)) < 0) return -1;
        }
        storeCurrent(*this, number, cur.element);
        return 1;
    };

    // Lists each entry of a self-weight or thermal table that loads something
    // (the page heading `page` before the first, then its description row and
    // its own row) and puts its loads on the elements it names.
    auto loadEntries = [&](const auto& table, auto& current, const char* stage, int page, auto loads,
                           auto echoOwn, auto loadElement) -> int {
        if (table.count() <= 0) return 1;
        kel::stages::showStage(*this, stage);
        int used = 0;
        for (int i = 0; i < table.count() && i < static_cast<int>(table.size()); ++i) {
            // current refers to a member of cur, so this copy is what makes the entry's
            // multipliers reachable for the load routines, which are given cur and not the entry.
            current = table[static_cast<std::size_t>(i)];
            const auto& entry = current;
            if (entry.activity != 1 || entry.cases.empty() || entry.elem_list.empty()) continue;
            // An entry whose multipliers are all zero is neither listed nor counted, so it does
            // not use up the page heading meant for the first listed entry.
            if (!loads(entry)) continue;
            if (echo) {
                fnpage(&results().screenStrings[page], 4, used == 0 ? 1 : 0, 0);
                fnprint(formatEntry(results().screenStrings[140], entry.description.c_str(),
                                    entry.cases.c_str(), entry.elem_list.c_str())
                            .c_str());
                fnprint("\n");
                echoOwn(entry, i);
            }
            ++used;
            if (!apply) continue;
            if (forEachLoadedElement(*this, entry.elem_list, loadElement) == -1) return -1;
        }
        return 1;
    };

    const int weights = loadEntries(
        selfWeights, cur.selfWeight, "Reading Gravity Loads", 153,
        [](const el_slfw& sw) { return sw.x_mult != 0.0 || sw.y_mult != 0.0 || sw.z_mult != 0.0; },
        [&](const el_slfw& sw, int i) {
            // i + 1 is the entry's row in the table, not its place in the listing. If row 1 is
            // inactive, the first entry listed carries the number 2.
            fnprint(
                formatEntry(results().screenStrings[158], i + 1, sw.x_mult, sw.y_mult, sw.z_mult).c_str());
        },
        [&](int number, int, int) {
            // Returning 1 passes over this element alone and lets the walk go on; only -1 ends it.
            // The thermal and element-load visits use the same rule.
            if (!kel::stages::loadElementWork(*this, number, cur)) return 1;
            const int g = cur.element.group;
            const double L = cur.element.length;
            if (g == 2) {
                // The weight density: the tapered routine follows the area along the member.
                if (readElementStiffness(cur.element, nt1, K) < 0) return -1;
                return applyTo(number, [&](const double* R) {
                    npblds(cur, cur.material.wden, 0.0, L, cur.material.emod, R, K, work.rows);
                });
            }
            // Weight density times the section area gives the weight per unit length, for instance
            // 77 x 0.01 = 0.77. The direction multipliers are not part of w; they travel in
            // cur.selfWeight.
            const double w = cur.material.wden * cur.property.value[0];
            if (g == 9) return applyTo(number, [&](const double*) { cableld(cur, w, 0.0, work.rows); });
            if (!prismatic(g)) return notAvailable(*this, cur.element, number, "Self weight");
            return applyTo(number, [&](const double* R) { blds(cur, w, 0.0, L, R, work.rows); });
        });
    if (weights == -1) return -1;

    const int thermal = loadEntries(
        thermalLoads, cur.thermal, "Reading Thermal Multipliers", 377,
        [](const el_therm& th) { return th.multiplier != 0.0; },
        [&](const el_therm& th, int i) {
            fnprint(formatEntry(results().screenStrings[381], i + 1, th.multiplier).c_str());
        },
        [&](int number, int, int) {
            if (!kel::stages::loadElementWork(*this, number, cur)) return 1;
            const int g = cur.element.group;
            // The kind of element is checked before a temperature or force is worked out. Groups 1
            // to 9 pass; any other stops the run with a message.
            if (!prismatic(g) && g != 2 && g != 9)
                return notAvailable(*this, cur.element, number, "A thermal load");
            // Node numbers of an element can carry a sign, so the absolute value is looked up. A
            // number outside the map or without a node counts as a reference temperature of 0.
            auto refTemp = [&](int node) {
                const int n = std::abs(node);
                const int p = n >= 1 && n <= static_cast<int>(nodeMap.size())
                                  ? nodeMap[static_cast<std::size_t>(n - 1)]
                                  : 0;
                return p > 0 ? nodes[static_cast<std::size_t>(p - 1)].ref_temp : 0.0;
            };
            // The mean of the two nodes' reference temperatures less the element's own, so the
            // value is positive when the element is colder than its reference. Nodes at 20 and 30
            // with an element at 10 give 25 - 10 = 15. The entry's multiplier is not included
            // here; it stays in cur.thermal.
            const double dT =
                (refTemp(cur.element.node1) + refTemp(cur.element.node2)) * 0.5 - cur.element.temp;
            // A cable takes the temperature change itself: its catenary
            // lengthens with it.
            if (g == 9) return applyTo(number, [&](const double*) { cableld(cur, 0.0, dT, work.rows); });
            // Temperature change times expansion coefficient gives a strain; times the axial
            // modulus and the area it becomes the force of a fully restrained member. For example
            // 15 x 0.000012 x 200000000 x 0.01 = 360.
            const double T = dT * cur.material.thermal * cur.material.emod[2] * cur.property.value[0];
            const double L = cur.element.length;
            if (g == 2) {
                // The restrained force follows the axial stiffness of the varying area.
                if (readElementStiffness(cur.element, nt1, K) < 0) return -1;
                return applyTo(number, [&](const double* R) {
                    npblds(cur, 0.0, T, L, cur.material.emod, R, K, work.rows);
                });
            }
            return applyTo(number, [&](const double* R) { blds(cur, 0.0, T, L, R, work.rows); });
        });
    if (thermal == -1) return -1;
    return 8;
}

// Goes through the whole load table once for each element group present, which gathers the listing
// under one heading per group. Each active load is listed first and then put on the elements of
// its list that belong to the group. Returns 9 when done, also at once when there are no loads,
// and -1 on failure.
int FrameAnalysis::elds() {
    if (joinedLoadCount == 0) return 9;
    const int rows = std::max(run().maxElementDofs, 12);
    const int columns = std::max(results().loadCaseCount, 1);
    int status = 0;
    kel::KeptMatrix& work = run().matrices.eldsWork;
    status = work.take(static_cast<unsigned>(rows), static_cast<unsigned>(columns)) ? 1 : -1;
    if (status != 1) return -1;

    BFile nt1(project);
    if (!kel::stages::openRunFile(nt1, run().scratchNames[1])) return -1;
    BFile geometry(project);
    if (!kel::stages::openRunFile(geometry, run().scratchNames[2])) return -1;
    if (nt1.sqseek(1) < 0 || geometry.sqrewind() < 0) return -1;
    double K[144] = {}; // a tapered element's stiffness
    kel::ElementWork cur;

    // Gives 0 for a number out of range, for one without an element and for a slot without a group
    // entry. As no group is numbered 0, such an element matches none of the passes below.
    auto groupOf = [&](int number) -> int {
        if (number < 1 || number > static_cast<int>(elementMap.size())) return 0;
        const int slot = elementMap[static_cast<std::size_t>(number - 1)];
        if (slot < 1 || slot > static_cast<int>(elementGroups.size())) return 0;
        return elementGroups[static_cast<std::size_t>(slot - 1)];
    };
    // Indexed by the group number itself, hence one entry more than groupCount. Groups without
    // elements are skipped later, so loads entered for them are neither listed nor applied.
    bool present[groupCount + 1] = {};
    for (int e = 1; e <= elementMapCount && e <= static_cast<int>(elementMap.size()); ++e) {
        const int g = groupOf(e);
        if (g >= 1 && g <= groupCount) present[g] = true;
    }
    int groupsWithElements = 0;
    for (int g = 1; g <= 9; ++g)
        if (present[g]) ++groupsWithElements;
    // Keeps the divisor of the progress percentage from being zero when none of the groups 1 to 9
    // has an element.
    if (groupsWithElements == 0) groupsWithElements = 1;

    const bool echo = echoOn(*this);
    const bool apply = run().pdeltaCycle > 0 || run().pdeltaOnly == 0;
    // Works on the same geometry file as the beam routines below, which both receive it. Its
    // writeBack has to be reached after the last load, so held must outlive the whole loop over
    // the groups.
    kel::HeldLoadColumns held(geometry, results().loadCaseCount);
    const GlobalData* names = PGlobal();
    // Screen string numbers of the headings, indexed by group number. The entry for 0 is not read,
    // and the table ends at 9, which is why the heading code below tests g <= 9 before using it.
    static const int groupHeaders[10] = {0, 131, 135, 144, 437, 441, 445, 449, 453, 457};
    int shown = -1;
    int ordinal = 0;
    for (int g = 1; g <= groupCount; ++g) {
        if (g == 10 || !present[g]) continue;
        ++ordinal;
        bool headed = false;
        std::string unitsShown; // the unit row last written in this group, and on which page
        int unitsPage = 0;
        for (int j = 1; j <= joinedLoadCount && j <= static_cast<int>(elementLoads.size()); ++j) {
            const int p = static_cast<int>(static_cast<long long>(j) * 100 * ordinal /
                                           (static_cast<long long>(joinedLoadCount) * groupsWithElements));
            // The message and the window are refreshed only when the whole percentage changes, not
            // for each load.
            if (p != shown) {
                shown = p;
                project->SetMessage3(formatEntry(results().screenStrings[396], p));
                project->UpdateSolve();
            }
            cur.load = elementLoads[static_cast<std::size_t>(j - 1)];
            const el_loads& load = cur.load;
            if (load.activity != 1 || load.group != g || load.elemlist.empty() || load.caselist.empty())
                continue;
            // A case list that begins with the character 0 marks a time-function load. Without a
            // time history these loads are left out; with one and analysis type 3 they are the
            // only ones kept. With a time history and another analysis type both kinds pass.
            const bool timeFunction = load.caselist[0] == '0';
            if (run().timeHistory == 0 && timeFunction) continue;
            if (run().timeHistory != 0 && outputOptions.anatype == 3 && !timeFunction) continue;

            if (echo) {
                const int type = static_cast<int>(load.ldtype);
                // The rows this load will take must be known before any is printed, because fnpage
                // is told the number in advance. Changing what a load type prints below means
                // changing its count here too.
                int lines = 6;
                if (g <= 8) {
                    if (type == 0)
                        lines = 8;
                    else if (type == 1 || type == 2)
                        lines = timeFunction ? 8 : 7;
                    else if (type == 3)
                        lines = timeFunction ? 9 : 8;
                }
                // Positions beyond the table's own count are loads added after it by the area load
                // generator. With count() at 10 and 12 joined loads, loads 11 and 12 get the extra
                // line.
                const bool generated = g <= 8 && j > elementLoads.count();
                if (!headed && g <= 9) {
                    // The heading goes to the page of the first load it
                    // heads: that load's rows, after its unit row (always
                    // written under a heading) and the generator's line.
                    const int first = lines + (g <= 8 ? 1 : 0) + (generated ? 2 : 0);
                    fnpage(&results().screenStrings[groupHeaders[g]], 2, 1, 0, first);
                    // Forgetting the last unit row makes the comparison further down fail, so that
                    // the units are written again under the new heading.
                    unitsShown.clear();
                    if (g == 9) {
                        const Pressure pressure;
                        // These objects have no value to convert; they are built only to ask for
                        // the abbreviation of the unit in use.
                        const Units angle(0.0, ROTATION, 1), length(0.0, LENGTH, 1), density(0.0, DENSITY, 1);
                        const std::string a = pressure.abbr(), b = angle.abbr(), c = length.abbr(),
                                          d = density.abbr();
                        fnprint(formatEntry(results().screenStrings[463], a.c_str(), b.c_str(), c.c_str(),
                                            d.c_str())
                                    .c_str());
                    }
                }
                headed = true;
                if (generated) {
                    fnpage(nullptr, 2, 0, 0);
                    fnprint("LOADS FROM AREA LOAD GENERATOR\n\n");
                }
                // The unit row heads the rows of the load: a concentrated load is
                // a force and moment, a load along the span a force and moment per
                // length, positions given as fractions have no unit. Written again
                // when the kind changes or a page is begun.
                std::string units;
                if (g <= 8) {
                    const bool distributed = type >= 1 && type <= 3;
                    const std::string position =
                        load.dist_spec == 1 ? std::string() : std::string(Units(0.0, LENGTH, 1).abbr());
                    const std::string f = distributed ? Load().abbr() : Force().abbr();
                    const std::string m = distributed ? MomentLoad().abbr() : Moment().abbr();
                    units = formatEntry(results().screenStrings[139], position.c_str(), f.c_str(), f.c_str(),
                                        f.c_str(), m.c_str(), m.c_str(), m.c_str());
                    if (units != unitsShown || run().listingPage != unitsPage) ++lines;
                }
                fnpage(nullptr, lines, 0, 0);
                // The comparison is made a second time because fnpage may just have begun a new
                // page. In that case the unit row is due even if the units themselves have not
                // changed.
                if (g <= 8 && (units != unitsShown || run().listingPage != unitsPage)) {
                    fnprint(units.c_str());
                    unitsShown = units;
                    unitsPage = run().listingPage;
                }
                kel::stages::listLoadTitle(*this, load, load.elemlist,
                                           timeFunction && g <= 8 && type >= 0 && type <= 3, 519, 520, 140);
                if (g <= 8) {
                    const int sys = static_cast<int>(load.ldsys);
                    const int spec = static_cast<int>(load.dist_spec);
                    // The codes come out as empty text when there are no global data. For the axes
                    // and the position code an unexpected value falls back on the first string, so
                    // the index stays within the known range.
                    const char* typeCode = names != nullptr ? names->GetString(146 + type) : "";
                    const char* sysCode =
                        names != nullptr ? names->GetString(174 + (sys >= 0 && sys <= 2 ? sys : 0)) : "";
                    const char* specCode =
                        names != nullptr ? names->GetString(180 + (spec == 1 ? 1 : 0)) : "";
                    // Positions as lengths, or fractions as they stand.
                    auto position = [&](double v) { return spec == 1 ? v : Units(v, LENGTH, 1).conv(); };
                    auto force = [&](double v, bool distributed) {
                        return distributed ? Load(v).conv() : Force(v).conv();
                    };
                    auto moment = [&](double v, bool distributed) {
                        return distributed ? MomentLoad(v).conv() : Moment(v).conv();
                    };
                    // The six components are always three forces followed by three moments, and
                    // the two halves need different units.
                    auto components = [&](const double* v, bool distributed, double out[6]) {
                        for (int i = 0; i < 3; ++i) out[i] = force(v[i], distributed);
                        for (int i = 3; i < 6; ++i) out[i] = moment(v[i], distributed);
                    };
                    double o[6];
                    const double* lv = load.load_value;
                    if (type == 0) {
                        std::string list = load.dist_list;
                        // The list holds lengths only when dist_spec is 0 and is then converted to
                        // the units of the listing. Fractions are printed as entered.
                        if (spec == 0) {
                            LengthList shown(load.dist_list.c_str());
                            list = shown.aconv();
                        }
                        fnprint(formatEntry(results().screenStrings[461], list.c_str()).c_str());
                        // For this type the components start at index 1 of load_value, not at 2 as
                        // for types 1 and 2, because the positions are in the list and not in the
                        // values.
                        components(lv + 1, false, o);
                        fnprint(formatEntry(results().screenStrings[462], load.number, typeCode, sysCode,
                                            specCode, o[0], o[1], o[2], o[3], o[4], o[5])
                                    .c_str());
                    } else if (type == 1 || type == 2) {
                        double start[6], end[6];
                        for (int i = 0; i < 6; ++i) {
                            // Type 1 has one set of six values, used for both ends. Type 2 stores
                            // start and end side by side: its third component (i = 2) starts with
                            // lv[6] and ends with lv[7]. lv[0] and lv[1] are the two positions in
                            // both types.
                            start[i] = type == 1 ? lv[2 + i] : lv[2 + 2 * i];
                            end[i] = type == 1 ? lv[2 + i] : lv[3 + 2 * i];
                        }
                        components(start, true, o);
                        fnprint(formatEntry(results().screenStrings[141], load.number, typeCode, sysCode,
                                            specCode, position(lv[0]), o[0], o[1], o[2], o[3], o[4], o[5])
                                    .c_str());
                        components(end, true, o);
                        fnprint(formatEntry(results().screenStrings[142], position(lv[1]), o[0], o[1], o[2],
                                            o[3], o[4], o[5])
                                    .c_str());
                    } else if (type == 3) {
                        fnprint(formatEntry(results().screenStrings[141], load.number, typeCode, sysCode,
                                            specCode, position(lv[0]), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0)
                                    .c_str());
                        // A load that rises from zero and falls back to zero has three positions,
                        // lv[0] to lv[2], and one set of components from lv[3] on. That set
                        // belongs to the middle position, so the rows before and after it are
                        // printed with zeros.
                        components(lv + 3, true, o);
                        fnprint(formatEntry(results().screenStrings[143], position(lv[1]), o[0], o[1], o[2],
                                            o[3], o[4], o[5])
                                    .c_str());
                        fnprint(formatEntry(results().screenStrings[142], position(lv[2]), 0.0, 0.0, 0.0, 0.0,
                                            0.0, 0.0)
                                    .c_str());
                    } else if (type == 4) {
                        fnprint(formatEntry(results().screenStrings[141], load.number, typeCode, sysCode,
                                            specCode, spec == 0 ? position(lv[0]) : lv[0], 0.0, 0.0, 0.0, 0.0,
                                            0.0, 0.0)
                                    .c_str());
                    }
                } else if (g == 9) {
                    // A cable load has a row of its own kind: pressure, angle, ice thickness and a
                    // density taken from load_value[0], each converted to the units named in the
                    // row under the heading.
                    fnprint(formatEntry(results().screenStrings[464], load.number,
                                        Pressure(load.wpress).conv(), Units(load.walpha, ROTATION, 1).conv(),
                                        Units(load.ice_thick, LENGTH, 1).conv(),
                                        Units(load.load_value[0], DENSITY, 1).conv())
                                .c_str());
                }
            }

            // The test stands after the echo, so a pass that applies nothing still lists the
            // loads.
            if (!apply) continue;
            const int r = forEachLoadedElement(*this, load.elemlist, [&](int number, int first, int segment) {
                // A load's element list may also name elements of other groups. They are passed
                // over here, and the walk goes on.
                if (groupOf(number) != g) return 1;
                if (!kel::stages::loadElementWork(*this, number, cur)) return 1;
                int result = 1;
                double R[9];
                // The rotation matrix comes from the element itself, not from the geometry file as
                // in intlds. Its rows lie one after another, so nine values from the first term
                // cover it, and the load routine is given a copy.
                std::copy(&cur.element.rot[0][0], &cur.element.rot[0][0] + 9, R);
                if (prismatic(g)) {
                    // first and segment say which member the load was entered for and which piece
                    // of it this is. For an element that is not split they are its own number and
                    // 0.
                    result = _bm3slv(cur, geometry, first, segment, work.rows, R, nullptr, &held);
                } else if (g == 2) {
                    result = _npbmslv(cur, nt1, geometry, number, K, work.rows, R, nullptr, &held);
                } else if (g == 9)
                    return 1; // applied by the cable routine of the second-order cycles
                else
                    return notAvailable(*this, cur.element, number, "An element load");
                if (result == -1) return -1;
                storeCurrent(*this, number, cur.element);
                return 1;
            });
            if (r == -1) return -1;
        }
    }
    // The stage succeeds only if the held columns reach the file. The returns of -1 above leave
    // without this step.
    return held.writeBack() ? 9 : -1;
}
