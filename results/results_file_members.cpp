// The member blocks of struct.out: end forces of every element span, and the
// shear-moment-deflection blocks (point lines and station data) of every
// span for the load cases, the combinations and the envelopes.

#include "core/parallel.h"
#include "core/rep_error.h"
#include "core/text_routines.h"
#include "model/structure.h"
#include "project/bfile.h"
#include "project/project.h"
#include "results/member_span_results.h"
#include "results/member_walk.h"
#include "results/results_tags.h"
#include "results/results_text.h"
#include "results/set_aside_spans.h"
#include "results/span_internal.h"
#include "solver/list_walk.h"
#include "solver/numerics/allocation_report.h"
#include "solver/results_state.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// What a member block of the results file reads: the end-force file, the
// span force matrices and the held node rows, opened in that order (and
// released in the reverse); `ok` is false when the end forces cannot be
// opened or the matrices made.
struct MemberBlockSources {
    explicit MemberBlockSources(Structure& s) : forces(s.PProject()) {
        if (!kel::openEndForces(s, forces)) return;
        matrices.emplace(s);
        if (!matrices->ok()) return;
        held.emplace(s);
        ok = true;
    }
    BFile forces;
    std::optional<kel::SpanForceMatrices> matrices;
    std::optional<kel::spans::HeldResultFiles> held;
    bool ok = false;
};

// The largest and smallest value of each point-line column over a block.
// They start from "no value yet", so that a block whose values are all
// positive reports its true minimum (and all negative its true maximum).
struct Accumulators {
    static constexpr double none = 1e300;
    Accumulators() {
        for (int k = 0; k < 11; ++k) {
            minimum[k] = none;
            maximum[k] = -none;
        }
    }
    // A column that no line reached reports 0.
    void settle() {
        for (int k = 0; k < 11; ++k) {
            if (minimum[k] == none) minimum[k] = 0.0;
            if (maximum[k] == -none) maximum[k] = 0.0;
        }
    }
    // Takes in the extremes of a part of the block: the same as if its
    // lines had come here one by one (the first of equal values stays).
    void merge(const Accumulators& part) {
        for (int k = 0; k < 11; ++k) {
            minimum[k] = std::min(minimum[k], part.minimum[k]);
            maximum[k] = std::max(maximum[k], part.maximum[k]);
        }
    }
    double minimum[11];
    double maximum[11];
};

// The entry of one load column of a span, made apart from the file so that
// the entries of a member are made on every core and written afterwards in
// their order: its text, where the end of its point lines falls in it (the
// index's second offset) and the extremes of its lines.
struct Entry {
    kel::ResultsText text;
    std::size_t linesEnd = 0;
    Accumulators acc;
    std::vector<kel::AllocationFailure> failures;
    // Empty again, keeping the storage of the text for the next member.
    void clear() {
        text.openInMemory();
        linesEnd = 0;
        acc = Accumulators();
        failures.clear();
    }
};

// The entries of a run of a member's spans, made on every core and written
// in their order: an entry's text is taken from the free ones when its work
// begins and given back once it is written, so that only the entries made
// ahead of the writing hold text at once (one when the thread is alone),
// not the whole run's. Their storage is kept from run to run.
class Entries {
public:
    // Starts a run of `count` entries; every entry is free again (a run that
    // ended by an exception may have left some taken).
    void begin(std::size_t count) {
        free.clear();
        for (const std::unique_ptr<Entry>& e : entries) free.push_back(e.get());
        taken.assign(count, nullptr);
    }
    // Entry i of the run, empty; any thread may take one.
    Entry& take(std::size_t i) {
        Entry* e = nullptr;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            if (free.empty()) {
                entries.push_back(std::make_unique<Entry>());
                e = entries.back().get();
            } else {
                e = free.back();
                free.pop_back();
            }
        }
        e->clear();
        taken[i] = e;
        return *e;
    }
    // Entry i as it was made (once its work has ended).
    const Entry& operator[](std::size_t i) const { return *taken[i]; }
    // Entry i is written: its storage serves the next entry taken.
    void giveBack(std::size_t i) {
        const std::lock_guard<std::mutex> lock(mutex);
        free.push_back(std::exchange(taken[i], nullptr));
    }

private:
    std::mutex mutex;
    std::vector<std::unique_ptr<Entry>> entries;
    std::vector<Entry*> free;
    std::vector<Entry*> taken;
};

// The entries of the results file's writers, kept for the next writer of the
// thread: the storage freed and allocated again cost more than its text.
Entries& keptEntries() {
    thread_local Entries entries;
    return entries;
}

