// Load combinations and envelopes of a structure's load cases: combination
// texts such as "1.2D+1.6L" expanded over every active case of each kind, the
// substitution of one case by another used by pattern and moving loads, and
// envelopes over runs of combinations.

#include "model/structure.h"

#include "codes/codes.h"
#include "core/global_data.h"
#include "core/number_field.h"
#include "core/number_format.h"
#include "core/text_routines.h"
#include "platform/c_locale.h"
#include "platform/message_box.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Combination texts use the codes of the ordinary kinds only; the special
// pattern kinds 14..19 are substituted into their base kinds later.
constexpr int combinationKinds = 14;
constexpr std::size_t maxFactorDigits = 31;
constexpr std::size_t maxCodeLength = 126;

// Factors that differ from 1 by less than this are written without a factor.
bool isUnitFactor(double factor) {
    return std::fabs(factor - 1.0) < 0.0001;
}

void checkIndex(int index, const char* what) {
    if (index < 0 || index > Structure::maxCombinationIndex)
        throw std::out_of_range(std::string(what) + " index " + std::to_string(index) + " is out of range");
}

// "+" or "-", then the magnitude with "*" unless it is 1, then the name: a
// later term of a combination's description.
std::string describedTerm(double factor, const std::string& name) {
    std::string text(1, factor < 0 ? '-' : '+');
    if (!isUnitFactor(std::fabs(factor))) {
        kel::appendShortG(text, std::fabs(factor));
        text += '*';
    }
    return text + name;
}

// "factor*case", the factor as "%g" writes it. A member of many spans makes
// thousands of these when its pattern loads are combined.
std::string factorItem(double factor, int caseNumber) {
    std::string item;
    kel::appendShortG(item, factor);
    item += '*';
    item += std::to_string(caseNumber);
    return item;
}

struct FactorItem {
    double factor;
    int caseNumber;
};

// The items "factor*case" of a factor list, separated by ','. The lists are
// the program's own, made by makeCombination; an item that cannot be read
// ends the list rather than adding a load that was never asked for.
std::vector<FactorItem> factorItems(const std::string& list) {
    std::vector<FactorItem> items;
    std::string_view rest = list;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        const std::size_t star = item.find('*');
        double factor = 0.0;
        int number = 0;
        if (star == std::string_view::npos ||
            kel::readNumberField(item.substr(0, star), factor) != kel::FieldStatus::Ok ||
            kel::readIntegerField(item.substr(star + 1), number, 1, 1000000) != kel::FieldStatus::Ok)
            break;
        items.push_back({factor, number});
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return items;
}

// The load-case codes of combination texts, from the project's name tables;
// the codes never change, so a structure without a started project uses a
// table of its own.
const GlobalData& nameTables(const Structure& structure) {
    if (const GlobalData* names = structure.PGlobal()) return *names;
    static const GlobalData builtIn;
    return builtIn;
}

} // namespace

// ---- Whole build -----------------------------------------------------------

void Structure::GetCombinations() {
    // Each build starts from no combinations: terms are appended to the
    // records they find, so a second build on top of the first would count
    // every load twice.
    combinations.assign(1, st_combs());
    combinations.setCount(0);
    envelopes.assign(1, st_envls());
    envelopes.setCount(0);

    if (codes) codes->addBldgCodeCombinations();
    MakeMovingLoadCombinations();
    GetRunTimeLoadCombinations();

    deadOnlyCombination = -1;
    for (int i = 0; i < combinations.count() && i < static_cast<int>(combinations.size()); ++i) {
        const st_combs& combination = combinations[i];
        if (combination.activity != 1) continue;
        // Flag 0 (non-composite construction) is not counted: a construction
        // stage combination with the dead load still serves as dead only.
        int kindsSet = 0;
        for (int k = 1; k < LOAD_CASE_COUNT; ++k)
            if (combination.kinds[k]) ++kindsSet;
        if (kindsSet == 1 && combination.kinds[CASE_D]) {
            deadOnlyCombination = i;
            break;
        }
    }
}

// ---- Combination texts -----------------------------------------------------

