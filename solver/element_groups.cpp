// Element groups: the checks of every element record, the element files
// written by each group's element routine, the skyline profile of the global
// stiffness, and the material and section tables of the listing.

#include "core/parallel.h"
#include "core/rep_error.h"
#include "core/units.h"
#include "model/structure.h"
#include "project/bfile.h"
#include "project/file_system.h"
#include "project/project.h"
#include "solver/analysis_run.h"
#include "solver/listing_entry.h"
#include "solver/numerics/allocation_report.h"
#include "solver/results_state.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>


namespace {

using kel::stages::formatEntryTo;

// The option text may be empty, so that is tested before its first character is read; anything but
// a leading capital Y leaves the tables out.
bool echoOn(const options& o) {
    return !o.echo.empty() && o.echo[0] == 'Y';
}

// The unit label for a kind and power. A heading built with this and a number from shown() agree
// only when both are given the same kind and power.
std::string abbr(UnitsType kind, int power) {
    return Units(0.0, kind, power).abbr();
}
double shown(double v, UnitsType kind, int power) {
    return Units(v, kind, power).conv();
}

} // namespace

// Checks the elements in number order and keeps going after an error, so one run logs the faults
// of the whole model before it returns -1. On the way it fills groupCounts, which eltype() uses to
// choose the element routines and proppr() to choose its tables, and marks the materials and
// properties in use. It must therefore run before those stages.
int Structure::fegroup() {
    std::fill(std::begin(run().groupCounts), std::end(run().groupCounts), 0);
    int errors = 0;
    // The format is a screen string that takes the element number as its one argument. Counting
    // here ties the return value to what was logged; the two messages formatted without this
    // helper raise the count themselves.
    auto logElement = [&](const char* format, int j) {
        formatEntryTo(run().messageText, sizeof run().messageText, format, j);
        log_err(run().messageText);
        ++errors;
    };

    // The map turns an element number into a 1-based slot in elements, with 0 for a number that
    // has no element. Number 7 with slot 3 is elements[2].
    for (int j = 1; j <= elementCount && j <= static_cast<int>(elementMap.size()); ++j) {
        const int slot = elementMap[static_cast<std::size_t>(j - 1)];
        if (slot == 0) continue;
        elinfo& e = elements[static_cast<std::size_t>(slot - 1)];
        if (e.activity == 1 && (e.group < 1 || e.group > groupCount)) {
            // Not an element group at all: leaving it out would analyse a
            // structure other than the one the model holds.
            std::snprintf(run().messageText, sizeof run().messageText,
                          "ERROR - Element %d has group %d, which is no element group", j, e.group);
            log_err(run().messageText);
            ++errors;
            continue;
        }
        // Inactive elements are neither checked nor counted, so their materials and properties are
        // not marked by them. Past this line the group is 1 to 9, which keeps the groupCounts
        // index in range.
        if (e.activity != 1 || e.group < 1 || e.group > 9) continue;
        // End node numbers can carry a sign; only the magnitude names the node. The tests below
        // run in a fixed order, since nodeMap may be indexed only once both numbers are known to
        // lie within 1 to maxNodeNumber.
        const int a = std::abs(e.node1), b = std::abs(e.node2);
        if (a == b) {
            logElement(results().screenStrings[370], j);
        } else if (a < 1 || a > maxNodeNumber || b < 1 || b > maxNodeNumber) {
            logElement(results().screenStrings[367], j);
        } else if (nodeMap[static_cast<std::size_t>(a - 1)] == 0 ||
                   nodeMap[static_cast<std::size_t>(b - 1)] == 0) {
            // An element hanging on a node that is not there would silently
            // take its stiffness and its loads out of the structure.
            const int missing = nodeMap[static_cast<std::size_t>(a - 1)] == 0 ? a : b;
            // When both end nodes are absent only the first is named, so the second shows up in a
            // later run, after the first has been put right.
            std::snprintf(run().messageText, sizeof run().messageText,
                          "ERROR - End node %d of element %d does not exist", missing, j);
            log_err(run().messageText);
            ++errors;
        }
        // Reached even when the node checks failed, so one element can log both a node error and a
        // material or property error. Both references are 1-based and must be in range before
        // either record is touched.
        if (e.mat >= 1 && e.mat <= materials.count() && e.prop >= 1 && e.prop <= properties.count()) {
            gp_prop& property = properties[static_cast<std::size_t>(e.prop - 1)];
            // A property made for another group is an error, yet the element is still marked and
            // counted: the run stops at the end of this method anyway, and the remaining elements
            // still get their checks.
            if (property.group != e.group) logElement(results().screenStrings[372], j);
            materials[static_cast<std::size_t>(e.mat - 1)].activity = 1;
            property.activity = 1;
            // A single element of group 4 or above turns a linear analysis into a second-order
            // one. This has to happen inside the loop, ahead of the defaults set below for
            // analysis type 2.
            if (e.group >= 4 && outputOptions.anatype == 1) outputOptions.anatype = 2;
            ++run().groupCounts[e.group];
        } else {
            logElement(results().screenStrings[371], j);
        }
    }

    // feopts() sets the restart and tolerance for a run that was second-order from the start; they
    // are set again here because the loop above may only now have made it one. Zero means not
    // given: the tolerance becomes 0.001 and the cycle limit 30, while other values stay.
    if (outputOptions.anatype == 2) {
        outputOptions.restart = "N";
        if (outputOptions.tol == 0.0) outputOptions.tol = 0.001;
        if (outputOptions.cycle == 0) outputOptions.cycle = 30;
        // Cables (group 9) force this mode on. The run flag and the option text are changed
        // together so that code reading either one sees the same choice.
        if (run().pdeltaOnly == 0 && run().groupCounts[9] != 0) {
            run().pdeltaOnly = 1;
            outputOptions.pdelta_only = "Y";
        }
    }
    return errors == 0 ? 1 : -1;
}