// Members of few entries, recorded one after another by the thread that
// builds their spans (their values lie in the structure's span arrays, which
// the next member's build takes over) and then formatted, each into a text of
// its own on any core, and written in their order with their index lines. A
// frame's members have an entry or two each: formatting them one member at a
// time would keep the writing on one core. A full batch is formatted by the
// other cores while the thread records the next, and written, in order, by
// the last of them to the file and the index, which the thread leaves alone
// until the batch is done: it waits for it when the next is full in turn or
// when anything else goes to the file.
class RecordedMembers {
public:
    // Starts the next member: its lines go to text(), its index lines to
    // index().
    void begin() {
        Batch& b = batches[filling];
        if (b.used > 0) weight += b.members[b.used - 1]->text.recordedPieces();
        if (b.members.size() <= b.used) b.members.push_back(std::make_unique<Member>());
        Member& m = *b.members[b.used++];
        m.text.openRecording();
        m.index.openRecording();
    }
    kel::ResultsText& text() { return current().text; }
    kel::ResultsText& index() { return current().index; }
    // As many lines as are worth waking the other cores for, whether the
    // members' entries are long or short, and few enough that their text
    // made apart stays small: two batches are held at once, one recorded
    // while the other is formatted, in no more memory than one of twice
    // the lines took when the thread waited for each batch.
    bool full() const {
        const Batch& b = batches[filling];
        return weight + (b.used > 0 ? b.members[b.used - 1]->text.recordedPieces() : 0) >= 2048;
    }
    // Waits for the batch in the background, if any, dropping what it
    // threw: run when a writer ends, by an exception too, so that no body
    // writes to its files afterwards.
    void settle() noexcept {
        try {
            writeRendered();
        } catch (...) {
            // The writer ends with its own failure, or had waited already.
        }
    }
    // Forgets what was recorded and not written (a writer that ended by an
    // exception), keeping the storage.
    void clear() {
        try {
            rendering.wait();
        } catch (...) {
            // Its text is dropped with the rest.
        }
        for (Batch& b : batches) b.used = 0;
        weight = 0;
    }
    // Waits for the batch handed to the other cores before, if any, then
    // hands them the members recorded so far, to be formatted and written to
    // `out` (their index lines to `index`, when there is one) while the
    // calling thread records the next ones.
    void pass(kel::ResultsText& out, kel::ResultsText* index) {
        writeRendered();
        Batch& b = batches[filling];
        weight = 0;
        if (b.used == 0) return;
        Batch* batch = &b;
        const int count = static_cast<int>(b.used);
        batch->formatted.store(0, std::memory_order_relaxed);
        batch->formatFailed.store(false, std::memory_order_relaxed);
        rendering.start(count + 1, [batch, count, &out, index](int i) {
            if (i < count) {
                Member& m = *batch->members[static_cast<std::size_t>(i)];
                struct Counted {
                    Batch* batch;
                    int count;
                    ~Counted() {
                        if (batch->formatted.fetch_add(1, std::memory_order_acq_rel) + 1 == count)
                            batch->formatted.notify_one();
                    }
                } counted{batch, count};
                try {
                    m.text.render(m.rendered, m.places);
                } catch (...) {
                    batch->formatFailed.store(true, std::memory_order_relaxed);
                    throw;
                }
                return;
            }
            // The last body: the bodies are taken in order, so every member
            // is being formatted or done when it begins.
            for (int now = batch->formatted.load(std::memory_order_acquire); now < count;
                 now = batch->formatted.load(std::memory_order_acquire))
                batch->formatted.wait(now, std::memory_order_acquire);
            // A member that could not be formatted leaves the batch unwritten;
            // its failure reaches the thread at the wait.
            if (batch->formatFailed.load(std::memory_order_relaxed)) return;
            for (std::size_t k = 0; k < batch->used; ++k) write(*batch->members[k], out, index);
        });
        filling = 1 - filling;
    }
    // Formats the members recorded so far on every core and writes them in
    // order to `out`, their index lines (when there is an index) to `index`,
    // after the batch formatted in the background.
    void writeTo(kel::ResultsText& out, kel::ResultsText* index) {
        writeRendered();
        Batch& b = batches[filling];
        weight = 0;
        if (b.used == 0) return;
        kel::parallelForInOrder(
            static_cast<int>(b.used),
            [&](int i) {
                Member& m = *b.members[static_cast<std::size_t>(i)];
                m.text.render(m.rendered, m.places);
            },
            [&](int i) { write(*b.members[static_cast<std::size_t>(i)], out, index); });
        b.used = 0;
    }

private:
    struct Member {
        kel::ResultsText text;
        kel::ResultsText index;
        std::string rendered;
        std::vector<long> places;
    };
    struct Batch {
        std::vector<std::unique_ptr<Member>> members;
        std::size_t used = 0;
        // Of a batch handed to the other cores: its members formatted so
        // far, and whether one could not be.
        std::atomic<int> formatted{0};
        std::atomic<bool> formatFailed{false};
    };
    Member& current() {
        Batch& b = batches[filling];
        return *b.members[b.used - 1];
    }
    static void write(const Member& m, kel::ResultsText& out, kel::ResultsText* index) {
        if (index != nullptr) index->writeRecorded(m.index, m.places, out.position());
        out.write(m.rendered);
    }
    // The batch handed to the other cores, once they have formatted and
    // written it.
    void writeRendered() {
        if (!rendering.pending()) return;
        struct Done {
            Batch& b;
            ~Done() { b.used = 0; }
        } done{batches[1 - filling]};
        rendering.wait();
    }

