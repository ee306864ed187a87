// The forces section of the beam's report: span by span the extreme shear,
// moment, torsion and deflection of the load cases or of the envelopes of the
// combinations, in summary or in detail, then the support reactions.

#include "beam/beam_report.h"
#include "beam/cont_beam.h"
#include "core/report_texts.h"
#include "core/unrounded.h"
#include "project/file_system.h"
#include "project/project.h"
#include "results/member_span_results.h"
#include "solver/results_state.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

using beam_report::format;

namespace {

using Row = structure_report::TableRows::Row;
using structure_report::keepLarger;
using structure_report::ReactionSigns;

using structure_report::MomentRange;
using structure_report::TableRows;

// A value in its display unit, empty below 0.0001 there.
template <class Q> std::string shown(double internal, const char* fmt) {
    // The cut-off applies to the converted value, so the same internal value can be blank in one
    // display unit and printed in another.
    Q q(internal);
    // The report prints its own decimals: a deflection of 6.68 mm is not
    // first rounded to the whole millimetre of the display.
    const double v = kel::unrounded(q);
    // Callers test the returned text with empty() to decide whether a row has anything to show.
    // With "%7.2f" a value of 0.004 passes the cut-off and is printed as 0.00, so its cell counts
    // as filled, while 0.00005 gives an empty cell.
    return std::fabs(v) < 0.0001 ? std::string() : structure_report::unsignedZero(format(fmt, v));
}

} // namespace

