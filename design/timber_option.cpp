#include "design/timber_option.h"

#include "codes/settings_text.h"
#include "core/list_parser.h"
#include "core/number_field.h"
#include "core/unrounded.h"
#include "materials/dbase.h"
#include "materials/name_tables.h"
#include "materials/timber_grades.h"
#include "model/structure.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>

TimberOption::TimberOption(Project* project) : RecordedOption(MATL_TIMBER, project) {
    for (auto& hole : holes) {
        hole = std::make_unique<TimberHoles>();
        hole->SetStructure(PStructure());
    }
    setTimberTypeName(timberTypeName);
}

void TimberOption::setTimberTypeName(const std::string& name) {
    timberTypeName = name;
    const int code = materials::findTimberType(PProject(), name);
    if (code >= 0) timberType = static_cast<TimberTypes>(code);
}

TimberOption::~TimberOption() {
    freeTypes();
}

void TimberOption::SetStructure(Structure* owner) {
    DesignOption::SetStructure(owner);
    for (auto& hole : holes) hole->SetStructure(owner);
}

TimberHoles* TimberOption::_hole(int i) {
    return i >= 0 && i < HoleCount ? holes[static_cast<std::size_t>(i)].get() : nullptr;
}

double TimberOption::GetShearFactor() const {
    const bool sawnKind = (timberType >= TT_SAWN && timberType <= TT_HEAVY) ||
                          (timberType >= TT_USAWN && timberType <= TT_UHEAVY);
    return sawnKind ? shearFactor : 1.0;
}

std::string TimberOption::GetWidthsInStock() {
    return widthsInStock.aconv();
}
void TimberOption::setWidthsInStock(const std::string& text) {
    widthsInStock.aconv(text.c_str());
}

void TimberOption::setData(const std::string& members, int designs, double minimumDepth, double maximumDepth,
                           int plies, int aspect, double shear, double snow, int wet, double safety,
                           double floorLive, double floorTotal, double roofLive, double roofTotal,
                           double maxFloorDeflection, const std::string& kx, const std::string& ky,
                           const std::string& lx, const std::string& ly, int slendernessLimit,
                           const std::string& bottomPoints, const std::string& topPoints,
                           const std::string& widths, const std::string& checkSection, int repetitive,
                           int mode, int bottomBrace, int topBrace, const std::string& typeName,
                           const std::string& className, const std::string& gradeName) {
    countChange(memberList, members);
    countChange(static_cast<int>(numberOfDesigns), designs);
    // Against the stored lengths in the units shown, not their display
    // rounding: 3.5 in shows as 89 mm and is handed back as 88.9 mm.
    countChange(kel::unrounded(minDepth), minimumDepth);
    countChange(kel::unrounded(maxDepth), maximumDepth);
    countChange(static_cast<int>(maxPlys), plies);
    countChange(static_cast<int>(aspectRatio), aspect);
    countChange(shearFactor, shear);
    countChange(snowFactor, snow);
    countChange(wetUse, wet);
    countChange(factorOfSafety, safety);
    countChange(floorLiveLoadDeflRatio, floorLive);
    countChange(floorTotalLoadDeflRatio, floorTotal);
    countChange(roofLiveLoadDeflRatio, roofLive);
    countChange(roofTotalLoadDeflRatio, roofTotal);
    countChange(kel::unrounded(maxFloorTotalLoadDeflection), maxFloorDeflection);
    countChange(columnKx, kx);
    countChange(columnKy, ky);
    countChange(GetColumnLx(), lx);
    countChange(GetColumnLy(), ly);
    countChange(static_cast<int>(ldLimit), slendernessLimit);
    countChange(GetBotFlgBracePts(), bottomPoints);
    countChange(GetTopFlgBracePts(), topPoints);
    countChange(GetWidthsInStock(), widths);
    countChange(sectionToCheck, checkSection);
    countChange(repetitiveUse, repetitive);
    countChange(static_cast<int>(designMode), mode);
    countChange(static_cast<int>(botFlgBraceOpt), bottomBrace);
    countChange(static_cast<int>(topFlgBraceOpt), topBrace);
    countChange(timberTypeName, typeName);
    countChange(timberClassName, className);
    countChange(timberGradeName, gradeName);

    memberList = members;
    setNumberOfDesigns(designs);
    setMinDepth(minimumDepth);
    setMaxDepth(maximumDepth);
    maxPlys = static_cast<unsigned>(plies);
    aspectRatio = static_cast<unsigned>(aspect);
    shearFactor = shear;
    snowFactor = snow;
    wetUse = wet;
    factorOfSafety = safety;
    floorLiveLoadDeflRatio = floorLive;
    floorTotalLoadDeflRatio = floorTotal;
    roofLiveLoadDeflRatio = roofLive;
    roofTotalLoadDeflRatio = roofTotal;
    setMaxFloorTotalLoadDeflection(maxFloorDeflection);
    columnKx = kx;
    columnKy = ky;
    setColumnLx(lx);
    setColumnLy(ly);
    ldLimit = static_cast<unsigned>(slendernessLimit);
    SetBotFlgBracePts(bottomPoints);
    SetTopFlgBracePts(topPoints);
    setWidthsInStock(widths);
    sectionToCheck = checkSection;
    repetitiveUse = repetitive;
    setDesignMode(mode);
    SetBotFlgBraceOpt(bottomBrace);
    SetTopFlgBraceOpt(topBrace);
    setTimberTypeName(typeName);
    timberClassName = className;
    timberGradeName = gradeName;
    SetActive(1);
}