int Structure::EvaluateCombination(int combination, const char* text, const char* description) {
    checkIndex(combination, "Combination");
    if (!text) text = "";
    if (!description) description = "";
    const GlobalData& names = nameTables(*this);

    struct Term {
        LoadCases kind;
        double factor;
    };
    std::vector<Term> terms;
    std::vector<std::string> problems;

    double sign = 1.0;
    std::string digits;
    auto factorWithoutCode = [&]() {
        if (!digits.empty()) problems.push_back("the factor " + digits + " has no load-case code");
        digits.clear();
    };
    const std::size_t length = std::strlen(text);
    std::size_t i = 0;
    while (i < length) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch == '+' || ch == '-') {
            factorWithoutCode();
            sign = ch == '-' ? -1.0 : 1.0;
            ++i;
        } else if (std::isdigit(ch) || ch == '.') {
            digits += static_cast<char>(ch);
            ++i;
        } else if (ch == ' ' || ch == '\t' || ch == '*') {
            // Blanks may stand anywhere between terms; "1.2*D" reads as 1.2D.
            ++i;
        } else if (std::isalpha(ch)) {
            std::size_t end = i;
            while (end < length && text[end] != '+' && text[end] != '-') ++end;
            std::string code(text + i, end - i);
            // Blanks after a code separate it from the next sign; they are not
            // part of it.
            while (!code.empty() && (code.back() == ' ' || code.back() == '\t')) code.pop_back();
            i = end;

            double factor = 1.0;
            bool factorRead = true;
            if (!digits.empty()) {
                if (digits.size() > maxFactorDigits ||
                    kel::readNumberField(digits, factor) != kel::FieldStatus::Ok) {
                    problems.push_back("\"" + digits + "\" is not a factor");
                    factorRead = false;
                }
            }
            int kind = -1;
            if (code.size() <= maxCodeLength) {
                for (int k = 0; k < combinationKinds; ++k) {
                    if (kel::iequals(code.c_str(), names.GetLoadCaseAbbr(k))) {
                        kind = k;
                        break;
                    }
                }
            }
            if (kind < 0)
                problems.push_back("\"" + code + "\" is not a load-case code");
            else if (factorRead)
                terms.push_back({static_cast<LoadCases>(kind), sign * factor});
            sign = 1.0;
            digits.clear();
        } else {
            problems.push_back(std::string("the character '") + static_cast<char>(ch) + "' cannot be read");
            ++i;
        }
    }
    factorWithoutCode();

    if (!problems.empty()) {
        // A term left out would give a combination lighter than the one
        // asked for under the same name: the whole combination is left out
        // and the engineer is told why.
        std::string message = "The load combination \"" + std::string(description) + "\" (" + text +
                              ") is left out of the analysis:";
        for (const std::string& problem : problems) message += "\n" + problem;
        message += "\nLoad-case codes are:";
        for (int k = 0; k < combinationKinds; ++k) message += std::string(" ") + names.GetLoadCaseAbbr(k);
        AfxMessageBox(message, platform::MB_ICONEXCLAMATION);
        return -1;
    }

    int taken = 0;
    for (const Term& term : terms) {
        // The description goes with the first term that adds a case: a first
        // term of a kind without an active case adds nothing and would take
        // the combination's name with it.
        const bool named = combination < static_cast<int>(combinations.size()) &&
                           !combinations[static_cast<std::size_t>(combination)].factors.empty();
        makeCombination(static_cast<unsigned>(combination), term.kind, term.factor, named ? "" : description,
                        nullptr);
        ++taken;
    }
    return taken;
}

void Structure::makeCombination(unsigned combination, LoadCases kind, double factor, const char* description,
                                const char* pattern) {
    const int index =
        combination > static_cast<unsigned>(maxCombinationIndex) ? -1 : static_cast<int>(combination);
    checkIndex(index, "Combination");
    if (kind < 0 || kind >= LOAD_CASE_COUNT) return;
    const std::string name = description ? description : "";

    for (int i = 0; i < cases.count() && i < static_cast<int>(cases.size()); ++i) {
        const st_cases& loadCase = cases[i];
        if (loadCase.activity != 1 || loadCase.kind != kind) continue;
        if (pattern && loadCase.description.find(pattern) == std::string::npos) continue;

        st_combs& record = combinations.grow(index + 1);
        record.kinds[kind] = 1;
        const std::string item = factorItem(factor, loadCase.number);
        if (!record.factors.empty()) {
            // The description names the combination, given once with its
            // first term; further cases of a kind only add their items.
            record.factors += "," + item;
        } else {
            record.description = name;
            combinations.countAtLeast(index + 1);
            record.activity = 1;
            record.number = index + 1;
            record.factors = item;
        }
    }
}