    // One batch is recorded while the other may be formatted in the
    // background; each keeps its members' storage.
    Batch batches[2];
    int filling = 0;
    std::size_t weight = 0;
    kel::BackgroundJob rendering;
};

// The recorded members of the results file's writers, kept for the next
// writer of the thread with their storage (see keptEntries); each writer
// starts them empty.
RecordedMembers& keptMembers() {
    thread_local RecordedMembers members;
    members.clear();
    return members;
}

// Settles the recorded members when the writer that uses them ends.
struct SettledAtEnd {
    RecordedMembers& members;
    ~SettledAtEnd() { members.settle(); }
};

// Writes an entry made apart at the end of `out`.
void append(kel::ResultsText& out, const Entry& e, std::size_t from, std::size_t to) {
    out.write(e.text.gathered().data() + from, to - from);
}

// The columns of the combinations that an envelope's list names, in list
// order, each once; numbers that have no column are left out.
std::vector<int> listedColumns(const Structure& s, const std::string& list, const int* numbers) {
    std::vector<int> columns;
    kel::forEachListValue(list.c_str(), s.results().combinationColumns, [&](int n) {
        for (int c = 0; c < s.results().combinationColumns; ++c)
            if (numbers[c] == n) {
                if (std::find(columns.begin(), columns.end(), c) == columns.end()) columns.push_back(c);
                break;
            }
    });
    return columns;
}

// One entry to be made: a span and a load column, or (in the envelope
// pass) a span and an active envelope (its place in the list of them).
struct Task {
    int span;
    int item;
};

// An active envelope (its index in the structure's list) and the columns of
// the combinations it lists.
struct ActiveEnvelope {
    int index;
    std::vector<int> columns;
};

} // namespace