// --- the option's key lines ----------------------------------------------------

std::vector<kel::TwoWaySetting> TimberOption::timberSettings() {
    using kel::wholeNumberSetting;
    using kel::realSetting;
    using kel::textSetting;
    using kel::yesNoSetting;
    return {wholeNumberSetting("MaximumPlys", maxPlys),
            wholeNumberSetting("AspectRatio", aspectRatio),
            yesNoSetting("WetUse", wetUse),
            yesNoSetting("RepetitiveUse", repetitiveUse),
            // The stored factor, whatever the current type: a glulam option that goes
            // back to sawn lumber must find the user's factor again.
            realSetting("ShearFactor", shearFactor),
            realSetting("SnowFactor", snowFactor),
            {"TimberTypeName", [this](std::ostream& out) { out << timberTypeName; },
             [this](const char* value) { setTimberTypeName(value); }},
            textSetting("TimberGradeName", timberGradeName),
            textSetting("TimberClassName", timberClassName),
            {"WidthsInStock", [this](std::ostream& out) { out << GetWidthsInStock(); },
             [this](const char* value) { setWidthsInStock(value); }},
            wholeNumberSetting("LDLimit", ldLimit)};
}

void TimberOption::Read(const char* keyText, const char* valueText) {
    if (ReadCommon(keyText, valueText) || !keyText) return;
    const std::string_view key = keyText;
    const char* value = valueText ? valueText : "";
    if (kel::readSetting(keyText, value, timberSettings())) return;
    if (kel::iequals(key, "HoleNumber")) {
        // Hole numbers are 1-based; anything outside 1..10 selects the nearest hole.
        if (int number = 0; kel::readEntryInteger(value, number))
            currentHole = number < 1 ? 0 : number > HoleCount ? HoleCount - 1 : number - 1;
    } else if (kel::iequals(key, "DistanceToHole"))
        holes[currentHole]->setADistToHole(value);
    else if (kel::iequals(key, "HoleType"))
        holes[currentHole]->setHoleTypeName(value);
    else if (kel::iequals(key, "HoleSize"))
        kel::readEntryNumberInto(value, [&](double x) { holes[currentHole]->setHoleSize(x); });
    else
        kel::noteUnknownKey();
}

void TimberOption::Write(std::ostream& out) {
    using kel::formatReal;
    using kel::settingsLine;
    WriteCommon(out);
    kel::putSettingLines(out, timberSettings());
    for (int i = 0; i < HoleCount; ++i) {
        TimberHoles& hole = *holes[static_cast<std::size_t>(i)];
        if (hole.GetHoleSizeValue() == 0.0) continue;
        settingsLine(out, "HoleNumber", std::to_string(i + 1));
        settingsLine(out, "DistanceToHole", hole.GetADistToHole());
        settingsLine(out, "HoleType", hole.GetHoleTypeName());
        // As held, not as shown (whole millimetres in SI).
        settingsLine(out, "HoleSize", formatReal(kel::unrounded(SectionDepth(hole.GetHoleSizeValue()))));
    }
}

