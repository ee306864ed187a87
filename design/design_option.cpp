#include "model/design_option.h"

#include "codes/settings_text.h"
#include "core/input_checks.h"
#include "core/list_parser.h"
#include "core/number_field.h"
#include "core/unrounded.h"
#include "model/structure.h"
#include "project/project.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <ostream>
#include <vector>

namespace {

// The fixed names of materials, design modes and bracing.
const GlobalData& nameTables() {
    static const GlobalData tables;
    return tables;
}

constexpr double inch = 1.0; // internal unit of section depths and deflections

} // namespace

DesignOption::DesignOption(DesignType type, Project* owner)
    : designType(type), minDepth(3.5 * inch), maxDepth(48 * inch), maxFloorTotalLoadDeflection(3 * inch),
      project(owner), structure(owner ? owner->PStructure() : nullptr) {}

DesignOption::~DesignOption() {
    FreeFlags();
}

// --- enumerations and their names ---------------------------------------------

void DesignOption::setDesignType(int type) {
    if (type >= 0 && type < DESIGN_TYPE_COUNT) designType = static_cast<DesignType>(type);
}

const char* DesignOption::GetMaterialName() const {
    return nameTables().GetMaterialName(designType);
}

void DesignOption::setDesignMode(int mode) {
    if (mode >= 0 && mode < DESIGN_MODE_COUNT) designMode = static_cast<DesignMode>(mode);
}

void DesignOption::setDesignMode(const char* name) {
    const std::string_view text = name ? name : "";
    if (kel::iequals(text, nameTables().designModeNames[MODE_DESIGN]))
        designMode = MODE_DESIGN;
    else if (kel::iequals(text, nameTables().designModeNames[MODE_CHECK]))
        designMode = MODE_CHECK;
    else
        designMode = MODE_WORST;
}

const char* DesignOption::GetDesignModeName() const {
    return nameTables().designModeNames[designMode].c_str();
}

namespace {

// The bracing named by the text without regard to case; -1 when none.
int braceByName(const char* name) {
    if (!name) return -1;
    for (int i = 0; i < BRACE_TYPE_COUNT; ++i)
        if (kel::iequals(name, nameTables().GetFlangeBraceOptName(i))) return i;
    return -1;
}

// A list of effective-length factors as the option dialog takes it (decimal
// values, k@v items), each value a finite number; an empty text is no list
// and leaves the factor 1. A text refused is counted with the refused entries.
bool isFactorList(const char* text) {
    const std::string list = text ? text : "";
    bool ok = true;
    {
        const kel::QuietChecks quiet;
        ok = kel::checkDecLengthListString(list) != 0 && kel::isListWithinBounds(list.c_str());
    }
    for (std::size_t from = 0; ok && from <= list.size();) {
        std::size_t to = list.find(',', from);
        if (to == std::string::npos) to = list.size();
        std::string item = list.substr(from, to - from);
        if (const std::size_t at = item.find('@'); at != std::string::npos) item = item.substr(at + 1);
        double x = 0.0;
        ok = item.find_first_not_of(" \t") == std::string::npos ||
             (kel::readNumberField(item, x) == kel::FieldStatus::Ok && std::fabs(x) <= 1e200);
        from = to + 1;
    }
    return ok || kel::refuseEntry(kel::FieldStatus::NotANumber);
}

} // namespace

void DesignOption::SetBotFlgBraceOpt(int brace) {
    if (brace >= 0 && brace < BRACE_TYPE_COUNT) botFlgBraceOpt = static_cast<BraceType>(brace);
}
void DesignOption::SetBotFlgBraceOpt(const char* name) {
    SetBotFlgBraceOpt(braceByName(name));
}
const char* DesignOption::GetBotFlgBraceOptName() const {
    return nameTables().GetFlangeBraceOptName(botFlgBraceOpt);
}
void DesignOption::SetTopFlgBraceOpt(int brace) {
    if (brace >= 0 && brace < BRACE_TYPE_COUNT) topFlgBraceOpt = static_cast<BraceType>(brace);
}
void DesignOption::SetTopFlgBraceOpt(const char* name) {
    SetTopFlgBraceOpt(braceByName(name));
}
const char* DesignOption::GetTopFlgBraceOptName() const {
    return nameTables().GetFlangeBraceOptName(topFlgBraceOpt);
}

// --- length lists -------------------------------------------------------------

namespace {

// A list given back as it is shown keeps the lengths behind it: in metres to
// the millimetre, 8 ft (shown 2.438) would otherwise become 95.984 in.
void keepOrTake(MeasuredList& list, const std::string& text) {
    if (text == list.aconv()) return;
    list.aconv(text.c_str());
}

} // namespace