int Structure::_ascifor(kel::ResultsText& out, double** combination, int combinations, const int* numbers,
                        kel::BuiltMember* builtMember) {
    auto& arrays = spanResults();
    MemberBlockSources sources(*this);
    if (!sources.ok) return -1;
    kel::SpanForceMatrices& m = *sources.matrices;
    const bool cases = combinations == 0;
    const int columns = cases ? results().loadCaseCount : combinations;
    // A member's spans, their end forces and the lines made apart from
    // them; a member of fewer lines than columnsToShare is written on the
    // calling thread.
    constexpr int columnsPerRun = 32;
    constexpr int columnsToShare = 128;
    std::vector<kel::SpanGeometry> geometry;
    std::vector<std::vector<double>> forces;
    Entries& entries = keptEntries();
    // Members of few lines; what was recorded is written before anything
    // else goes to the file, and before a failure is returned.
    RecordedMembers& recorded = keptMembers();
    const SettledAtEnd settled{recorded};
    const auto failed = [&] {
        recorded.writeTo(out, nullptr);
        return -1;
    };
    const bool alone = kel::parallelThreads() == 1;

    out.print("#Format for Element Forces\n");
    out.print("#Header\n");
    if (cases) out.print("#Number of Active Load Cases\n");
    out.print("#Group Header\n");
    out.print("#Group Number  i.e. Beam=1,NP Beam=2, Truss=3 etc)\n");
    out.print("#Element Number\n");
    out.print("#Span Number\n");
    out.print(cases ? "#    Load Case NE Node Axial Torsion Vx My Max My Loc Vy Mx Max Mx Loc\n"
                    : "#    Load Comb NE Node Axial Torsion Vx My Max My Loc Vy Mx Max Mx Loc\n");
    out.print("#              PE Node Axial Torsion Vx My Max Dx Loc Vy Mx Max Dy Loc\n");
    out.print("#Stored as: int int 10(double)\n");
    out.print("#              int 10(double)\n");
    out.print("#Units are pounds and inches\n");
    out.print("%s\n", kel::analysisTag(kel::analysisOfPass(results().resultsPass)));
    if (cases) {
        out.print("%s\n", kel::forcesTag(DISPLAY_CASES));
        out.print("%d\n", kel::activeCaseCount(*this));
    } else {
        out.print("%s\n", kel::forcesTag(DISPLAY_COMBINATIONS));
    }

    for (int group = 1; group <= groupCount; ++group) {
        if (!kel::groupHasElements(*this, group)) continue;
        recorded.writeTo(out, nullptr);
        out.print("~GROUP\n%d\n", group);
        if (sources.forces.sqrewind() == -1) return -1;
        for (int element = 1; element <= elementCount; ++element) {
            const int record = kel::memberRecord(*this, element, group, results().resultsPass);
            if (record == 0) continue;
            kel::loadMember(*this, record);
            const int spans = kel::memberSpans(curElement);
            // A member of many lines makes them apart on every core; one of
            // few is recorded with the members around it (alone, the thread
            // writes it at once).
            const bool many = group < 10 && spans * columns >= columnsToShare;
            if (many || alone) {
                recorded.writeTo(out, nullptr);
            } else {
                if (recorded.full()) recorded.pass(out, nullptr);
                recorded.begin();
            }
            kel::ResultsText& text = many || alone ? out : recorded.text();
            text.print("%d\n", element);
            const bool built = group <= 8;
            // The combination spans that the listing or the design of the
            // pass built for this member and set aside are taken as they
            // stand, with their end forces.
            bool reused = false;
            if (built && !cases) {
                if (kel::SetAsideSpans* aside = kel::SetAsideSpans::of(*this)) {
                    kel::BuiltSpans taken;
                    if (aside->takeBack(kel::SpanBuildKey(*this, element, columns, combinations, combination),
                                        taken) &&
                        taken.geometry.size() == static_cast<std::size_t>(spans) &&
                        taken.endForces.size() == static_cast<std::size_t>(spans)) {
                        geometry = std::move(taken.geometry);
                        forces = std::move(taken.endForces);
                        reused = true;
                    }
                }
            }
            if (built && builtMember != nullptr) builtMember->forget();
            if (built && !reused) {
                if (Get3spc(spans, columns) == -1) {
                    arrays._free3spc(spans, columns);
                    return failed();
                }
                if (Get3dis(spans, columns, combination) == -1 ||
                    Get3NVecs(spans, columns, combination) == -1) {
                    arrays._free3spc(spans, columns);
                    return failed();
                }
            }
            // The spans are read and built in order; the end forces of each
            // are kept, as the next span's reading takes their place.
            geometry.resize(static_cast<std::size_t>(spans));
            forces.resize(static_cast<std::size_t>(spans));
            const auto keep = [&](int j) {
                if (group >= 10) return;
                kel::keepForceRows(m.endForces(*this, combinations), columns,
                                   forces[static_cast<std::size_t>(j)]);
            };
            int ready = 0;
            if (reused) {
                ready = spans;
            } else if (built) {
                ready = m.readAndBuild(*this, currentMember(), element, 0, spans, sources.forces.handle(),
                                       combination, columns, combinations, geometry, keep);
            } else {
                for (; ready < spans; ++ready) {
                    kel::SpanGeometry& g = geometry[static_cast<std::size_t>(ready)];
                    g = kel::SpanGeometry();
                    if (m.read(*this, element, ready, combinations, sources.forces.handle(), combination,
                               g) == -1)
                        break;
                    keep(ready);
                }
            }
            // The lines of span j's columns from `from` to `to`.
            const auto writeColumns = [&](kel::ResultsText& text, int j, int from, int to) {
                const kel::SpanGeometry& g = geometry[static_cast<std::size_t>(j)];
                const double* kept = forces[static_cast<std::size_t>(j)].data();
                for (int c = from; c < to; ++c) {
                    if (cases && !kel::caseActive(*this, c + 1)) continue;
                    const auto f = [&](int r) { return kept[static_cast<std::size_t>(r * columns + c)]; };
                    const int number = numbers[c];
                    if (group == 9) {
                        const double near = std::sqrt(f(0) * f(0) + f(1) * f(1) + f(2) * f(2));
                        const double far = std::sqrt(f(6) * f(6) + f(7) * f(7) + f(8) * f(8));
                        text.print("%d %d %g %g %g %g\n", number, g.startNode, f(0), f(1), f(2), near);
                        text.print("%d %g %g %g %g\n", g.endNode, f(6), f(7), f(8), far);
                        continue;
                    }
                    text.print("%d %d %g %g %g %g %g %g %g %g %g %g\n", number, g.startNode, f(2), f(5), f(0),
                               f(4), arrays._maxmom[j][1][c], arrays._xdist[j][1][c], f(1), f(3),
                               arrays._maxmom[j][0][c], arrays._xdist[j][0][c]);
                    text.print("%d %g %g %g %g %g %g %g %g %g %g\n", g.endNode, f(8), f(11), f(6), f(10),
                               arrays._maxd[j][1][c], arrays._xd[j][1][c], f(7), f(9), arrays._maxd[j][0][c],
                               arrays._xd[j][0][c]);
                }
            };
            // Many lines are made apart in runs of columns on every core,
            // then written in span and column order.
            const int runs = (columns + columnsPerRun - 1) / columnsPerRun;
            const bool share = group < 10 && ready * columns >= columnsToShare;
            if (share) {
                // Each span's number, then its runs, as they come in order.
                entries.begin(static_cast<std::size_t>(ready * runs));
                kel::parallelForInOrder(
                    ready * runs,
                    [&](int t) {
                        Entry& entry = entries.take(static_cast<std::size_t>(t));
                        const int from = t % runs * columnsPerRun;
                        writeColumns(entry.text, t / runs, from, std::min(columns, from + columnsPerRun));
                    },
                    [&](int t) {
                        if (t % runs == 0) out.print("%d\n", t / runs + 1);
                        const Entry& entry = entries[static_cast<std::size_t>(t)];
                        append(out, entry, 0, entry.text.gathered().size());
                        entries.giveBack(static_cast<std::size_t>(t));
                    });
            } else {
                for (int j = 0; j < ready; ++j) {
                    text.print("%d\n", j + 1);
                    if (group < 10) writeColumns(text, j, 0, columns);
                }
            }
            if (ready < spans) {
                if (built) arrays._free3spc(spans, columns);
                return failed();
            }
            if (built && builtMember != nullptr)
                builtMember->keep(*this, element, columns, combination, geometry);
            else if (built)
                arrays._free3spc(spans, columns);
        }
    }
    recorded.writeTo(out, nullptr);
    return 20;
}

