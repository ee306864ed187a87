// Pattern and moving loads. Live and snow loads on a continuous member govern
// when only some spans, or parts of spans, carry them. The special load cases
// (one span each, full span or the left or right third, half or two thirds)
// replace the base live or snow case of every combination that holds it: one
// new combination per loading pattern or per concentrated load position, each
// gathered with the combination it came from into one envelope so that the
// design takes the worst of them.

#include "model/structure.h"

#include "codes/codes.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int fullSpan = 1;
constexpr int lastPatternType = 7; // right two thirds

struct SpecialKind {
    LoadCases special;
    LoadCases base;
    bool moving; // concentrated loads moved from span to span
};

// In the order the expansion takes them.
constexpr SpecialKind specialKinds[] = {
    {CASE_RULS, CASE_R, false}, {CASE_RCLS, CASE_R, true}, {CASE_FULS, CASE_L, false},
    {CASE_FCLS, CASE_L, true},  {CASE_SUS, CASE_S, false}, {CASE_S2US, CASE_S2, false},
};

const char* const patternSuffix = " w/Pattern Loads";
const char* const movingSuffix = " w/Moving Loads";

void appendOnce(std::string& name, const char* suffix) {
    if (name.find(suffix + 1) == std::string::npos) name += suffix;
}

} // namespace

void Structure::MakeMovingLoadCombinations() {
    int flags[LOAD_CASE_COUNT] = {};
    GetCaseExists(flags);

    // Only the combinations that exist now are expanded; the new ones go
    // behind all of them.
    const int existing = combinations.count();
    int envelope = 0;
    for (int i = 0; i < existing && i < static_cast<int>(combinations.size()); ++i) {
        if (combinations[i].activity != 1) continue;
        // Copies: the expansion grows the combination array.
        const std::string name = combinations[i].description;
        const std::string factors = combinations[i].factors;
        MakeEnvelope(envelope, i, i, name.c_str());
        int next = combinations.count();
        for (const SpecialKind& kind : specialKinds) {
            if (!flags[kind.special]) continue;
            if (kind.moving)
                CreateMovingLoad(envelope, i, factors.c_str(), kind.base, kind.special, next);
            else
                CreatePatternLoad(envelope, i, factors.c_str(), kind.base, kind.special, next);
        }
        ++envelope;
    }
}

void Structure::CreateMovingLoad(int envelope, int combination, const char* factorList, LoadCases baseKind,
                                 LoadCases specialKind, int& nextCombination) {
    if (combinations.at(static_cast<std::size_t>(combination)).kinds[baseKind] == 0) return;
    int c = nextCombination;
    for (int i = 0; i < cases.count() && i < static_cast<int>(cases.size()); ++i) {
        if (cases[i].activity != 1 || cases[i].kind != specialKind) continue;
        MakeSubstituteFactorList(factorList, c, baseKind, cases[i].number, 1.0, cases[i].description.c_str());
        ++c;
    }
    if (c > nextCombination) {
        AddToEnvelope(envelope, nextCombination, c - 1);
        // Roof and floor moving loads may both extend one envelope.
        appendOnce(envelopes.at(static_cast<std::size_t>(envelope)).description, movingSuffix);
        nextCombination = c;
    }
}

int Structure::CheckSpanCondition(int span, int spans, int pattern, LoadCases kind) {
    if (spans < 1) return 0;
    bool found = false;
    bool other = spans < 2;
    for (int i = 0; i < cases.count() && i < static_cast<int>(cases.size()); ++i) {
        const st_cases& c = cases[i];
        if (c.activity != 1 || c.kind != kind) continue;
        if (c.span == span && c.pattern == pattern) found = true;
        if (c.pattern == fullSpan && c.span != span && c.span >= 1 && c.span <= spans) other = true;
    }
    return found && other ? 1 : 0;
}