void TimberOption::Copy(DesignOption* source) {
    auto* from = dynamic_cast<TimberOption*>(source);
    if (!from || from == this) return;
    CopyCore(from);
    setTimberTypeName(from->timberTypeName);
    timberClassName = from->timberClassName;
    timberGradeName = from->timberGradeName;
    maxPlys = from->maxPlys;
    aspectRatio = from->aspectRatio;
    wetUse = from->wetUse;
    repetitiveUse = from->repetitiveUse;
    shearFactor = from->shearFactor;
    snowFactor = from->snowFactor;
    widthsInStock = from->widthsInStock;
    ldLimit = from->ldLimit;
    // The grade tree and the grade selection stay the target's own.
    for (std::size_t i = 0; i < holes.size(); ++i) {
        TimberHoles& to = *holes[i];
        TimberHoles& hole = *from->holes[i];
        to.setDistToHole(hole.GetDistToHole());
        to.setHoleType(hole.GetHoleType());
        to.setHoleSize(kel::unrounded(SectionDepth(hole.GetHoleSizeValue())));
    }
}

// --- the member design record ----------------------------------------------------

int TimberOption::OkToPrint(int solution) {
    return memberDesign.OkToPrint(solution);
}
int TimberOption::IsMemberOk(int solution) {
    if (solution < 0 || solution >= tdes::Solutions) solution = memberDesign.pick;
    return memberDesign.status[solution];
}
const char* TimberOption::MemberName(int solution) {
    if (solution < 0 || solution >= tdes::Solutions) solution = memberDesign.pick;
    return memberDesign.section_name[solution].c_str();
}
int TimberOption::ReadMemberDesign(FILE* designFile, int member, int optionNumber) {
    memberDesign.zero();
    return memberDesign.read(designFile, member, optionNumber);
}

void TimberOption::SetMemberDesign(int optionNumber, int member, double /*tributaryArea*/, int propertyId,
                                   int elementGroup, int materialId, int spanCount, int isRoof, double spacing) {
    tdes& r = memberDesign;
    r.zero();
    r.setMember(optionNumber, member, propertyId, elementGroup, materialId, isRoof, spacing);
    // The record holds 15 spans; a longer member is refused, never written
    // past its arrays.
    memberRefused = spanCount < 1 || spanCount > tdes::Spans;
    r.numspans = static_cast<short>(memberRefused ? 1 : spanCount);
    if (memberRefused) {
        char text[160];
        std::snprintf(text, sizeof text, "Member %d Has %d Spans: At Most %d Can Be Designed", member, spanCount,
                      tdes::Spans);
        logDesignError(text);
        return;
    }
    // Each list holds one item per span. A list of more ("2,1" typed for
    // 2.1 on a one-span column) would have its surplus passed over, and the
    // member checked with a factor the engineer did not mean. The lengths
    // are counted in their internal text, as the check reads them: shown in
    // feet and inches, 11'9-1/2" is one length, not a range from 11 to 1/2.
    struct CountedList {
        const char* key;
        std::string counted; // the text the items are counted in
        std::string shown;   // the text the message names
    };
    const CountedList lists[] = {{"ColumnKx", columnKx, columnKx},
                                 {"ColumnKy", columnKy, columnKy},
                                 {"ColumnLx", GetColumnLxInternal(), GetColumnLx()},
                                 {"ColumnLy", GetColumnLyInternal(), GetColumnLy()}};
    for (const auto& [key, counted, text] : lists) {
        const long long values = listSpanCount(counted);
        if (values <= spanCount) continue;
        memberRefused = true;
        logDesignError("Member " + std::to_string(member) + ": " + key + "=" + text + " Gives " +
                       std::to_string(values) + " Values For " + std::to_string(spanCount) +
                       (spanCount == 1 ? " Span" : " Spans") + ", One Per Span Is Read");
    }
}

void TimberOption::SetMemberDetails(int span, double spanLength, int endCodeX, int endCodeY, double liveLoadRatio,
                                    double totalLoadRatio) {
    if (memberRefused) return;
    memberDesign.setSpan(span, spanLength, endCodeX, endCodeY, liveLoadRatio, totalLoadRatio);
}

long long TimberOption::listSpanCount(const std::string& text) {
    if (text.find_first_not_of(" \t") == std::string::npos) return 0;
    long long spans = 0;
    for (const kel::ListItem& item : kel::listItems(text.c_str())) spans += static_cast<long long>(item.count);
    return spans;
}

void TimberOption::logDesignError(const std::string& text) {
    designErrors.push_back(text);
    if (errorSink) {
        errorSink(text);
        return;
    }
    // Without a sink of its own the error goes to the solution's error log,
    // as the analysis's do: a member left undesigned must reach the engineer
    // (the program shows the log after the solve, `solve` prints it).
    if (Structure* s = PStructure()) s->log_err(("ERROR - " + text).c_str());
}