namespace {

// A saved factorisation fits only the profile it was made for: the diagonal
// addresses of the model as it stands must equal the saved ones.
bool loadSavedFactors(Project* project, const std::vector<std::uint32_t>& addresses, std::int64_t length,
                      kel::SkylineTerms& factors) {
    long count = 0;
    BFile diag(project, "DIAG", &count);
    // One saved address per equation is expected, so a different count already shows another model
    // and spares the reading.
    if (!diag.isOkHandle() || count != static_cast<long>(addresses.size())) return false;
    std::vector<std::uint32_t> saved(addresses.size());
    for (std::size_t e = 0; e < saved.size(); ++e)
        if (diag.cread(&saved[e], sizeof saved[e], e + 1) < 0) return false;
    // Equal counts are not enough: two models with the same number of equations can have different
    // column heights, and the saved terms would then land in the wrong rows and columns.
    if (saved != addresses) return false;
    diag.cclose();
    BFile nt4(project, "NT4", &count);
    // The file may hold more terms than the profile needs, but not fewer, or the read would run
    // past its end.
    if (!nt4.isOkHandle() || count < length) return false;
    // The read below writes every term.
    factors.resize(static_cast<std::size_t>(length));
    if (nt4.sqseek(1) < 0 || nt4.sqread(factors.data(), static_cast<unsigned long>(length)) < 0) return false;
    return true;
}

// Zeroes `count` terms of a skyline. Zeroing a fresh array is the first
// touch of its pages, and the kernel clears each page as it is first
// touched, which for tens of megabytes costs many times the zeros written
// (a large frame's calling thread spent about a tenth of its analysis
// here): the pieces are zeroed on every core, each touching pages of its
// own.
void zeroOnEveryCore(double* terms, std::size_t count) {
    constexpr std::size_t piece = std::size_t{1} << 18; // 2 MiB of terms, a large page
    // Rounds up so the remainder gets a piece of its own. With 600,000 terms and pieces of 262,144
    // this gives 3, the last covering terms 524,288 to 599,999.
    const std::size_t pieces = (count + piece - 1) / piece;
    // One piece is not worth handing to other threads. A count of zero gives no pieces and also
    // ends here, with nothing written.
    if (pieces <= 1) {
        std::fill(terms, terms + count, 0.0);
        return;
    }
    // The ranges do not overlap, so the threads need no lock; the minimum stops the last piece at
    // the end of the array.
    kel::parallelFor(static_cast<int>(pieces), [&](int i) {
        const std::size_t from = static_cast<std::size_t>(i) * piece;
        std::fill(terms + from, terms + std::min(count, from + piece), 0.0);
    });
}

} // namespace