void Structure::CreatePatternLoad(int envelope, int combination, const char* factorList, LoadCases baseKind,
                                  LoadCases specialKind, int& nextCombination) {
    if (combinations.at(static_cast<std::size_t>(combination)).kinds[baseKind] == 0) return;
    int c = nextCombination;

    int spans = 0;
    for (int i = 0; i < cases.count() && i < static_cast<int>(cases.size()); ++i)
        if (cases[i].activity == 1 && cases[i].kind == specialKind) spans = std::max(spans, cases[i].span);
    if (spans <= 0) return;

    // The loaded spans of a pattern carry the full live load; the per cent is
    // how much of it the pattern takes off the spans it leaves unloaded, which
    // carry the rest (none at 100 per cent, the partial loading of the
    // codes). Without patterns (pattern live load off, or at 0 per cent) the
    // special cases load whole spans at their full value.
    const double percent = codes ? static_cast<double>(codes->GetPatternPerCent()) : 100.0;
    const bool patterns = codes && codes->GetPatternLive() != 0 && percent != 0.0;
    const double x = patterns ? percent / 100.0 : 1.0;
    const double unloaded = std::max(0.0, 1.0 - x);

    // One combination of the cases lying on the given (span, pattern type)
    // pairs at their full value, and of the unloaded parts (the other part of
    // a partly loaded span, the full-span cases of the other spans) at the
    // unloaded share, taken in increasing span order and array
    // order within a span.
    const std::string list = factorList ? factorList : "";
    // The special cases of each span and pattern type, in array order: a
    // member of many spans builds hundreds of combinations from them.
    std::vector<std::array<std::vector<int>, lastPatternType + 1>> onSpan(static_cast<std::size_t>(spans) + 1);
    for (int i = 0; i < cases.count() && i < static_cast<int>(cases.size()); ++i) {
        const st_cases& special = cases[i];
        if (special.activity != 1 || special.kind != specialKind) continue;
        if (special.span < 1 || special.pattern < fullSpan || special.pattern > lastPatternType) continue;
        onSpan[static_cast<std::size_t>(special.span)][static_cast<std::size_t>(special.pattern)].push_back(i);
    }
    auto build = [&](const std::vector<std::pair<int, int>>& pairs) {
        struct Taken {
            int span, type;
            double factor;
        };
        std::vector<Taken> loaded;
        for (const auto& [span, type] : pairs) {
            loaded.push_back({span, type, 1.0});
            // The rest of a partly loaded span is unloaded too: the pattern
            // type of the other part. Types 2 to 4 load the span from its
            // start to its third, half and two-thirds point, types 5 to 7
            // from those points to its end.
            if (unloaded > 0.0 && type != fullSpan)
                loaded.push_back({span, type <= 4 ? type + 3 : type - 3, unloaded});
        }
        if (unloaded > 0.0)
            for (int g = 1; g <= spans; ++g)
                if (std::none_of(pairs.begin(), pairs.end(), [g](const auto& p) { return p.first == g; }))
                    loaded.push_back({g, fullSpan, unloaded});
        std::stable_sort(loaded.begin(), loaded.end(),
                         [](const Taken& a, const Taken& b) { return a.span != b.span ? a.span < b.span : a.type < b.type; });
        bool taken = false;
        for (const Taken& t : loaded) {
            for (int i : onSpan[static_cast<std::size_t>(t.span)][static_cast<std::size_t>(t.type)]) {
                const st_cases& special = cases[i];
                const char* name = special.description.c_str();
                if (!taken)
                    MakeSubstituteFactorList(list.c_str(), c, baseKind, special.number, t.factor, name);
                else
                    AddFactorList(list.c_str(), c, baseKind, special.number, t.factor, name);
                taken = true;
            }
        }
        if (taken) ++c;
    };

    // One span under a pattern, every other span under its full-span load.
    for (int j = 1; j <= spans; ++j) {
        // Span 1's full-span pattern already loads every span; the other
        // spans' full-span patterns would repeat it.
        const int firstType = ((j == 1 && spans > 1) || !patterns) ? fullSpan : 2;
        const int lastType = patterns ? lastPatternType : fullSpan;
        for (int t = firstType; t <= lastType; ++t) {
            if (!CheckSpanCondition(j, spans, t, specialKind)) continue;
            std::vector<std::pair<int, int>> loaded{{j, t}};
            for (int g = 1; g <= spans; ++g)
                if (g != j) loaded.emplace_back(g, fullSpan);
            build(loaded);
        }
    }

    if (patterns && spans > 1) {
        // Alternate spans: the odd ones, then the even ones, one of them under
        // each pattern type and the others of its parity fully loaded.
        for (int start = 1; start <= 2; ++start) {
            for (int j = start; j <= spans; j += 2) {
                for (int t = fullSpan; t <= lastPatternType; ++t) {
                    if (t == fullSpan && j != start) continue;
                    if (!CheckSpanCondition(j, spans, t, specialKind)) continue;
                    std::vector<std::pair<int, int>> loaded{{j, t}};
                    for (int g = start; g <= spans; g += 2)
                        if (g != j) loaded.emplace_back(g, fullSpan);
                    build(loaded);
                }
            }
        }
        // Adjacent spans h - 1 and h loaded together, with alternate spans
        // beyond them on both sides: the worst case for the support between.
        if (spans > 2) {
            for (int h = 2; h <= spans; ++h) {
                if (!CheckSpanCondition(h, spans, fullSpan, specialKind)) continue;
                std::vector<std::pair<int, int>> loaded;
                for (int g = h - 1; g >= 1; g -= 2) loaded.emplace_back(g, fullSpan);
                for (int g = h; g <= spans; g += 2) loaded.emplace_back(g, fullSpan);
                build(loaded);
            }
        }
    }

    if (c > nextCombination) {
        AddToEnvelope(envelope, nextCombination, c - 1);
        appendOnce(envelopes.at(static_cast<std::size_t>(envelope)).description, patternSuffix);
        nextCombination = c;
    }
}