std::string DesignOption::GetColumnLx() {
    return columnLx.aconv();
}
void DesignOption::setColumnLx(const std::string& text) {
    keepOrTake(columnLx, text);
}
std::string DesignOption::GetColumnLy() {
    return columnLy.aconv();
}
void DesignOption::setColumnLy(const std::string& text) {
    keepOrTake(columnLy, text);
}
std::string DesignOption::GetBotFlgBracePts() {
    return botFlgBracePts.aconv();
}
void DesignOption::SetBotFlgBracePts(const std::string& text) {
    keepOrTake(botFlgBracePts, text);
}
std::string DesignOption::GetTopFlgBracePts() {
    return topFlgBracePts.aconv();
}
void DesignOption::SetTopFlgBracePts(const std::string& text) {
    keepOrTake(topFlgBracePts, text);
}
std::string DesignOption::GetColumnLxInternal() const {
    return columnLx.GetStringInternal();
}
std::string DesignOption::GetColumnLyInternal() const {
    return columnLy.GetStringInternal();
}

// --- change counting ------------------------------------------------------------

void DesignOption::countChange(int stored, int given) {
    if (structure) structure->CheckState(stored, given);
}
void DesignOption::countChange(double stored, double given) {
    if (structure && kel::realsDiffer(stored, given)) structure->SetChanges();
}
void DesignOption::countChange(const std::string& stored, const std::string& given) {
    if (structure) structure->CheckState(stored.c_str(), given.c_str());
}

// --- common key lines --------------------------------------------------------------

std::vector<kel::TwoWaySetting> DesignOption::commonSettings(bool searchAndCheck) {
    using kel::realSetting;
    using kel::textSetting;
    std::vector<kel::TwoWaySetting> settings = {textSetting("DesignDescription", description),
                                                textSetting("MemberList", memberList)};
    if (searchAndCheck) {
        // Lengths are written as held, in the display unit: the whole
        // millimetres the dialogs show would move a 12.7 mm deflection limit
        // to 13 mm, and an 11-1/2 in (292.1 mm) depth limit below the depth.
        const auto length = [](const char* key, const Units& held,
                               std::function<void(double)> set) -> kel::TwoWaySetting {
            return {key, [&held](std::ostream& out) { out << kel::formatReal(kel::unrounded(held)); },
                    [set](const char* value) { kel::readEntryNumberInto(value, set); }};
        };
        // The factor and length lists go through the strict readers: "nan" or
        // "abc" would otherwise leave a factor of 0 or the one held before
        // without a word.
        const auto factors = [](const char* key, std::string& held) -> kel::TwoWaySetting {
            return {key, [&held](std::ostream& out) { out << held; },
                    [&held](const char* value) {
                        if (isFactorList(value)) held = value;
                    }};
        };
        const std::vector<kel::TwoWaySetting> more = {
            {"NumberOfDesigns", [this](std::ostream& out) { out << std::to_string(numberOfDesigns); },
             [this](const char* value) {
                 // A count the record cannot keep is held to 1..10 as the setter does.
                 if (unsigned n = numberOfDesigns; kel::readEntryInteger(value, n)) setNumberOfDesigns(n);
             }},
            {"DesignMode", [this](std::ostream& out) { out << GetDesignModeName(); },
             [this](const char* value) { setDesignMode(value); }},
            length("MinimumDepth", minDepth, [this](double x) { setMinDepth(x); }),
            length("MaximumDepth", maxDepth, [this](double x) { setMaxDepth(x); }),
            realSetting("FactorOfSafety", factorOfSafety),
            realSetting("FloorLiveLoadDeflRatio", floorLiveLoadDeflRatio),
            realSetting("FloorTotalLoadDeflRatio", floorTotalLoadDeflRatio),
            realSetting("RoofLiveLoadDeflRatio", roofLiveLoadDeflRatio),
            realSetting("RoofTotalLoadDeflRatio", roofTotalLoadDeflRatio),
            length("MaxFloorTotalLoadDeflection", maxFloorTotalLoadDeflection,
                   [this](double x) { setMaxFloorTotalLoadDeflection(x); }),
            factors("ColumnKx", columnKx),
            factors("ColumnKy", columnKy),
            {"ColumnLx", [this](std::ostream& out) { out << GetColumnLx(); },
             [this](const char* value) {
                 if (kel::readEntryLength(value, true)) setColumnLx(value);
             }},
            {"ColumnLy", [this](std::ostream& out) { out << GetColumnLy(); },
             [this](const char* value) {
                 if (kel::readEntryLength(value, true)) setColumnLy(value);
             }},
            {"BottomFlangeBraceOption", [this](std::ostream& out) { out << GetBotFlgBraceOptName(); },
             [this](const char* value) {
                 if (braceByName(value) < 0) kel::refuseEntry(kel::FieldStatus::UnknownName);
                 SetBotFlgBraceOpt(value);
             }},
            {"TopFlangeBraceOption", [this](std::ostream& out) { out << GetTopFlgBraceOptName(); },
             [this](const char* value) {
                 if (braceByName(value) < 0) kel::refuseEntry(kel::FieldStatus::UnknownName);
                 SetTopFlgBraceOpt(value);
             }},
            // Checked as the Timber window checks them: a brace point that
            // is no length would brace the edge nowhere it was meant to.
            {"BottomFlangeBracePoints", [this](std::ostream& out) { out << GetBotFlgBracePts(); },
             [this](const char* value) {
                 if (kel::readEntryLength(value, true)) SetBotFlgBracePts(value);
             }},
            {"TopFlangeBracePoints", [this](std::ostream& out) { out << GetTopFlgBracePts(); },
             [this](const char* value) {
                 if (kel::readEntryLength(value, true)) SetTopFlgBracePts(value);
             }},
        };
        settings.insert(settings.end(), more.begin(), more.end());
    }
    settings.push_back(textSetting("SectionToCheck", sectionToCheck));
    return settings;
}