// ---- Substitution of cases ---------------------------------------------------

namespace {

// 1-based position of the first active case of a kind among the first
// `count` cases, or 0.
int firstActiveCase(const kel::RecordList<st_cases>& cases, int count, LoadCases kind) {
    for (int i = 0; i < count && i < static_cast<int>(cases.size()); ++i)
        if (cases[i].activity == 1 && cases[i].kind == kind) return i + 1;
    return 0;
}

const st_cases& caseAt(const kel::RecordList<st_cases>& cases, int count, int number) {
    if (number < 1 || number > count || number > static_cast<int>(cases.size()))
        throw std::out_of_range("Load case " + std::to_string(number) + " is out of range");
    return cases[static_cast<std::size_t>(number) - 1];
}

void setKindFlag(st_combs& record, int kind) {
    if (kind >= 0 && kind < LOAD_CASE_COUNT) record.kinds[kind] = 1;
}

// What substituting a new case for the first active case of a kind in a
// combination's factor list starts from.
struct CaseSubstitution {
    int substituted = 0; // 1-based position of the case replaced; 0 none
    std::string list;    // the factor list, copied before the array grows
    std::string name;    // the new case's name in the description
    int newKind = 0;     // the kind of the new case
};

// Checks the combination index and the new case; substituted is 0 (and
// nothing else is read) when no case of the kind is active.
CaseSubstitution caseSubstitution(const kel::RecordList<st_cases>& cases, const char* factorList,
                                  int combination, LoadCases kind, int newCase, const char* newName) {
    checkIndex(combination, "Combination");
    CaseSubstitution s;
    s.substituted = firstActiveCase(cases, cases.count(), kind);
    if (s.substituted == 0) return s;
    // The list may be another combination's, which growing the array moves.
    s.list = factorList ? factorList : "";
    s.name = newName ? newName : "";
    s.newKind = caseAt(cases, cases.count(), newCase).kind;
    return s;
}

} // namespace

void Structure::MakeSubstituteFactorList(const char* factorList, int combination, LoadCases kind, int newCase,
                                         double factor, const char* newName) {
    const CaseSubstitution sub = caseSubstitution(cases, factorList, combination, kind, newCase, newName);
    if (sub.substituted == 0) return;

    st_combs& record = combinations.grow(combination + 1);
    std::fill(std::begin(record.kinds), std::end(record.kinds), 0);
    std::string factors;
    std::string description;
    for (FactorItem item : factorItems(sub.list)) {
        std::string name = caseAt(cases, cases.count(), item.caseNumber).description;
        int itemKind = cases[static_cast<std::size_t>(item.caseNumber) - 1].kind;
        if (item.caseNumber == sub.substituted) {
            name = sub.name;
            item.factor *= factor;
            item.caseNumber = newCase;
            itemKind = sub.newKind;
        }
        if (factors.empty()) {
            factors = factorItem(item.factor, item.caseNumber);
            description.clear();
            if (!isUnitFactor(item.factor)) {
                kel::appendShortG(description, item.factor);
                description += '*';
            }
            description += name;
        } else {
            factors += "," + factorItem(item.factor, item.caseNumber);
            description += describedTerm(item.factor, name);
        }
        setKindFlag(record, itemKind);
    }
    combinations.countAtLeast(combination + 1);
    record.activity = 1;
    record.number = combination + 1;
    record.factors = factors;
    record.description = description;
}

void Structure::AddFactorList(const char* factorList, int combination, LoadCases kind, int newCase,
                              double factor, const char* newName) {
    const CaseSubstitution sub = caseSubstitution(cases, factorList, combination, kind, newCase, newName);
    if (sub.substituted == 0) return;

    st_combs& record = combinations.grow(combination + 1);
    for (const FactorItem& item : factorItems(sub.list)) {
        if (item.caseNumber != sub.substituted) continue;
        const std::string added = factorItem(item.factor * factor, newCase);
        record.factors += record.factors.empty() ? added : "," + added;
        // The description carries the factor as the first case's term does:
        // "+Snow Span 2" read as the whole load where half of it was applied.
        record.description += describedTerm(item.factor * factor, sub.name);
        setKindFlag(record, sub.newKind);
    }
    combinations.countAtLeast(combination + 1);
}

// ---- Envelopes ---------------------------------------------------------------