// Runs the element routine of each group present, then turns the column heights into diagonal
// addresses and provides the stiffness array, either zeroed for assembly or filled with saved
// factors. It starts by resetting its counters and arrays, because it is run again for later
// cycles.
int Structure::eltype() {
    run().geometryRecordCount = 0;
    run().assembledCount = 0;
    run().assemblyPercent = 0;
    run().maxElementDofs = 0;
    run().maxHalfBand = 0;
    run().scratchNames[1] = "NT1";
    // Successive cycles alternate between two files: cycle 0 writes NT2, cycle 1 NT0, cycle 2 NT2
    // again. The file of the cycle before is thus left intact while the new one is written.
    run().scratchNames[2] = run().pdeltaCycle % 2 == 0 ? "NT2" : "NT0";
    // The stiffness of a second-order run changes with the displacements, so factors saved earlier
    // cannot stand in for it.
    if (outputOptions.anatype == 2 || run().pdeltaCycle > 0) run().reuseFactors = 0;

    // Both files are opened once, placed at their first record and handed to every group's
    // routine, so the records follow one another in group order.
    BFile nt1(project, run().scratchNames[1], 8);
    if (!nt1.isOkHandle() || nt1.sqseek(1) < 0) return -1;
    BFile nt2(project, run().scratchNames[2], 8);
    if (!nt2.isOkHandle() || nt2.sqseek(1) < 0) return -1;

    run().diagonalAddresses.clear();
    run().stiffness.clear();
    if (run().equationCount != 0) {
        // This array first holds the height of each equation's column, starting from zero, and is
        // turned into diagonal addresses in place further down. The size given for the report is 4
        // bytes per equation.
        if (!kel::allocateOrReport("diag", static_cast<unsigned>(run().equationCount * 4), [&] {
                run().diagonalAddresses.assign(static_cast<std::size_t>(run().equationCount), 0u);
            })) {
            return -1;
        }
    }

    bool failed = false;
    for (int g = 1; g <= groupCount; ++g) {
        if (run().groupCounts[g] == 0) continue;
        int result = -1;
        if (g == 1) {
            result = beam(nt1, nt2);
        } else if (g == 2) {
            result = npbeam(nt1, nt2);
        } else if (g >= 3 && g <= 8) {
            result = bar(nt1, nt2, g);
        } else if (g == 9) {
            result = cable1(nt1, nt2);
        } else {
            // The element kinds beyond the prismatic beam plug in here.
            std::snprintf(run().messageText, sizeof run().messageText,
                          "ERROR - %s elements (group %d) cannot be analysed in this version",
                          groupNames[g - 1].c_str(), g);
            log_err(run().messageText);
        }
        // A result of -2 ends the stage at once. With -1 the other groups still run, so their
        // errors are logged too, and the stage fails after the loop.
        if (result == -2) return -1;
        if (result == -1) failed = true;
    }
    if (failed) return -1;
    // Without equations there is no profile to build, and the stiffness stays empty.
    if (run().equationCount == 0) return 5;

    std::uint32_t* heights = run().diagonalAddresses.data();
    std::int64_t length = 0;
    // A running sum replaces each height with the 1-based address of the column's last term. A
    // height of 0 is raised to 1 to give the diagonal term a place. Heights 1, 2, 0, 3 become
    // addresses 1, 3, 4, 7, and the length is 7.
    for (int i = 0; i < run().equationCount; ++i) {
        if (heights[i] == 0) heights[i] = 1;
        length += heights[i];
        heights[i] = static_cast<std::uint32_t>(length);
    }
    // Addresses are stored in 32 bits while the sum is kept in 64, so a profile too long for them
    // is caught here, before any address is used.
    if (length > 0xFFFFFFFFLL) {
        kel::rep_error(111, "stf", static_cast<int>(std::min<std::int64_t>(length * 8, 0x7FFFFFFF)));
        return -1;
    }
    run().skylineLength = static_cast<int>(std::min<std::int64_t>(length, 0x7FFFFFFF));

    // Must follow the loop above, because the comparison with the saved profile needs finished
    // addresses. The factors are read into a separate array, so a read that fails halfway leaves
    // run().stiffness untouched.
    if (run().reuseFactors) {
        kel::SkylineTerms saved;
        if (loadSavedFactors(project, run().diagonalAddresses, length, saved)) {
            run().stiffness = std::move(saved);
            return 5;
        }
        // Nothing fitting to reuse: the run assembles and factorises afresh.
        run().reuseFactors = 0;
    }
    const auto makeSkyline = [&] {
        kel::SkylineTerms& skyline = run().stiffness;
        // The old block is released before the larger one is reserved, so the two are never held
        // together. A block that is already large enough is kept from one cycle to the next, which
        // saves allocating it again.
        if (skyline.capacity() < static_cast<std::size_t>(length)) {
            kel::SkylineTerms().swap(skyline);
            skyline.reserve(static_cast<std::size_t>(length));
        }
        skyline.resize(static_cast<std::size_t>(length));
        zeroOnEveryCore(skyline.data(), skyline.size());
    };
    // The size reported is capped to fit an int, while the message below gives the true one:
    // 300,000,000 terms are reported as 2,147,483,647 bytes and logged as 2,400,000,000.
    if (!kel::allocateOrReport("stf", static_cast<unsigned>(std::min<std::int64_t>(length * 8, 0x7FFFFFFF)),
                               makeSkyline)) {
        std::snprintf(run().messageText, sizeof run().messageText,
                      "Allocating Memory for %s Array %lld Bytes", "stf", static_cast<long long>(length * 8));
        log_err(run().messageText);
        return -1;
    }
    return 5;
}