int DesignOption::ReadCommon(const char* keyText, const char* valueText) {
    active = 1;
    if (!keyText) return 0;
    return kel::readSetting(keyText, valueText ? valueText : "", commonSettings(true)) ? 1 : 0;
}

void DesignOption::WriteCommon(std::ostream& out) {
    // A user-material option only reports forces: it has no search or check settings.
    kel::putSettingLines(out, commonSettings(designType != MATL_ARBITRARY));
}

void DesignOption::CopyCore(DesignOption* source) {
    if (!source || source == this) return;
    active = source->active;
    designType = source->designType;
    numberOfDesigns = source->numberOfDesigns;
    designMode = source->designMode;
    minDepth = static_cast<double>(source->minDepth);
    maxDepth = static_cast<double>(source->maxDepth);
    factorOfSafety = source->factorOfSafety;
    floorLiveLoadDeflRatio = source->floorLiveLoadDeflRatio;
    floorTotalLoadDeflRatio = source->floorTotalLoadDeflRatio;
    roofLiveLoadDeflRatio = source->roofLiveLoadDeflRatio;
    roofTotalLoadDeflRatio = source->roofTotalLoadDeflRatio;
    columnKx = source->columnKx;
    columnKy = source->columnKy;
    columnLx = source->columnLx;
    columnLy = source->columnLy;
    botFlgBraceOpt = source->botFlgBraceOpt;
    topFlgBraceOpt = source->topFlgBraceOpt;
    botFlgBracePts = source->botFlgBracePts;
    topFlgBracePts = source->topFlgBracePts;
    sectionToCheck = source->sectionToCheck;
}

// --- services of the design algorithms ---------------------------------------------

void DesignOption::FreeFlags() {
    delete[] earthquakeFlags;
    delete[] windFlags;
    earthquakeFlags = nullptr;
    windFlags = nullptr;
}

namespace {

// Calls visit(number) for every number of a list of whole numbers bounded by
// `highest`, in the order of the text: each item's values from its first by
// its step, each held to the item's last value.
template <class Visit> void eachListedNumber(const std::string& list, int highest, Visit visit) {
    const char* rest = list.c_str();
    while (rest) {
        int first = 0, last = 0, step = 1, count = 0;
        rest = kel::pars_list(rest, &first, &last, &step, &count, highest);
        for (int k = 0, c = first; k < count; ++k, c += step)
            visit(step >= 0 ? std::min(c, last) : std::max(c, last));
    }
}

} // namespace

std::vector<int> DesignOption::ListedMembers(int highest) const {
    std::vector<int> members;
    if (highest < 1) return members;
    eachListedNumber(memberList, highest, [&](int member) {
        if (member >= 1 && member <= highest) members.push_back(member);
    });
    return members;
}

std::vector<std::string> DesignOption::MembersNotDesigned(FILE* designFile, int optionNumber, int highest) {
    std::vector<std::string> messages;
    if (!designFile || designMode == MODE_CHECK) return messages;
    for (int member : ListedMembers(highest)) {
        if (ReadMemberDesign(designFile, member, optionNumber) != 1 || IsMemberOk(-1) != 0) continue;
        char text[300];
        std::snprintf(text, sizeof text, "Could Not Design Member #%d, Option #%d %s Was Closest To Working",
                      member, optionNumber, MemberName(-1));
        messages.emplace_back(text);
    }
    return messages;
}