namespace {

std::string combinationRun(int first, int last) {
    return first < last ? platform::formatC("%d-%d", first + 1, last + 1)
                        : platform::formatC("%d", first + 1);
}

void checkRun(int first, int last) {
    checkIndex(first, "Combination");
    checkIndex(last, "Combination");
    if (first > last)
        throw std::out_of_range("Combination run " + combinationRun(first, last) + " is reversed");
}

// The envelope takes the load kinds of the combinations of a run.
void addRunKinds(st_envls& record, const kel::RecordList<st_combs>& combinations, int first, int last) {
    for (int c = first; c <= last && c < static_cast<int>(combinations.size()); ++c)
        for (int k = 0; k < LOAD_CASE_COUNT; ++k)
            if (combinations[c].kinds[k]) record.kinds[k] = 1;
}

} // namespace

void Structure::MakeEnvelope(int envelope, int first, int last, const char* name) {
    checkIndex(envelope, "Envelope");
    checkRun(first, last);
    st_envls& record = envelopes.grow(envelope + 1);
    envelopes.countAtLeast(envelope + 1);
    record.description = name ? name : "";
    record.activity = 1;
    record.number = envelope + 1;
    record.comb_list = combinationRun(first, last);
    std::fill(std::begin(record.kinds), std::end(record.kinds), 0);
    addRunKinds(record, combinations, first, last);
}

void Structure::AddToEnvelope(int envelope, int first, int last) {
    checkIndex(envelope, "Envelope");
    checkRun(first, last);
    st_envls& record = envelopes.grow(envelope + 1);
    addRunKinds(record, combinations, first, last);
    record.comb_list += (record.comb_list.empty() ? "" : ",") + combinationRun(first, last);
}

// ---- Queries -------------------------------------------------------------------

void Structure::GetCaseExists(int flags[LOAD_CASE_COUNT]) {
    for (int k = 0; k < LOAD_CASE_COUNT; ++k)
        flags[k] = firstActiveCase(cases, cases.count(), static_cast<LoadCases>(k)) != 0 ? 1 : 0;
    // A special pattern or moving kind is expanded from the combinations
    // that hold its base kind, so the base kind must take part.
    for (int k = CASE_RULS; k <= CASE_S2US; ++k) {
        if (!flags[k]) continue;
        LoadCases base = CASE_R;
        if (k == CASE_FULS || k == CASE_FCLS) base = CASE_L;
        if (k == CASE_SUS) base = CASE_S;
        if (k == CASE_S2US) base = CASE_S2;
        MakeCaseActive(base, flags);
    }
}

void Structure::MakeCaseActive(LoadCases kind, int flags[LOAD_CASE_COUNT]) {
    for (int i = 0; i < cases.count() && i < static_cast<int>(cases.size()); ++i) {
        if (cases[i].kind != kind) continue;
        cases[i].activity = 1;
        flags[kind] = 1;
        return;
    }
}

int Structure::GetDeadLoadEnvelope(int envelope) {
    if (envelope < 0 || envelope >= envelopes.count() || envelope >= static_cast<int>(envelopes.size()))
        throw std::out_of_range("Envelope index " + std::to_string(envelope) + " is out of range");
    // Construction and dead kinds (0..3) of the envelope, nothing else.
    unsigned char pattern[LOAD_CASE_COUNT] = {};
    for (int k = CASE_PC; k <= CASE_D; ++k) pattern[k] = envelopes[envelope].kinds[k];
    for (int e = 0; e < envelopes.count() && e < static_cast<int>(envelopes.size()); ++e) {
        if (envelopes[e].activity != 1) continue;
        if (std::equal(std::begin(pattern), std::end(pattern), std::begin(envelopes[e].kinds))) return e;
    }
    return -1;
}

const char* Structure::GetEnvelopeCombList(int envelope) {
    if (envelope < 0 || envelope >= envelopes.count() || envelope >= static_cast<int>(envelopes.size()))
        throw std::out_of_range("Envelope index " + std::to_string(envelope) + " is out of range");
    const st_envls& record = envelopes[envelope];
    return record.activity == 1 ? record.comb_list.c_str() : nullptr;
}

const unsigned char* Structure::GetCombinationCaseBits(int combination) {
    if (combination < 0 || combination >= combinations.count() ||
        combination >= static_cast<int>(combinations.size()))
        throw std::out_of_range("Combination index " + std::to_string(combination) + " is out of range");
    return combinations[combination].kinds;
}