// Lists the materials that fegroup() marked as used, numbered as in the model, so the numbers can
// have gaps.
int Structure::matlpr() {
    if (outputOptions.echo.empty() || outputOptions.echo[0] != 'Y') return 6;
    char** block = &results().screenStrings[85];
    int printed = 0;
    for (int i = 1; i <= materials.count(); ++i) {
        const gp_mat& m = materials[static_cast<std::size_t>(i - 1)];
        if (m.activity != 1) continue;
        // The heading waits for the first material in use, so a model without one gets no empty
        // table. The modulus label is passed three times, once for each of the three moduli in a
        // row.
        if (printed == 0) {
            fnpage(block, 1, 1, 0);
            const std::string mod = abbr(MODULUS, 1), th = ThermalCoeff().abbr(), den = Density().abbr();
            formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[89], mod.c_str(), mod.c_str(),
                          mod.c_str(), th.c_str(), den.c_str());
            fnprint(run().messageText);
        }
        ++printed;
        fnpage(block, 1, 0, 0);
        ThermalCoeff thermal(m.thermal);
        formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[90], i, m.name.c_str(),
                      Modulus(m.emod[0]).conv(), Modulus(m.emod[1]).conv(), Modulus(m.emod[2]).conv(),
                      m.poiss[0], thermal.conv(), Density(m.wden).conv());
        fnprint(run().messageText);
    }
    if (printed > 0) {
        fnpage(nullptr, 1, 0, 0);
        if (run().spool.good()) run().spool << '\n';
    }
    return 6;
}