std::vector<int> DesignOption::CombinationPositions(int envelope, int n, const int* numbers) const {
    std::vector<int> positions;
    if (!structure || envelope < 0 || static_cast<std::size_t>(envelope) >= structure->envelopes.size())
        return positions;
    const st_envls& record = structure->envelopes[static_cast<std::size_t>(envelope)];
    if (record.activity != 1) return positions;
    // Combination numbers run up to the highest number handed over (or the
    // count when the numbers are their positions).
    int highest = n;
    if (numbers) {
        highest = 0;
        for (int j = 0; j < n; ++j) highest = std::max(highest, numbers[j]);
    }
    const std::size_t combinationCount = structure->combinations.size();
    eachListedNumber(record.comb_list, highest, [&](int number) {
        int position = -1;
        if (numbers) {
            for (int j = 0; j < n; ++j)
                if (numbers[j] == number) {
                    position = j;
                    break;
                }
        } else if (number >= 1 && number <= n) {
            position = number - 1;
        }
        if (position >= 0 && static_cast<std::size_t>(position) < combinationCount)
            positions.push_back(position);
    });
    return positions;
}

DesignOption::LoadKinds DesignOption::EnvelopeKinds(int envelope, int n, const int* numbers) const {
    LoadKinds kinds{};
    for (int position : CombinationPositions(envelope, n, numbers)) {
        const unsigned char* held = structure->combinations[static_cast<std::size_t>(position)].kinds;
        for (int k = 0; k < LOAD_CASE_COUNT; ++k) kinds[k] = kinds[k] || held[k] != 0;
    }
    return kinds;
}

void DesignOption::GetFlags(int envelopeCount, int n, const int* numbers) {
    FreeFlags(); // a member's flags never outlive the next member
    if (envelopeCount <= 0) return;
    earthquakeFlags = new (std::nothrow) int[static_cast<std::size_t>(envelopeCount)]();
    windFlags = new (std::nothrow) int[static_cast<std::size_t>(envelopeCount)]();
    if (!structure) return;
    for (int i = 0; i < envelopeCount; ++i) {
        const LoadKinds kinds = EnvelopeKinds(i, n, numbers);
        const bool wind = kinds[CASE_W] || kinds[CASE_WNX] || kinds[CASE_WZ] || kinds[CASE_WNZ];
        const bool earthquake = kinds[CASE_E] || kinds[CASE_EZ];
        if (wind && windFlags) windFlags[i] = 1;
        if (earthquake && earthquakeFlags) earthquakeFlags[i] = 1;
    }
}

namespace {

// The value of the list item that covers span `span`: each item covers as
// many spans as it has values; past the list's end the last item holds. An
// empty list is one item of 0.
double valueForSpan(const std::string& list, int span) {
    double value = 0.0;
    double covered = 0.0;
    for (const kel::ListItem& item : kel::listItems(list.c_str())) {
        value = item.first;
        covered += std::max(item.count, 0.0);
        if (covered > span) break;
    }
    return value;
}

} // namespace

// Every list yields at least one item, so the span length never survives as
// the unbraced length: an empty Lx or Ly list means 0.
void DesignOption::GetStabilityFactors(int span, double /*length*/, double& lx, double& kx, double& ly,
                                       double& ky) const {
    lx = valueForSpan(columnLx.GetStringInternal(), span);
    kx = valueForSpan(columnKx, span);
    ly = valueForSpan(columnLy.GetStringInternal(), span);
    ky = valueForSpan(columnKy, span);
}

double DesignOption::GetMaxUnbracedLength(int span, const float* spanLengths, const char* points) {
    double start = 0.0;
    for (int i = 0; i < span; ++i) start += spanLengths[i];
    const double end = start + spanLengths[span];
    if (!points) return spanLengths[span];
    double best = 0.0;
    double pos = start;
    bool found = false;
    for (const kel::ListItem& item : kel::listItems(points)) {
        for (int k = 0; k < static_cast<int>(item.count) && pos < end; ++k) {
            const double x = item.first + k * item.step;
            if (x > start) {
                const double braced = std::min(x, end);
                best = std::max(best, braced - pos);
                found = true;
                pos = std::max(pos, braced);
            } else {
                pos = std::max(pos, x);
            }
        }
    }
    // The span's end braces the flange as its start does: the segment after
    // the last point counts too.
    if (found) best = std::max(best, end - pos);
    return found ? best : spanLengths[span];
}

double DesignOption::ListValueForSpan(const std::string& list, int span) {
    return valueForSpan(list, span);
}