void Structure::_aprn_blocks(const kel::MemberSpanResults& arrays, kel::ResultsText& out, int span,
                             int column) {
    const int s = span;
    const int c = column;
    const int m = arrays._nbrks[s][c];
    out.print("%d\n", m);
    for (int k = 0; k < m; ++k) {
        const auto at = [&](const kel::StationRows& a, int row) {
            return a[s][c][row][k];
        };
        // Lines of numbers only: written as print("%g %g ... %g\n") would.
        out.printReals({arrays._xp[s][c][k]});
        for (const auto* six : {&arrays._co, &arrays._wl, &arrays._wr})
            out.printReals({at(*six, 0), at(*six, 1), at(*six, 2), at(*six, 3), at(*six, 4), at(*six, 5)});
        for (const auto* three : {&arrays._vl, &arrays._vr, &arrays._ml, &arrays._mr})
            out.printReals({at(*three, 0), at(*three, 1), at(*three, 2)});
        out.printReals({at(arrays._st, 0), at(arrays._st, 1), at(arrays._st, 2), at(arrays._st, 3),
                        at(arrays._st, 4), at(arrays._st, 5)});
    }
    out.printReals({arrays._inf[s][0][2 * c], arrays._inf[s][0][2 * c + 1], arrays._inf[s][1][2 * c],
                    arrays._inf[s][1][2 * c + 1], arrays._maxmom[s][0][c], arrays._maxmom[s][1][c],
                    arrays._xdist[s][0][c], arrays._xdist[s][1][c]});
    out.printReals({arrays._maxd[s][0][c], arrays._maxd[s][1][c], arrays._tmaxd[s][0][c],
                    arrays._tmaxd[s][1][c], arrays._xd[s][0][c], arrays._xd[s][1][c], arrays._txd[s][0][c],
                    arrays._txd[s][1][c], arrays._drift[s][0][c], arrays._drift[s][1][c]});
    out.printReals({arrays._disp[s][0][c], arrays._disp[s][1][c], arrays._disp[s][2][c],
                    arrays._disp[s][3][c], arrays._disp[s][4][c], arrays._disp[s][5][c]});
}