// Builds three tables in turn: forces by member and span, support reactions, and, for a grade
// beam, soil pressures. It returns without writing when the template or one of the two results
// files cannot be opened.
void contBeam::outputForces(std::ostream& out, OutputTypes kind) {
    // The working arrays that ReadBUVM and ReadReact fill for one member or one node at a time.
    // The lambdas below read them directly, so they may be called only between a successful read
    // and the matching _free3spc or _freeReact.
    auto& arrays = spanResults();
    if (loadRTF(beam_report::templatePath(project, "ptoxbm04.rtf").c_str()) != 1) return;
    std::ifstream results(beam_report::resultsPath(project, "out"), std::ios::binary);
    if (!results) return;
    std::ifstream index(beam_report::resultsPath(project, "idx"), std::ios::binary);
    if (!index) return;
    // Both streams are shared by the reads below and must go back to the start before each one.
    // The clear() calls have to come first: seekg does nothing on a stream whose fail bit is still
    // set by an earlier read.
    auto rewind = [&] {
        results.clear();
        index.clear();
        results.seekg(0);
        index.seekg(0);
    };

    // The four kinds split into two independent choices: cases or combinations, and summary or
    // detail. OUT_COMB_SUMMARY sets both flags, OUT_CASE_DETAILS neither.
    const bool combinationKinds = kind == OUT_COMB_SUMMARY || kind == OUT_COMB_DETAILS;
    const bool summary = kind == OUT_CASE_SUMMARY || kind == OUT_COMB_SUMMARY;
    // Factor that turns lengths measured in the span results into the locations printed in the
    // detail rows. It is applied both to whole spans and to the distance of a peak within its
    // span.
    const double w = beam_report::slopeFactor(beamType, rise, run);
    // These four carry no value; they only supply the unit abbreviations for the headings.
    const Force force;
    const Moment moment;
    const Displacement displacement;
    const Length length;
    const char* deflectionFormat = summary ? "%6.3f" : "%7.3f";

    // Takes a number counted from 1, so callers with a zero-based load column pass c + 1.
    auto caseName = [&](int number) { return structure_report::descriptionOfNumber(cases, number); };
    // Holds positions in envelopes, not envelope numbers; ReadVMD needs the number field of the
    // envelope at that position.
    std::vector<int> activeEnvelopes;
    for (int e = 0; e < envelopes.count() && e < static_cast<int>(envelopes.size()); ++e)
        if (envelopes[static_cast<std::size_t>(e)].activity == 1) activeEnvelopes.push_back(e);
    // The numbers returned count from 1. Users check them against 1..columns and subtract 1 before
    // indexing the results, so a combination without a results column is passed over.
    auto combinationsOf = [&](int e) {
        return structure_report::envelopeCombinations(envelopes[static_cast<std::size_t>(e)], combinations.count());
    };

    // The members of the table: beam elements in member order.
    struct Member {
        // Position in elementMap counted from 1, which is the member number printed in the table.
        int number = 0;
        // The element's own number, by which ReadBUVM finds its results.
        int element = 0;
        // Zero-based position in elements, also used to index the vmd records. If elementMap
        // starts with 3, the first member has number 1 and record 2.
        std::size_t record = 0;
    };
    std::vector<Member> members;
    // An entry that points outside elements, or to an element of another group, is skipped but
    // still uses up its k. If entry 2 is such an element, the members are numbered 1, 3 and so on.
    for (int k = 1; k <= elementCount && k <= static_cast<int>(elementMap.size()); ++k) {
        const int at = elementMap[static_cast<std::size_t>(k - 1)];
        if (at < 1 || at > static_cast<int>(elements.size())) continue;
        const elinfo& el = elements[static_cast<std::size_t>(at - 1)];
        if (el.group == 1) members.push_back({k, el.number, static_cast<std::size_t>(at - 1)});
    }
    auto status3 = [&](int member) {
        project->SetMessage2(format("Member %d", member));
        project->UpdateStatus();
    };
    auto status4 = [&](const std::string& text) {
        project->SetMessage3(text);
        project->UpdateStatus();
    };

    // Largest values of the envelopes over each span, kept across envelopes:
    // [member][span] of torsion, shear, moment.
    struct Extremes {
        double T = 0.0, V = 0.0, M = 0.0;
        // Collects the moments at both ends of the scale, since M alone keeps a single value.
        MomentRange range;
    };
    std::vector<std::vector<Extremes>> envelopeExtremes;
    if (kind == OUT_COMB_SUMMARY) {
        rewind();
        // A trial read before anything is written: if the first active envelope, or number 1 when
        // none is active, cannot be read, the combination summary ends here and leaves no
        // half-written section.
        const int first = activeEnvelopes.empty() ? 1 : envelopes[static_cast<std::size_t>(activeEnvelopes[0])].number;
        const bool readable = ReadVMD(results, index, first, FIRST_ORDER_ANALYSIS, DISPLAY_ENVELOPES) == 1;
        // Released before the result is tested, so that the early return holds no envelope data.
        FreeVMD();
        if (!readable) return;
        envelopeExtremes.assign(members.size(), std::vector<Extremes>(static_cast<std::size_t>(GetMaxSpans())));
        for (int e : activeEnvelopes) {
            rewind();
            // An envelope that cannot be read adds nothing to the extremes; the others still
            // count.
            if (ReadVMD(results, index, envelopes[static_cast<std::size_t>(e)].number, FIRST_ORDER_ANALYSIS,
                        DISPLAY_ENVELOPES) != 1) {
                FreeVMD();
                continue;
            }
            for (std::size_t m = 0; m < members.size(); ++m) {
                // A member without a record keeps its zero extremes, which print as blank cells.
                if (members[m].record >= this->results().vmd.size()) continue;
                auto& spans = this->results().vmd[members[m].record];
                // The data may hold more spans than GetMaxSpans gave. The row only grows, so
                // extremes gathered from earlier envelopes stay in place.
                if (envelopeExtremes[m].size() < spans.size()) envelopeExtremes[m].resize(spans.size());
                for (std::size_t s = 0; s < spans.size(); ++s)
                    for (const auto& p : spans[s]) {
                        // Each sampled point carries two values of each quantity: torsion in 1 and
                        // 7, shear in 5 and 10, moment in 6 and 12. Both must be offered, or one
                        // side of the envelope would be lost.
                        Extremes& x = envelopeExtremes[m][s];
                        keepLarger(x.T, p[1]);
                        keepLarger(x.T, p[7]);
                        keepLarger(x.V, p[5]);
                        keepLarger(x.V, p[10]);
                        keepLarger(x.M, p[6]);
                        keepLarger(x.M, p[12]);
                        x.range.offer(p[6]);
                        x.range.offer(p[12]);
                    }
            }
            FreeVMD();
        }
    }

    // The numbers given to printfRTF and to table.write belong together: headings 10 and 11 go
    // with rows 12 and 13 of the summary, headings 6 and 7 with rows 8 and 9 of the details.
    if (summary) {
        printfRTF(out, 10, combinationKinds ? "Combinations" : "Cases");
        printfRTF(out, 11, kel::unitSymbol(force.abbr()), kel::unitSymbol(moment.abbr()),
                  kel::unitSymbol(moment.abbr()), kel::unitSymbol(displacement.abbr()));
    } else {
        printfRTF(out, 6, combinationKinds ? "Combinations" : "Cases");
        printfRTF(out, 7, combinationKinds ? "Comb." : "Case", kel::unitSymbol(force.abbr()),
                  kel::unitSymbol(force.abbr()), kel::unitSymbol(moment.abbr()),
                  kel::unitSymbol(moment.abbr()), kel::unitSymbol(moment.abbr()),
                  kel::unitSymbol(length.abbr()), kel::unitSymbol(moment.abbr()),
                  kel::unitSymbol(displacement.abbr()));
    }

    TableRows table;
    // Distance from the beam's start to the start of the current member, with the slope factor
    // already applied. It grows by the member's spans at the end of each pass.
    double K = 0.0;
    for (std::size_t m = 0; m < members.size(); ++m) {
        const Member& member = members[m];
        status3(member.number);
        rewind();
        // Set by ReadBUVM to the number of load columns, that is cases or combinations; it bounds
        // the column loops and checks below.
        int columns = 0;
        if (ReadBUVM(results, index, member.element, FIRST_ORDER_ANALYSIS,
                     combinationKinds ? DISPLAY_COMBINATIONS : DISPLAY_CASES, columns) != 1) {
            continue;
        }
        // A span count of zero is treated as one span.
        const int spans = std::max(1, elements[member.record].span_count);
        // Index of the last station, or -1 when the span has none in this column. Loops that run
        // up to it then do nothing, and code that indexes with it has to test for the negative
        // value first.
        auto lastStation = [&](int s, int c) {
            return arrays._nbrks[static_cast<std::size_t>(s)][static_cast<std::size_t>(c)] - 1;
        };
        // Evaluates the section forces at station k of the span and passes on only shear, moment
        // and torsion. The other locals exist because _vm3_at_x needs somewhere to put its
        // remaining results.
        auto station = [&](int s, int c, int k, double& V, double& M, double& T) {
            double axial, fy, mx, ly, dmx, fx, my, lx, dmy;
            arrays._vm3_at_x(arrays._xp[static_cast<std::size_t>(s)][static_cast<std::size_t>(c)]
                                       [static_cast<std::size_t>(k)],
                             &axial, &T, &fy, &mx, &ly, &dmx, &fx, &my, &lx, &dmy, c, s, 4);
            V = fy;
            M = mx;
        };
        auto maxMoment = [&](int s, int c) {
            return arrays._maxmom[static_cast<std::size_t>(s)][0][static_cast<std::size_t>(c)];
        };
        auto maxDeflection = [&](int s, int c) {
            return arrays._maxd[static_cast<std::size_t>(s)][0][static_cast<std::size_t>(c)];
        };
        // The coordinate of the last station serves as the span's length. Load column 0 is enough,
        // as the length does not depend on the load; a span without stations counts as 0.
        auto spanLength = [&](int s) {
            const int c = 0;
            const int last = lastStation(s, c);
            return last >= 0 ? arrays._xp[static_cast<std::size_t>(s)][0][static_cast<std::size_t>(last)]
                             : 0.0;
        };
        // The largest non-zero deflection over a list of combination numbers.
        auto combinationDeflection = [&](int s, const std::vector<int>& list) {
            // Stays 0.0, and so prints as blank, when no listed combination has a results column
            // or a deflection.
            double d = 0.0;
            for (int n : list)
                if (n >= 1 && n <= columns && maxDeflection(s, n - 1) != 0.0) keepLarger(d, maxDeflection(s, n - 1));
            return d;
        };
        // A combination used by two envelopes appears twice here. That is harmless because the
        // list only feeds maxima.
        std::vector<int> allCombinations;
        for (int e : activeEnvelopes)
            for (int n : combinationsOf(e)) allCombinations.push_back(n);

        // The member number is printed on the first row actually added, not on the row of span 1,
        // which may be dropped as empty.
        bool memberShown = false;
        if (summary) {
            for (int s = 0; s < spans; ++s) {
                double V = 0.0, M = 0.0, T = 0.0, D = 0.0;
                MomentRange range;
                if (kind == OUT_CASE_SUMMARY) {
                    // The case summary searches each station of each load column, so V, M, T and D
                    // of one row may come from different cases.
                    for (int c = 0; c < columns; ++c) {
                        for (int k = 0; k <= lastStation(s, c); ++k) {
                            double v, mm, t;
                            station(s, c, k, v, mm, t);
                            keepLarger(V, v);
                            keepLarger(M, mm);
                            range.offer(mm);
                            keepLarger(T, t);
                        }
                        // The stored peak is offered besides the stations, because a maximum
                        // between two stations would otherwise be missed.
                        keepLarger(M, maxMoment(s, c));
                        range.offer(maxMoment(s, c));
                        keepLarger(D, maxDeflection(s, c));
                    }
                } else if (m < envelopeExtremes.size() && static_cast<std::size_t>(s) < envelopeExtremes[m].size()) {
                    const Extremes& x = envelopeExtremes[m][static_cast<std::size_t>(s)];
                    V = x.V;
                    M = x.M;
                    range = x.range;
                    T = x.T;
                    // The envelope extremes hold no deflection, so it is taken from the span
                    // results of the combinations behind the active envelopes.
                    D = combinationDeflection(s, allCombinations);
                    // The peak between the span ends, which the envelope's
                    // sampled points can miss.
                    for (int n : allCombinations)
                        if (n >= 1 && n <= columns) {
                            keepLarger(M, maxMoment(s, n - 1));
                            range.offer(maxMoment(s, n - 1));
                        }
                }
                // The span's extreme moments of both signs: the support
                // moment of a continuous span alone hides the one between.
                std::string moments = structure_report::momentPair(shown<Moment>(range.largest, "%7.2f"),
                                                                   shown<Moment>(range.least, "%7.2f"));
                // Falls back to the single largest moment when the pair gives no text.
                if (moments.empty()) moments = shown<Moment>(M, "%7.2f");
                // Cells in order: member, span, shear, moments, torsion, deflection. The member
                // cell is filled only once the row is known to be kept.
                Row row = {
                    std::string(), format("%d", s + 1),       shown<Force>(V, "%7.2f"),
                    moments,       shown<Moment>(T, "%7.2f"), shown<Displacement>(D, deflectionFormat)};
                // With several load columns a span whose four values are all blank is dropped.
                // With exactly one, its row is kept, so that the table still lists each span of
                // the beam.
                const int loadColumns = combinationKinds ? static_cast<int>(activeEnvelopes.size()) : columns;
                const bool any = !row[2].empty() || !row[3].empty() || !row[4].empty() || !row[5].empty();
                if (any || loadColumns == 1) {
                    if (!memberShown) row[0] = format("%d", member.number);
                    memberShown = true;
                    table.add(std::move(row));
                }
            }
        } else {
            // Detail rows of the member, span by span and column by column.
            std::vector<std::vector<Row>> rows(static_cast<std::size_t>(spans));
            // Rows are collected by span first, because the envelope branch runs through envelopes
            // outside and spans inside, while the table lists the rows of one span together.
            auto detailRow = [&](int s, const std::string& name, double v1, double v2, double m1, double m2,
                                 double mMax, double at, double t, double d) {
                // Cells 0 and 1, member and span, stay empty here; they are set when the rows are
                // moved to the table and the first one shown is known.
                Row row(11);
                row[2] = name;
                // End shears are blank only when exactly zero, unlike the other cells, which go
                // through the cut-off in shown().
                row[3] = v1 == 0.0 ? std::string() : format("%7.2f", Force(v1).conv());
                row[4] = v2 == 0.0 ? std::string() : format("%7.2f", Force(v2).conv());
                row[5] = shown<Moment>(m1, "%7.2f");
                row[6] = shown<Moment>(m2, "%7.2f");
                row[7] = shown<Moment>(mMax, "%7.2f");
                // A location means something only beside a printed peak moment, so it stays blank
                // when that cell is blank.
                if (!row[7].empty()) row[8] = format("%7.2f", Length(at).conv());
                row[9] = shown<Moment>(t, "%7.2f");
                row[10] = shown<Displacement>(d, deflectionFormat);
                rows[static_cast<std::size_t>(s)].push_back(std::move(row));
            };
            // Start of the current span along the beam; it moves on by one span length after all
            // load columns of the span are done.
            double start = K;
            if (kind == OUT_CASE_DETAILS) {
                for (int s = 0; s < spans; ++s) {
                    for (int c = 0; c < columns; ++c) {
                        const std::string name = caseName(c + 1);
                        status4(format("Span %d Load Case %s", s + 1, name.c_str()));
                        const int last = lastStation(s, c);
                        // Without stations there is no last index for the end values read below,
                        // so the column gets no row.
                        if (last < 0) continue;
                        const std::size_t ss = static_cast<std::size_t>(s), cc = static_cast<std::size_t>(c);
                        double T = 0.0;
                        // The largest torsion has to be searched for station by station, whereas
                        // the peak moment and the deflection are read ready-made.
                        for (int k = 0; k <= last; ++k) {
                            double v, mm, t;
                            station(s, c, k, v, mm, t);
                            keepLarger(T, t);
                        }
                        // The first value of each pair comes from station 0, the second from the
                        // last station. The location adds the distance within the span to the
                        // span's start: with w = 1, a first span of 6 and a peak 2.5 into the
                        // second, it is 8.5.
                        detailRow(s, name, arrays._vr[ss][cc][1][0],
                                  arrays._vl[ss][cc][1][static_cast<std::size_t>(last)],
                                  arrays._mr[ss][cc][0][0],
                                  arrays._ml[ss][cc][0][static_cast<std::size_t>(last)], maxMoment(s, c),
                                  start + w * arrays._xdist[ss][0][cc], T, maxDeflection(s, c));
                    }
                    start += w * spanLength(s);
                }
            } else {
                for (int e : activeEnvelopes) {
                    const st_envls& envelope = envelopes[static_cast<std::size_t>(e)];
                    status4(format("Load Combination %s", envelope.description.c_str()));
                    const std::vector<int> list = combinationsOf(e);
                    // Opened anew for each envelope, so they start at the beginning without
                    // rewind(). The member's arrays from ReadBUVM must stay loaded meanwhile,
                    // since the peak moment and deflection below are read from them.
                    std::ifstream eo(beam_report::resultsPath(project, "out"), std::ios::binary);
                    std::ifstream ei(beam_report::resultsPath(project, "idx"), std::ios::binary);
                    if (ReadVMD(eo, ei, envelope.number, FIRST_ORDER_ANALYSIS, DISPLAY_ENVELOPES) != 1 ||
                        member.record >= this->results().vmd.size()) {
                        FreeVMD();
                        continue;
                    }
                    // Each envelope runs through the same spans again, so the location starts over
                    // at the member's start.
                    double spanStart = K;
                    const auto& pointSpans = this->results().vmd[member.record];
                    for (int s = 0; s < spans && static_cast<std::size_t>(s) < pointSpans.size(); ++s) {
                        const auto& p = pointSpans[static_cast<std::size_t>(s)];
                        if (p.empty()) continue;
                        // Compares magnitudes but returns the signed value: 80 and -120 give -120.
                        // On equal magnitudes the first one wins.
                        auto larger = [](double a, double b) { return std::fabs(b) > std::fabs(a) ? b : a; };
                        const double v1 = larger(p.front()[5], p.front()[10]);
                        const double v2 = larger(p.back()[5], p.back()[10]);
                        const double m1 = larger(p.front()[6], p.front()[12]);
                        const double m2 = larger(p.back()[6], p.back()[12]);
                        double T = 0.0;
                        for (const auto& q : p) {
                            keepLarger(T, q[1]);
                            keepLarger(T, q[7]);
                        }
                        // The peak between the ends from the span results, where the
                        // shear is zero, as the load-case rows give it: the
                        // envelope's points are only samples of the curve.
                        const structure_report::PeakMoment peak = structure_report::spanPeak(*this, s, 0, list, columns);
                        detailRow(s, envelope.description, v1, v2, m1, m2, peak.value, spanStart + w * peak.at, T,
                                  combinationDeflection(s, list));
                        // Entry 11 of the last point is its distance along the span, which makes
                        // it the span's length here.
                        spanStart += w * p.back()[11];
                    }
                    FreeVMD();
                }
            }
            const int loadColumns = combinationKinds ? static_cast<int>(activeEnvelopes.size()) : columns;
            for (auto& spanRows : rows) {
                bool spanShown = false;
                // The span index is recovered from the element's address within rows. This works
                // only because spanRows is a reference; a loop over copies would give a
                // meaningless difference.
                const std::size_t s = static_cast<std::size_t>(&spanRows - rows.data());
                for (Row& row : spanRows) {
                    bool any = false;
                    // Cell 8, the location, is left out because it is filled only when cell 7 is.
                    for (int f : {3, 4, 5, 6, 7, 9, 10}) any = any || !row[static_cast<std::size_t>(f)].empty();
                    if (!any && loadColumns != 1) continue;
                    if (!memberShown) row[0] = format("%d", member.number);
                    if (!spanShown) row[1] = format("%d", static_cast<int>(s) + 1);
                    memberShown = spanShown = true;
                    table.add(std::move(row));
                }
            }
        }
        // Must come before _free3spc, because spanLength still reads the station arrays.
        for (int s = 0; s < spans; ++s) K += w * spanLength(s);
        arrays._free3spc(spans, columns);
    }
    // Clears the span or combination text that the detail branches left in the status line.
    if (!summary) status4("");
    if (summary)
        table.write(*this, out, 12, 13);
    else
        table.write(*this, out, 8, 9);

    // The first-order reactions of a node in the load columns the report
    // shows, into _reacts: their count, or -1 (and nothing held) when the
    // results hold none.
    auto readReactions = [&](int node) {
        // Reads through the same two streams as the member loop, hence the rewind. On failure the
        // arrays are freed here, so a caller that gets -1 just moves on; after a count of zero or
        // more the caller must call _freeReact itself.
        rewind();
        int columns = 0, local = 0;
        if (ReadReact(results, index, node, FIRST_ORDER_ANALYSIS,
                      combinationKinds ? DISPLAY_COMBINATIONS : DISPLAY_CASES, columns, local) != 1 ||
            !arrays._reacts) {
            arrays._freeReact();
            return -1;
        }
        return columns;
    };

    // Reactions of the supports on the beam; springs' ground nodes lie below.
    std::vector<const ninfo*> supports;
    for (const ninfo* n : drawingNodes())
        if (n->y >= 0.0 && n->code[1] != 0) supports.push_back(n);
    // Orders the supports along the beam so that their numbers rise with x. Nodes at the same x
    // keep their drawing order.
    std::stable_sort(supports.begin(), supports.end(), [](const ninfo* a, const ninfo* b) { return a->x < b->x; });
    printfRTF(out, 14);
    printfRTF(out, 15, combinationKinds ? "Comb." : "Case", kel::unitSymbol(force.abbr()),
              kel::unitSymbol(force.abbr()), kel::unitSymbol(moment.abbr()));
    TableRows reactions;
    // Counts only supports whose reactions could be read; it is not the node number.
    int supportNumber = 0;
    // The row of a combination whose reaction takes the other sign than the
    // support's largest one is named after the combination.
    auto oppositeName = [&](int column, double ry) {
        return structure_report::oppositeReactionName(
            structure_report::descriptionOfNumber(combinations, column + 1), ry);
    };
    // The support number appears only on a support's first row; the rows after it leave that cell
    // blank.
    auto reactionRow = [&](bool first, const std::string& name, double rx, double ry, double mz) {
        reactions.add({first ? format("%d", supportNumber) : std::string(), name, format("%7.2f", Force(rx).conv()),
                       format("%7.2f", Force(ry).conv()), format("%7.2f", Moment(mz).conv())});
    };
    for (const ninfo* node : supports) {
        const int columns = readReactions(node->number);
        if (columns < 0) continue;
        ++supportNumber;
        // Remembers where this support's rows begin, so that keepTogether can later bind them as
        // one block.
        const std::size_t firstRow = reactions.size();
        // Rows 0, 1 and 5 of _reacts are the ones printed as Rx, Ry and the moment. The three
        // lambdas are valid only until _freeReact at the end of the pass.
        auto rx = [&](int c) { return arrays._reacts[0][c]; };
        auto ry = [&](int c) { return arrays._reacts[1][c]; };
        auto mz = [&](int c) { return arrays._reacts[5][c]; };
        // A summary row holds one column's own reactions: the column of the
        // largest Ry leads, and a column that gives Rx or the moment its
        // largest value follows on a row of its own.
        std::vector<std::vector<double>> kept;
        // Runs parallel to kept: names[i] belongs to kept[i], so both must be extended together.
        std::vector<std::string> names;
        auto summaryRows = [&] {
            const std::vector<std::size_t> order = structure_report::governingColumns(kept);
            // With no governing column the support still gets a row of zeros, so it does not
            // vanish from the summary.
            if (order.empty()) reactionRow(true, std::string(), 0.0, 0.0, 0.0);
            for (std::size_t i = 0; i < order.size(); ++i) {
                // The kept values are stored as Ry, Rx, moment, with Ry in front because it
                // decides the leading row; they are put back in printing order here.
                const std::vector<double>& r = kept[order[i]];
                reactionRow(i == 0, names[order[i]], r[1], r[0], r[2]);
            }
        };
        if (kind == OUT_CASE_SUMMARY || kind == OUT_CASE_DETAILS) {
            bool first = true;
            for (int c = 0; c < columns; ++c) {
                // The test looks at Ry alone and in internal units, not in the display units that
                // shown() uses.
                if (std::fabs(ry(c)) < 0.0001) continue;
                if (kind == OUT_CASE_DETAILS) {
                    reactionRow(first, caseName(c + 1), rx(c), ry(c), mz(c));
                    first = false;
                    continue;
                }
                kept.push_back({ry(c), rx(c), mz(c)});
                names.push_back(caseName(c + 1));
            }
            if (kind == OUT_CASE_SUMMARY) summaryRows();
        } else {
            bool first = true;
            // A support that one pattern presses down and another lifts
            // needs both: the bearing, and a tie-down for the uplift. The
            // largest reaction alone would hide the smaller of the two.
            ReactionSigns overall;
            for (int e : activeEnvelopes) {
                // The three maxima are sought separately, so an envelope's row may combine values
                // from different combinations.
                double ex = 0.0, ey = 0.0, ez = 0.0;
                ReactionSigns signs;
                for (int n : combinationsOf(e)) {
                    if (n < 1 || n > columns) continue;
                    keepLarger(ex, rx(n - 1));
                    keepLarger(ez, mz(n - 1));
                    keepLarger(ey, ry(n - 1));
                    // Offers the zero-based column, so the index that opposite() returns can be
                    // used directly in rx, ry and mz; a negative one means there is no reaction of
                    // the other sign.
                    signs.offer(n - 1, ry(n - 1));
                }
                overall.offer(signs);
                const std::string& envelopeName = envelopes[static_cast<std::size_t>(e)].description;
                if (kind == OUT_COMB_DETAILS) {
                    reactionRow(first, envelopeName, ex, ey, ez);
                    first = false;
                    // If one combination gives Ry = 120 and another -15, the envelope's row shows
                    // 120 and a second row follows with -15. That second row holds the Rx and
                    // moment of its own combination, not maxima.
                    if (const int c = signs.opposite(ey); c >= 0)
                        reactionRow(false, oppositeName(c, ry(c)), rx(c), ry(c), mz(c));
                    continue;
                }
                kept.push_back({ey, ex, ez});
                names.push_back(envelopeName);
            }
            if (kind == OUT_COMB_SUMMARY) {
                summaryRows();
                // The leading row is the one whose Ry the other sign is measured against, so the
                // same order as in summaryRows is needed here. The extra row is looked for across
                // all active envelopes, not just the leading one.
                const std::vector<std::size_t> order = structure_report::governingColumns(kept);
                if (!order.empty())
                    if (const int c = overall.opposite(kept[order[0]][0]); c >= 0)
                        reactionRow(false, oppositeName(c, ry(c)), rx(c), ry(c), mz(c));
            }
        }
        reactions.keepTogether(firstRow);
        arrays._freeReact();
    }
    reactions.write(*this, out, 16, 17);

    // A grade beam bears on the soil along its length: the largest soil
    // pressure of each case or combination, at the row where it acts.
    if (beamType != BEAM_GRADE) return;
    // Keeps the largest pressure together with the place where it acts. The found flag lets the
    // first value in even if it is negative, which a plain comparison with the initial 0.0 would
    // refuse; on a tie the earlier place stays.
    struct Largest {
        double pressure = 0.0, at = 0.0;
        bool found = false;
        void keep(double p, double x) {
            if (found && p <= pressure) return;
            pressure = p;
            at = x;
            found = true;
        }
    };
    std::vector<Largest> largest; // per load column of the results file
    // Runs through the elements again, this time for those of group 3 that join a node of the beam
    // to a ground node below it. The reaction at the ground node gives the pressure, the beam node
    // its place.
    for (int e = 1; e <= elementCount && e <= static_cast<int>(elementMap.size()); ++e) {
        const int at = elementMap[static_cast<std::size_t>(e - 1)];
        if (at < 1 || at > static_cast<int>(elements.size())) continue;
        const elinfo& bar = elements[static_cast<std::size_t>(at - 1)];
        // The sign of a stored node number is dropped before the lookup.
        const ninfo* row = nodeNumbered(std::abs(bar.node1));
        const ninfo* ground = nodeNumbered(std::abs(bar.node2));
        // The null tests must stay ahead of the look at ground->y.
        if (bar.group != 3 || row == nullptr || ground == nullptr || ground->y >= 0.0) continue;
        const int columns = readReactions(ground->number);
        if (columns < 0) continue;
        // Grows to the largest column count met so far and keeps the maxima already found.
        if (static_cast<int>(largest.size()) < columns) largest.resize(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c)
            largest[static_cast<std::size_t>(c)].keep(soilPressure(e, arrays._reacts[1][c]), row->x);
        arrays._freeReact();
    }
    // No ground node gave reactions, so there is no pressure table to write.
    if (largest.empty()) return;
    const Pressure pressureUnit;
    TableRows pressures;
    auto pressureRow = [&](const std::string& name, const Largest& l) {
        pressures.add({name, format("%7.2f", Pressure(l.pressure).conv()), format("%7.2f", Length(l.at).conv())});
    };
    if (!combinationKinds) {
        // A case without a pressure, or with one below 1e-9 in internal units, gets no row.
        for (std::size_t c = 0; c < largest.size(); ++c)
            if (largest[c].found && std::fabs(largest[c].pressure) >= 1e-9)
                pressureRow(caseName(static_cast<int>(c) + 1), largest[c]);
    } else {
        // An envelope takes the highest of its combinations' maxima together with that
        // combination's location, so pressure and place on a row belong to each other.
        for (int e : activeEnvelopes) {
            Largest l;
            for (int n : combinationsOf(e))
                if (n >= 1 && n <= static_cast<int>(largest.size()) && largest[static_cast<std::size_t>(n - 1)].found)
                    l.keep(largest[static_cast<std::size_t>(n - 1)].pressure, largest[static_cast<std::size_t>(n - 1)].at);
            if (l.found) pressureRow(envelopes[static_cast<std::size_t>(e)].description, l);
        }
    }
    // Tested before the headings are written, so that they do not appear above an empty table.
    if (pressures.empty()) return;
    printfRTF(out, 18);
    printfRTF(out, 19, combinationKinds ? "Comb." : "Case", kel::unitSymbol(pressureUnit.abbr()),
              kel::unitSymbol(Length().abbr()));
    pressures.write(*this, out, 20, 21);
}