// Prints one table per group present, scanning all properties each time: the listing is ordered by
// group, and each property keeps its model number.
int Structure::proppr() {
    if (!echoOn(outputOptions)) return 7;
    // Screen string number of each group's heading block, indexed by the group itself; entry 0
    // only fills the place before group 1.
    static const int headers[10] = {0, 91, 94, 97, 100, 103, 106, 109, 422, 427};
    for (int g = 1; g <= 9; ++g) {
        if (run().groupCounts[g] == 0) continue;
        char** block = &results().screenStrings[headers[g]];
        // A group 2 property takes four lines: the main row, two rows of further values and a
        // blank one. The same count goes to fnpage() so that they are paged together.
        const int lines = g == 2 ? 4 : 1;
        int printed = 0;
        for (int i = 1; i <= properties.count(); ++i) {
            const gp_prop& p = properties[static_cast<std::size_t>(i - 1)];
            if (p.activity != 1 || p.group != g) continue;
            const double* v = p.value;
            const char* name = p.designation.c_str();
            if (printed == 0) {
                // Kept with the lines of the first property (four of a tapered beam's).
                fnpage(block, 2, 1, 0, lines);
                const std::string a = abbr(PROPERTIES, 2), i4 = abbr(PROPERTIES, 4), i6 = abbr(PROPERTIES, 6),
                                  f = abbr(FORCE, 1), d = abbr(PROPERTIES, 1);
                // The headings are split by group exactly as the rows below are: 1, 2, 3 to 7, 8
                // and 9. A change to the columns of one chain has to be made in the other, and in
                // the screen strings both use.
                if (g == 1)
                    formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[112], a.c_str(), i4.c_str(),
                                  i4.c_str(), i4.c_str(), i4.c_str(), i6.c_str());
                else if (g == 2)
                    formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[168], a.c_str(), i4.c_str(),
                                  i4.c_str(), i4.c_str());
                else if (g <= 7)
                    formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[169], a.c_str());
                else if (g == 8)
                    formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[425], a.c_str(), f.c_str(),
                                  f.c_str());
                else
                    formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[430], a.c_str(), d.c_str());
                fnprint(run().messageText);
            }
            ++printed;
            fnpage(block, lines, 0, 0);
            if (g == 1) {
                // The arguments follow the columns of the format, not the order of storage: v[6]
                // comes before v[5]. Those two are printed as stored, while the others are
                // converted with powers 2, 4 and 6 to match the heading.
                formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[114], i, name,
                              shown(v[0], PROPERTIES, 2), shown(v[1], PROPERTIES, 4),
                              shown(v[2], PROPERTIES, 4), shown(v[3], PROPERTIES, 4),
                              shown(v[4], PROPERTIES, 4), v[6], v[5], shown(v[7], PROPERTIES, 6));
                fnprint(run().messageText);
            } else if (g == 2) {
                formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[115], i, name,
                              shown(v[0], PROPERTIES, 2), shown(v[1], PROPERTIES, 4),
                              shown(v[2], PROPERTIES, 4), shown(v[3], PROPERTIES, 4));
                fnprint(run().messageText);
                // Both rows of further values share one format, v[4] to v[7] and then v[8] to
                // v[11], and are printed without conversion.
                formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[117], v[4], v[5], v[6], v[7]);
                fnprint(run().messageText);
                formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[117], v[8], v[9], v[10], v[11]);
                fnprint(run().messageText);
                fnprint("\n");
            } else if (g <= 7) {
                formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[113], i, name,
                              shown(v[0], PROPERTIES, 2));
                fnprint(run().messageText);
            } else if (g == 8) {
                // Only v[1] and v[3] are forces, matching the two force labels in the heading;
                // v[2] and v[4] are printed as stored.
                formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[426], i, name,
                              shown(v[0], PROPERTIES, 2), Force(v[1]).conv(), v[2], Force(v[3]).conv(), v[4]);
                fnprint(run().messageText);
            } else {
                // v[1] is converted with power 1, as its heading label is. It is the same value
                // that __cableld() passes to the wind and ice load.
                formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[431], i, name,
                              shown(v[0], PROPERTIES, 2), shown(v[1], PROPERTIES, 1));
                fnprint(run().messageText);
            }
        }
        // The closing blank line is written only after a table that printed something; a group
        // whose elements all use properties of other groups leaves no trace here.
        if (printed > 0) {
            fnpage(nullptr, 1, 0, 0);
            if (run().spool.good()) run().spool << '\n';
        }
    }
    return 7;
}