int Structure::_ascvmatx(kel::ResultsText& out, kel::ResultsText& index, double** combination,
                         int combinations, const int* numbers, kel::BuiltMember* builtMember) {
    MemberBlockSources sources(*this);
    if (!sources.ok) return -1;
    kel::SpanForceMatrices& m = *sources.matrices;
    const bool cases = combinations == 0;
    const int columns = cases ? results().loadCaseCount : combinations;
    int activeEnvelopes = 0;
    for (int e = 0; e < envelopes.count(); ++e)
        if (envelopes[static_cast<std::size_t>(e)].activity == 1 &&
            !kel::blank(envelopes[static_cast<std::size_t>(e)].comb_list))
            ++activeEnvelopes;

    // What one member's spans share out to the cores, kept from member to
    // member. The entries shared at once are those of as many spans as make
    // about a thousand, so that the cores are called on a few times per
    // member (each entry's text is held only until it is written); a member
    // of a few entries is written on the calling thread, which the waking of
    // the others would cost more than it gains.
    constexpr std::size_t entriesAtOnce = 1024;
    constexpr std::size_t entriesToShare = 32;
    std::vector<kel::SpanGeometry> geometry;
    std::vector<Task> tasks;
    Entries& entries = keptEntries();

    // Cases once; combinations once, then the envelopes when there are any.
    const int passes = cases ? 1 : (activeEnvelopes > 0 ? 2 : 1);
    for (int pass = 0; pass < passes; ++pass) {
        const bool envelopePass = pass == 1;
        Accumulators acc;
        out.print("#Format for Element Shear,Moment,Deflection Blocks\n");
        out.print("#Header\n");
        if (cases) {
            out.print("#Case\n");
            out.print("#Number of cases  Number of Active Cases\n");
            project->SetMessage2("VMD Blocks - Load Cases");
        } else if (!envelopePass) {
            out.print("#Combination Header\n");
            out.print("#Number of Combinations  Number of Active Combinations\n");
            project->SetMessage2("VMD Blocks - Load Combinations");
        } else {
            out.print("#Envelope Header\n");
            out.print("#Number of Envelopes   Number of Active Envelopes\n");
            project->SetMessage2("VMD Blocks - Load Envelopes");
        }
        out.print("#Group Header\n");
        out.print("#For each group:\n");
        out.print("#     Group Number  i.e. Beam=1,NP Beam=2, Truss=3 etc)\n");
        out.print("#     For each element in group:\n");
        out.print("#         Element_Number Number_of_spans\n");
        out.print("#         For each span:\n");
        if (cases) {
            out.print("#          For each Load-Case:\n");
            out.print("#             Load-Case\n");
        } else if (!envelopePass) {
            out.print("#          For each Load-Comb:\n");
            out.print("#             Load-Comb\n");
        } else {
            out.print("#          For each Envelope:\n");
            out.print("#             Envelope\n");
        }
        out.print("#                 Span_number Number_of_points_along_span\n");
        out.print("#                 For each point along span:\n");
        if (envelopePass) {
            out.print(
                "#                     (Max) Axial Torsion Vx My Dummy Vy Mx Dummy Dummy Dummy Dummy Loc\n");
            out.print(
                "#                     (Min) Axial Torsion Vx My Dummy Vy Mx Dummy Dummy Dummy Dummy Loc\n");
            out.print("#                     Stored as: 12(double)\n");
            out.print("#MaxMin Header\n");
            out.print("#Max Values All: Axial Torsion Vx My Dummy Vy Mx Dummy Dummy Dummy Dummy\n");
            out.print("#Min Values All: Axial Torsion Vx My Dummy Vy Mx Dummy Dummy Dummy Dummy\n");
            out.print("#Stored as: 11(double)\n");
        } else {
            out.print("#                     Axial Torsion Vx My Dx Vy Mx Dy XCoor YCoor ZCoor Loc\n");
            out.print("#                     Stored as: 12(double)\n");
            out.print("#          Number_of_VMpoints_along_span\n");
            out.print("#             For each point along span:\n");
            out.print("#                     Distance from NE End\n");
            out.print("#                     CO:PX PY PZ MX MY MZ\n");
            out.print("#                     WL:PX PY PZ MX MY MZ\n");
            out.print("#                     WR:PX PY PZ MX MY MZ\n");
            out.print("#                     VL:X Y Z\n");
            out.print("#                     VR:X Y Z\n");
            out.print("#                     ML:X Y Z\n");
            out.print("#                     MR:X Y Z\n");
            out.print("#                     Area Ix Iy Iz Sfx Sfy\n");
            out.print("#                 LInfPtX RInfPtX LInfPtY RInfPtY MaxMomX MaxMomY Xdist Ydist\n");
            out.print("#                 MaxdX MaxdY TMaxdX TMaxdY\txdX xdY txdX txdY driftX driftY\n");
            out.print("#                 Displacements:DX DY DZ OX OY OZ\n");
            out.print("#                 Stored as: doubles\n");
            out.print("#MaxMin Header\n");
            out.print("#Max Values All: Axial Torsion Vx My Dx Vy Mx Dy XCoor YCoor ZCoor\n");
            out.print("#Min Values All: Axial Torsion Vx My Dx Vy Mx Dy XCoor YCoor ZCoor\n");
            out.print("#Stored as: 11(double)\n");
        }
        out.print("#Units are pounds and inches\n");
        const std::string analysis = kel::spanForcesTag(kel::analysisOfPass(results().resultsPass));
        for (kel::ResultsText* f : {&out, &index}) f->print("%s\n", analysis.c_str());
        for (kel::ResultsText* f : {&out, &index}) {
            if (cases) {
                f->print("%s\n", kel::forcesTag(DISPLAY_CASES));
                f->print("%d %d\n", results().loadCaseCount, kel::activeCaseCount(*this));
            } else if (!envelopePass) {
                f->print("%s\n", kel::forcesTag(DISPLAY_COMBINATIONS));
                f->print("%d %d\n", combinations, combinations);
            } else {
                f->print("%s\n", kel::forcesTag(DISPLAY_ENVELOPES));
                f->print("%d %d\n", activeEnvelopes, activeEnvelopes);
            }
        }

        // The active envelopes with the combination columns each lists.
        std::vector<ActiveEnvelope> active;
        if (envelopePass)
            for (int e = 0; e < envelopes.count(); ++e) {
                const st_envls& env = envelopes[static_cast<std::size_t>(e)];
                if (env.activity == 1 && !kel::blank(env.comb_list))
                    active.push_back({e, listedColumns(*this, env.comb_list, numbers)});
            }
        // Writes the entry of `task` to `text` with its extremes, calling
        // mark(0) where it starts and mark(1) where its point lines end.
        const auto entryText = [&](kel::ResultsText& text, const Task& task, double* minimum, double* maximum,
                                   const auto& mark) {
            const int j = task.span;
            const kel::SpanGeometry& g = geometry[static_cast<std::size_t>(j)];
            if (!envelopePass) {
                const int c = task.item;
                const int lines = PrintLines(0, nullptr, j, c, g.codeA, g.codeB, minimum, maximum);
                mark(0);
                text.print("%d\n", numbers[c]);
                text.print("%d %d\n", j + 1, lines);
                PrintLines(1, &text, j, c, g.codeA, g.codeB, minimum, maximum);
                mark(1);
                _aprn_blocks(text, j, c);
                return;
            }
            const ActiveEnvelope& a = active[static_cast<std::size_t>(task.item)];
            const std::vector<int>& found = a.columns;
            const int points = curElement.group == 2 ? 22 : 21;
            mark(0);
            text.print("%d\n", envelopes[static_cast<std::size_t>(a.index)].number);
            if (found.empty()) {
                // None of its combinations has a column: an entry without
                // points, so that the count line never promises lines that
                // do not follow.
                text.print("%d %d\n", j + 1, 0);
            } else if (found.size() == 1) {
                // The one combination found, wherever it stands in the list.
                text.print("%d %d\n", j + 1, points);
                PrintMinMax(text, j, found.front(), minimum, maximum);
            } else {
                text.print("%d %d\n", j + 1, std::max(points, spanResults().ENVnbrks[j][a.index]));
                PrintEnvelope(text, a.index, j, minimum, maximum);
            }
        };
        // The index line of an entry: its span, number and offset, and the
        // offset where its point lines end.
        // The member's lines go to `text` and its index lines to `indexText`:
        // the files themselves, or the member's recording.
        kel::ResultsText* text = &out;
        kel::ResultsText* indexText = &index;
        const auto indexMark = [&](const Task& task, int at) {
            if (!envelopePass) {
                if (at == 0)
                    indexText->print("%d %d %ld", task.span + 1, numbers[task.item], text->place());
                else
                    indexText->print(" %ld\n", text->place());
            } else if (at == 0) {
                curEnvelope =
                    envelopes[static_cast<std::size_t>(active[static_cast<std::size_t>(task.item)].index)];
                indexText->print("%d %d %ld\n", task.span + 1, curEnvelope.number, text->place());
            }
        };
        // Writes the entries of `tasks` in their order. Many entries are made
        // apart on every core and written, as they come in order, with the
        // offsets they have in the file; what they could not allocate is
        // reported then, entry by entry. An envelope's entry is worth sharing
        // alone: its curves are fitted point by point.
        const auto writeEntries = [&]() {
            if (tasks.size() < (envelopePass ? 2 : entriesToShare)) {
                for (const Task& task : tasks)
                    entryText(*text, task, acc.minimum, acc.maximum, [&](int at) { indexMark(task, at); });
                return;
            }
            entries.begin(tasks.size());
            kel::parallelForInOrder(
                static_cast<int>(tasks.size()),
                [&](int t) {
                    Entry& entry = entries.take(static_cast<std::size_t>(t));
                    const kel::HeldAllocationReports held(entry.failures);
                    entryText(entry.text, tasks[static_cast<std::size_t>(t)], entry.acc.minimum,
                              entry.acc.maximum, [&](int at) {
                                  if (at == 1) entry.linesEnd = entry.text.gathered().size();
                              });
                },
                [&](int t) {
                    const Entry& entry = entries[static_cast<std::size_t>(t)];
                    for (const kel::AllocationFailure& f : entry.failures)
                        kel::reportAllocationFailure(f.name, f.bytes);
                    const Task& task = tasks[static_cast<std::size_t>(t)];
                    indexMark(task, 0);
                    append(out, entry, 0, entry.linesEnd);
                    indexMark(task, 1);
                    append(out, entry, entry.linesEnd, entry.text.gathered().size());
                    acc.merge(entry.acc);
                    entries.giveBack(static_cast<std::size_t>(t));
                });
        };
        // Members of few entries; what was recorded is written before
        // anything else goes to the file, and before a failure is returned.
        RecordedMembers& recorded = keptMembers();
        const SettledAtEnd settled{recorded};
        const auto failed = [&] {
            recorded.writeTo(out, &index);
            return -1;
        };
        // Alone, the thread writes every member at once.
        const bool alone = kel::parallelThreads() == 1;
        for (int group = 1; group <= 8; ++group) {
            if (!kel::groupHasElements(*this, group)) continue;
            out.print("~GROUP\n%d\n", group);
            if (sources.forces.sqrewind() == -1) return -1;
            int shownPercent = -1;
            for (int element = 1; element <= elementCount; ++element) {
                const int record = kel::memberRecord(*this, element, group, results().resultsPass);
                if (record == 0) continue;
                const int percent = element * 100 / std::max(1, elementCount);
                if (percent != shownPercent) {
                    shownPercent = percent;
                    char text[128];
                    kel::screenFormat(text, sizeof text, results().screenStrings[396], percent);
                    project->SetMessage3(text);
                    project->UpdateSolve();
                }
                kel::loadMember(*this, record);
                const int spans = kel::memberSpans(curElement);
                // A member the last writer left built for these columns is
                // taken as it stands, with its spans' geometry.
                const bool reused = builtMember != nullptr &&
                                    builtMember->holds(*this, element, columns, combination) &&
                                    builtMember->geometry.size() == static_cast<std::size_t>(spans);
                int status = 1;
                if (reused) {
                    geometry = builtMember->geometry;
                } else {
                    if (builtMember != nullptr) builtMember->forget();
                    status = Get3spc(spans, columns);
                    if (status != -1 && (Get3dis(spans, columns, combination) == -1 ||
                                         Get3NVecs(spans, columns, combination) == -1))
                        status = -1;
                }
                // The envelopes the design of the pass built from the same
                // spans are taken as they stand.
                bool envelopesTaken = false;
                if (status != -1 && envelopePass) {
                    kel::SetAsideSpans* aside = kel::SetAsideSpans::of(*this);
                    envelopesTaken =
                        aside != nullptr &&
                        aside->takeBackEnvelopes(kel::SpanBuildKey(*this, element, columns, combinations, combination));
                    if (!envelopesTaken) status = GetEnv(spans);
                }
                if (status == -1) {
                    if (builtMember != nullptr) builtMember->forget();
                    spanResults()._free3spc(spans, columns);
                    if (envelopePass) spanResults()._freeEnv(spans);
                    return failed();
                }
                // An envelope pass takes the member whole: a span has an entry
                // per envelope only.
                std::size_t entriesPerSpan = 0;
                if (!envelopePass)
                    for (int c = 0; c < columns; ++c)
                        if (!cases || kel::caseActive(*this, c + 1)) ++entriesPerSpan;
                // A member of many entries makes them apart on every core;
                // one of few is recorded with the members around it.
                const std::size_t memberEntries =
                    static_cast<std::size_t>(spans) * (envelopePass ? active.size() : entriesPerSpan);
                if (alone || memberEntries >= (envelopePass ? 2 : entriesToShare)) {
                    recorded.writeTo(out, &index);
                    text = &out;
                    indexText = &index;
                } else {
                    if (recorded.full()) recorded.pass(out, &index);
                    recorded.begin();
                    text = &recorded.text();
                    indexText = &recorded.index();
                }
                indexText->print("%d %d %ld\n", element, spans, text->place());
                text->print("%d %d\n", element, spans);
                // The spans are read and built one after another (they read
                // the end-force file in order), each into arrays of its own;
                // then the entries of a run of built spans are made at once.
                geometry.resize(static_cast<std::size_t>(spans));
                const int spansAtOnce =
                    envelopePass || entriesPerSpan == 0
                        ? spans
                        : static_cast<int>((entriesAtOnce + entriesPerSpan - 1) / entriesPerSpan);
                for (int first = 0; first < spans && status != -1;) {
                    tasks.clear();
                    const int last = std::min(spans, first + spansAtOnce);
                    const int built = reused ? last
                                             : m.readAndBuild(*this, currentMember(), element, first, last,
                                                              sources.forces.handle(), combination, columns,
                                                              combinations, geometry);
                    if (built < last) status = -1;
                    if (!envelopePass) {
                        for (int j = first; j < built; ++j)
                            for (int c = 0; c < columns; ++c)
                                if (!cases || kel::caseActive(*this, c + 1)) tasks.push_back({j, c});
                    } else if (built > 0) {
                        // The envelopes of each built span from its arrays.
                        // A span whose envelopes cannot be built gets no
                        // entries.
                        std::vector<int> spanStatus(static_cast<std::size_t>(built), 1);
                        if (!envelopesTaken) buildSpanEnvelopes(built, columns, geometry, &spanStatus);
                        for (int j = 0; j < built; ++j) {
                            if (spanStatus[static_cast<std::size_t>(j)] == -1) continue;
                            for (std::size_t a = 0; a < active.size(); ++a)
                                tasks.push_back({j, static_cast<int>(a)});
                        }
                    }
                    first = built;
                    writeEntries();
                }
                // Kept for the envelopes of the same columns, which read the
                // same spans; the last pass leaves nothing built.
                if (status != -1 && builtMember != nullptr && pass + 1 < passes) {
                    builtMember->keep(*this, element, columns, combination, geometry);
                } else {
                    if (builtMember != nullptr) builtMember->forget();
                    spanResults()._free3spc(spans, columns);
                }
                if (envelopePass) spanResults()._freeEnv(spans);
                if (status == -1) return failed();
            }
            recorded.writeTo(out, &index);
            project->SetMessage3("");
            project->UpdateSolve();
        }

        acc.settle();
        if (envelopePass)
            for (double* a : {acc.maximum, acc.minimum}) a[4] = a[7] = a[8] = a[9] = a[10] = 0.0;
        out.print("~MAXMIN\n");
        for (const double* a : {acc.maximum, acc.minimum})
            out.print("%g %g %g %g %g %g %g %g %g %g %g\n", a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7],
                      a[8], a[9], a[10]);
    }
    return 20;
}
