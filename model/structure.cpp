/*
 * Holds what the user structures have in common: model tables, name lists, design options,
 * building-code settings and the application block of the structure file. Much of it works through
 * a shared cursor: designMode picks an option table and designRecord a slot in it, and option()
 * moves that slot when given a positive number, so code that walks the slots has to put the cursor
 * back. GetElemMatProp likewise loads the current element, material and property for later use. A
 * setup runs from startSetup, which empties the model, to finishMembers, which fixes the element
 * counts. The link classes at the end pass calls on to the structure they hold.
 */
#include "model/structure.h"

#include "codes/codes.h"
#include "core/global_data.h"
#include "core/measured_distance.h"
#include "core/number_field.h"
#include "core/report_texts.h"
#include "core/text_routines.h"
#include "core/units.h"
#include "model/design_link.h"
#include "model/design_option.h"
#include "model/graphics_factory.h"
#include "model/structure_link.h"
#include "project/project.h"
#include "project/text_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <new>
#include <stdexcept>

namespace {

constexpr int materialNameCount = DESIGN_TYPE_COUNT;
constexpr int loadCaseKinds = LOAD_CASE_COUNT;
constexpr int loadTypeKinds = LOAD_TYPE_COUNT;
constexpr int timberMode = MATL_TIMBER;
constexpr int arbitraryMode = MATL_ARBITRARY;

// The constructor copies these by index, so the place of a name is its group number.
const char* const elementGroupNames[Structure::groupCount] = {"Prismatic Beam", "Non-Prismatic Beam",
                                                              "Truss",          "Tension Only Strut",
                                                              "Hook",           "Gap",
                                                              "Slot",           "Fuse",
                                                              "Cable",          "Wall",
                                                              "Composite Beam"};

// Swapping with an empty vector gives the memory back, which clear() would keep.
template <typename T> void release(std::vector<T>& array) {
    std::vector<T>().swap(array);
}


} // namespace

// ---- Construction and destruction -----------------------------------------

Structure::Structure(Project* owner) : FrameAnalysis(owner), spanResults_(kel::newMemberSpanResults()) {
    initArrays();
    initPointers();

    // Matches kRtfMaxLines, the number of template lines a structure keeps.
    rtfLines.assign(200, std::string());
    rtfLastLine = 0;
    // Starting sizes only: the GetRunTime functions size these lists again from the model.
    runTimeCaseNames.assign(10, std::string());
    runTimeCombinationNames.assign(30, std::string());
    runTimeEnvelopeNames.assign(30, std::string());
    changeCount = 0;

    for (int g = 0; g < groupCount; ++g) groupNames[g] = elementGroupNames[g];
    deadOnlyCombination = -1;

    const GlobalData* names = PGlobal();
    // The extra last entry stays null and ends the list. Without global data every entry stays
    // null.
    loadCaseNames.assign(loadCaseKinds + 1, nullptr);
    loadTypeNames.assign(loadTypeKinds + 1, nullptr);
    if (names) {
        for (int k = 0; k < loadCaseKinds; ++k)
            loadCaseNames[k] = names->GetLoadCaseName(static_cast<LoadCases>(k));
        for (int t = 0; t < loadTypeKinds; ++t)
            loadTypeNames[t] = names->GetLoadTypeName(static_cast<LoadTypes>(t));
    }

    // A new structure starts with the project's default building-code settings.
    codes = std::make_unique<Codes>(project, this, project->GetDirectoryChar().c_str());
    if (project->PCode()) codes->Copy(project->PCode(), "ALL");

    // Every structure draws itself and keeps its plot settings through its own drawing object.
    graphics = makeGraphics(project);
}

// Codes was built with a pointer to this structure, so it is freed here in the body, while the
// structure's own members still exist.
Structure::~Structure() {
    freeArrays();
    freeFinalArrayList();
    codes.reset();
    graphics.reset();
    // The marks of the sections to print are held in the record every option
    // of a kind shares: another structure's report never starts from them.
    for (auto* slots : {&timberOptions, &arbitraryOptions})
        for (auto& slot : *slots)
            if (slot) slot->ClearSectionList();
    // The slots are emptied only after both tables have had their section lists cleared, because
    // the clearing goes through the option objects.
    for (auto& slot : timberOptions) slot.reset();
    for (auto& slot : arbitraryOptions) slot.reset();
    // Help returns to the program's main help file once the structure is gone.
    if (project) project->SetHelpContents("ptoxhelp");
}

// Starts the model again and blanks the current records, so that no material or property of an
// earlier model can be taken for the current one.
void Structure::initArrays() {
    restartModel();

    curMaterial = gp_mat();
    curProperty = gp_prop();
    curElement = elinfo();
    curEnvelope = st_envls();
}

// Gives back the nodes, cases, combinations and node map only; elements, materials and properties
// are not touched here.
void Structure::freeArrayList() {
    nodes.release();
    cases.release();
    combinations.release();
    release(nodeMap);
}

void Structure::freeFinalArrayList() {
    releaseModel();
}

// ---- Virtual operations with a body here ----------------------------------

void Structure::outputTitle(std::ostream&) {}
void Structure::outputGeomData(std::ostream&) {}
void Structure::outputLoadData(std::ostream&) {}
void Structure::outputForces(std::ostream&, OutputTypes) {}

int Structure::outputDesign(std::ostream&, int, DCTypes, int) {
    return 1;
}

// Returns elastic modulus times moment of inertia for one bending axis, where 1 means the second
// axis and any other number the first. flag becomes 1 when the section has a shear factor for that
// bending, otherwise 0. The element's records stay loaded as the current ones.
double Structure::GetElementEI(int axis, int element, int& flag) {
    flag = 0;
    // Needed before the next call, which leaves the current records alone for an unknown number:
    // the result would then be the stiffness of whichever element was loaded last.
    if (elementByNumber(element) == nullptr) return 0.0001;
    GetElemMatProp(element);
    const int a = axis == 1 ? 1 : 0;
    // Bending about x shears along y: shear factor y (value 6) belongs to axis 0.
    flag = std::fabs(curProperty.value[a == 0 ? 6 : 5]) >= 1e-8 ? 1 : 0;
    // Values 1 and 2 are ix and iy as SetPropA stores them, so axis 0 gives ix * emod[0] and axis
    // 1 gives iy * emod[1].
    return curProperty.value[1 + a] * curMaterial.emod[a];
}

// This version reports zero widths. The caller provides `spans` rows of three values in both
// arrays.
void Structure::GetSupportWidths(int /*element*/, int spans, double** start, double** end) {
    for (int k = 0; k < spans; ++k)
        for (int i = 0; i < 3; ++i) start[k][i] = end[k][i] = 0.0;
}

// Loads an element with its material and property as the current records. An unknown number
// changes nothing.
void Structure::GetElemMatProp(int member) {
    const elinfo* element = elementByNumber(member);
    if (element == nullptr) return;
    curElement = *element;
    const int mat = curElement.mat, prop = curElement.prop;
    // Ids count from 1, so id 1 is entry 0. Both are checked before either record is copied, so a
    // bad id never leaves a new material beside an old property.
    if (mat < 1 || mat > static_cast<int>(materials.size()) || prop < 1 || prop > static_cast<int>(properties.size()))
        throw std::invalid_argument("element material or property");
    curMaterial = materials[static_cast<std::size_t>(mat - 1)];
    curProperty = properties[static_cast<std::size_t>(prop - 1)];
}

// Fills material `id`, overwriting what was there. The table must already be large enough: an id
// beyond it throws, while zero or a negative id is ignored.
void Structure::SetMat(int id, const char* name, const double E[3], const double G[2], double thermal,
                       double density) {
    if (id <= 0) return;
    if (id > static_cast<int>(materials.size())) throw std::invalid_argument("material id");
    gp_mat& m = materials[static_cast<std::size_t>(id - 1)];
    m.activity = 1;
    m.number = id;
    m.name = name ? name : "";
    for (int i = 0; i < 3; ++i) m.emod[i] = E[i];
    for (int i = 0; i < 2; ++i) {
        // A shear modulus near zero would divide by zero below, so a tiny one stands in for it.
        const double g = std::fabs(G[i]) < 1e-8 ? 0.0001 : G[i];
        // Poisson's ratio from E = 2G(1 + v): E = 2.6 and G = 1 give 0.3. E = 2 and G = 1 would
        // give 0 and are raised to 0.0001, as is any negative result.
        m.poiss[i] = std::max(E[i] / (2 * g) - 1, 0.0001);
    }
    m.thermal = thermal;
    m.wden = density;
    materials.countAtLeast(id);
}

// Fills property `id` under the same rules for ids as SetMat.
void Structure::SetPropA(int id, int group, int sectionId, const char* name, double area, double ix, double iy,
                         double iz, double ixy, double sfx, double sfy, double cw) {
    if (id <= 0) return;
    if (id > static_cast<int>(properties.size())) throw std::invalid_argument("property id");
    gp_prop& p = properties[static_cast<std::size_t>(id - 1)];
    p.activity = 1;
    p.number = id;
    p.group = group;
    p.section_id = sectionId;
    p.designation = name ? name : "";
    // The order is relied on elsewhere: GetElementEI reads ix and iy at 1 and 2, and sfx and sfy
    // at 5 and 6.
    const double values[] = {area, ix, iy, iz, ixy, sfx, sfy, cw};
    for (int i = 0; i < 8; ++i) p.value[i] = values[i];
    properties.countAtLeast(id);
}

namespace {

// The element records of a member: its own and its segment elements.
// Segment elements are element numbers from the master's link on, found
// through the map; a run reaching past the numbered elements changes none.
template <class Apply> void forMemberElements(StructureModel& model, int member, Apply apply) {
    elinfo* element = model.elementByNumber(member);
    if (element == nullptr) return;
    // The member's own record is changed first, even when its segment run is then refused as a
    // whole.
    apply(*element);
    const int first = element->segment_link, count = element->segment_count;
    // The smaller of the two bounds, so that the run stays inside both the numbered elements and
    // the map. With 23 elements, a run of 4 from 21 would end at 24 and is refused.
    const int highest = std::min(model.elementMapCount, static_cast<int>(model.elementMap.size()));
    if (first < 1 || count < 1 || first + count - 1 > highest) return;
    for (int number = first; number < first + count; ++number) {
        elinfo* segment = model.elementByNumber(number);
        // A run may include the member itself, which has had its change already.
        if (segment != nullptr && segment != element) apply(*segment);
    }
}

} // namespace

// The id is not compared with the material table here; one without a material makes GetElemMatProp
// throw once the element is loaded.
void Structure::SetElemMatId(int member, int id) {
    if (id <= 0) return;
    forMemberElements(*this, member, [id](elinfo& e) { e.mat = id; });
}

void Structure::SetElemPropId(int member, int id) {
    if (id <= 0) return;
    forMemberElements(*this, member, [id](elinfo& e) { e.prop = id; });
}

// ---- Solve and design loop -------------------------------------------------

// ---- Change tracking -------------------------------------------------------

ChangeCount* changeCountOf(Structure* structure) {
    // A conversion to the base class, which needs the full definition of Structure. Null stays
    // null.
    return structure;
}

// ---- Design options --------------------------------------------------------

namespace {

using OptionTable = std::array<std::unique_ptr<DesignOption>, Structure::designSlots>;

// Only timber and arbitrary sections have option tables. For any other mode the null result makes
// the option functions below do nothing.
OptionTable* tableOf(Structure& s) {
    if (s.designMode == timberMode) return &s.timberOptions;
    if (s.designMode == arbitraryMode) return &s.arbitraryOptions;
    return nullptr;
}

} // namespace

// A positive i moves the cursor for good and is cut to the last slot; zero or less reads the slot
// already chosen. After option(3), option(0) gives slot 3 again. The result is null for an empty
// slot or a mode without a table.
DesignOption* Structure::option(int i) {
    if (i > 0) designRecord = std::min(i, designSlots);
    if (designRecord <= 0) designRecord = 1;
    OptionTable* table = tableOf(*this);
    return table ? (*table)[designRecord - 1].get() : nullptr;
}

// Fills the current slot only when it is empty, and starts the new option from the default of its
// material.
void Structure::makeNewDesignOption() {
    OptionTable* table = tableOf(*this);
    // The call to option(0) also raises designRecord to at least 1, which the index below depends
    // on.
    if (!table || option(0)) return;
    try {
        (*table)[designRecord - 1] = makeDesignOption(designMode, project);
    } catch (const std::bad_alloc&) {
        return; // the slot stays empty
    }
    CopyFromDesignDefault();
}

void Structure::deleteDesign() {
    OptionTable* table = tableOf(*this);
    if (!table || !option(0)) return;
    (*table)[designRecord - 1].reset();
    SetChanges();
    // Moves to the lowest slot still filled, or to slot 1 when none is. With slots 1 and 3 filled,
    // deleting 1 leads to 3 and deleting 3 leads to 1.
    designRecord = 1;
    for (int slot = 1; slot <= designSlots; ++slot) {
        if ((*table)[slot - 1]) {
            designRecord = slot;
            break;
        }
    }
}

// Chooses the mode by material name, ignoring case. A null or unknown name leaves both mode and
// slot as they were.
void Structure::setDesignMode(const char* materialName) {
    const GlobalData* names = PGlobal();
    if (!materialName || !names) return;
    for (int m = 0; m < materialNameCount; ++m) {
        if (kel::iequals(materialName, names->GetMaterialName(static_cast<DesignType>(m)))) {
            // The slot goes back to 1 only when the material really changes. Read counts on this:
            // naming the same material again keeps the slot.
            if (m != designMode) {
                designMode = static_cast<DesignType>(m);
                designRecord = 1;
            }
            return;
        }
    }
}

int Structure::cmdDesignAnalysis() {
    // Unlike setDesignMode this keeps designRecord, so option(0) then looks at the same slot
    // number in the arbitrary table.
    designMode = static_cast<DesignType>(arbitraryMode);
    return 1;
}

// Makes the current option the default for its material; with an empty slot the default stays as
// it is.
void Structure::CopyToDesignDefault() {
    DesignOption* current = option(0);
    if (!current) return;
    if (DesignOption* fallback = defaultDesignOption(designMode, project)) fallback->Copy(current);
}

void Structure::CopyFromDesignDefault() {
    DesignOption* current = option(0);
    if (!current) return;
    if (DesignOption* fallback = defaultDesignOption(designMode, project)) current->Copy(fallback);
}

void Structure::setDesignRecord(unsigned record) {
    // Zero becomes slot 1. A negative number passed in turns into a huge unsigned one and so gives
    // the last slot.
    designRecord = static_cast<int>(std::clamp(record, 1u, static_cast<unsigned>(designSlots)));
}

// ---- Building code ---------------------------------------------------------

void Structure::CopyToCodeDefault(const char* part) {
    // `part` names the settings to copy, where "ALL" is what the opposite direction uses. A
    // project without code settings is left alone.
    if (project->PCode()) project->PCode()->Copy(codes.get(), part);
}

void Structure::CopyFromCodeDefault() {
    if (project->PCode()) codes->Copy(project->PCode(), "ALL");
}

// ---- Common steps of the user structures -------------------------------------

void Structure::startUserStructure(LoadCases top) {
    description = "No Name";
    // Has to be set before the next call, which lists the load cases up to this kind.
    topLoadCase = top;
    GetLoadCaseNameList();
    // User structures offer only the first three load types, followed by the null that ends the
    // list.
    loadTypeNames.clear();
    if (const GlobalData* names = PGlobal())
        for (int t = 0; t < 3; ++t) loadTypeNames.push_back(names->GetLoadTypeName(static_cast<LoadTypes>(t)));
    loadTypeNames.push_back(nullptr);
}

// Records that the user has been told why, and gives the failure result for the caller to return.
// startSetup clears the record.
int Structure::refuseSetup() {
    setupRefusalShown = true;
    return -1;
}

void Structure::startSetup() {
    setupRefusalShown = false;
    nodes.setCount(0);
    elementCount = 0;
    project->SetMessage("Performing Structure Setup");
    project->SetMessage1("");
    project->SetMessage2("");
    project->SetMessage3("");
    project->ShowStatus();
    project->UpdateStatus();

    // The list depends on whether an option allows composite sections, which may have changed
    // since the last setup.
    GetLoadCaseNameList();
    // Both releases come before initArrays, so that they cannot take away what it has just set up.
    freeArrays();
    freeArrayList();
    initArrays();

    setupStep("Generating Members...");
}

void Structure::setupStep(const char* message) {
    project->SetMessage1(message);
    project->UpdateStatus();
}

// Call this once elementCount is final: the map count set here limits which segment elements
// forMemberElements will accept.
void Structure::finishMembers() {
    elementMapCount = elementCount;
    nextElementSlot = elementCount;
    // A fresh object drops whatever was chosen for an earlier setup; the lines below set the
    // values each setup starts with.
    outputOptions = options();
    outputOptions.echo = "Y";
    outputOptions.case_list = "";
    outputOptions.combination_list = "All";
    outputOptions.envelope_list = "All";
    outputOptions.prn_report = "R";
    outputOptions.displ_list = "All";
    outputOptions.reacts_list = "All";
    outputOptions.forces_list = "All";
    outputOptions.anatype = 1;
}

// False when the setup made no elements or no nodes. The status display is then already removed,
// so the caller can leave at once; on success it stays up for the next steps.
bool Structure::membersGenerated() {
    if (elementCount != 0 && nodes.count() != 0) return true;
    project->DeleteStatus();
    return false;
}

// ---- Name lists ------------------------------------------------------------

const char** Structure::GetLoadCaseNameList() {
    // option(n) in the loop moves the cursor, so the slot is put back afterwards. Only options of
    // the current design mode are looked at.
    const int remembered = designRecord;
    int composite = 0;
    for (int n = 1; n <= designSlots && !composite; ++n) {
        DesignOption* o = option(n);
        if (o && o->GetAllowComposite() == 1) composite = 1;
    }
    designRecord = remembered;

    // Kinds 0 and 2 (non-composite construction and dead) only make sense
    // when an option may design composite sections.
    loadCaseNames.clear();
    const GlobalData* names = PGlobal();
    // topLoadCase itself is included. With a top kind of 3 and no composite option, the list holds
    // kinds 1 and 3 and then null, so a position in the list is not the kind's number.
    for (int k = 0; k <= topLoadCase && k < loadCaseKinds && names; ++k) {
        if (!composite && (k == 0 || k == 2)) continue;
        loadCaseNames.push_back(names->GetLoadCaseName(static_cast<LoadCases>(k)));
    }
    loadCaseNames.push_back(nullptr);
    // The pointer is good only until the list is built again, which startSetup also does.
    return loadCaseNames.data();
}

// Collects the descriptions of the active cases without gaps and returns their number. When the
// second of three cases is inactive, names 0 and 1 belong to cases 0 and 2, so a name's index is
// not a case index.
int Structure::GetRunTimeLoadCases() {
    // A negative count would turn into a huge size without the lower limit.
    runTimeCaseNames.assign(std::max(cases.count(), 0), std::string());
    runTimeCaseCount = 0;
    for (int i = 0; i < cases.count() && i < static_cast<int>(cases.size()); ++i) {
        if (cases[i].activity == 1) runTimeCaseNames[runTimeCaseCount++] = cases[i].description;
    }
    return runTimeCaseCount;
}

int Structure::GetRunTimeLoadCombinations() {
    runTimeCombinationCount = 0;
    // Leaves the old names in place, so only the returned count tells how many entries are valid.
    if (combinations.count() <= 0) return 0;
    runTimeCombinationNames.assign(combinations.count() + 1, std::string());
    for (int i = 0; i < combinations.count() && i < static_cast<int>(combinations.size()); ++i) {
        if (combinations[i].activity == 1)
            runTimeCombinationNames[runTimeCombinationCount++] = combinations[i].description;
    }
    return runTimeCombinationCount;
}

int Structure::GetRunTimeLoadEnvelopes() {
    runTimeEnvelopeNames.assign(10, std::string());
    runTimeEnvelopeCount = 0;
    if (envelopes.count() <= 0) return 0;
    // Ten entries serve up to nine envelopes. From ten on the list grows, to 9 + 10 = 19 entries
    // for ten of them, which always leaves room after the last name.
    if (static_cast<int>(runTimeEnvelopeNames.size()) < envelopes.count() + 1)
        runTimeEnvelopeNames.resize(9 + envelopes.count());
    for (int i = 0; i < envelopes.count() && i < static_cast<int>(envelopes.size()); ++i) {
        if (envelopes[i].activity == 1)
            runTimeEnvelopeNames[runTimeEnvelopeCount++] = envelopes[i].description;
    }
    return runTimeEnvelopeCount;
}

const char* Structure::GetRunTimeLoadCaseName(int i) const {
    // An index outside the list, negative ones included, throws std::out_of_range. The text is
    // valid until the names are collected again.
    return runTimeCaseNames.at(static_cast<std::size_t>(i)).c_str();
}

const char* Structure::GetRunTimeLoadCombinationName(int i) const {
    return runTimeCombinationNames.at(static_cast<std::size_t>(i)).c_str();
}

const char* Structure::GetRunTimeLoadEnvelopeName(int i) const {
    return runTimeEnvelopeNames.at(static_cast<std::size_t>(i)).c_str();
}

// ---- Other -----------------------------------------------------------------

void Structure::formatUnitBuf(std::string& buffer, int force, int load, int moment) const {
    buffer.clear();
    // Puts an RTF paragraph break between two units but none before the first, so a single unit
    // stands alone. The order is force, load, moment.
    auto append = [&buffer](const char* abbreviation) {
        if (!buffer.empty()) buffer += "\\par ";
        buffer += abbreviation;
    };
    if (force) {
        Force f;
        append(kel::unitSymbol(f.abbr()));
    }
    if (load) {
        Load l;
        append(kel::unitSymbol(l.abbr()));
    }
    if (moment) {
        Moment m;
        append(kel::unitSymbol(m.abbr()));
    }
}

void Structure::SetDescription(const char* text) {
    const char* newText = text ? text : "";
    // Must come before the assignment, which replaces the old text that is compared here.
    CheckState(description.c_str(), newText);
    description = newText;
}

// ---- Application block of the structure file -------------------------------

void Structure::Write(std::ostream& out) {
    // Lengths are kept to ten figures, not to the millimetre the display
    // shows: reading the file back must give the structure that was saved.
    const FullLengthTexts fullLengths;
    // The loop below moves both halves of the cursor through every material and slot, so they are
    // kept here.
    const DesignType rememberedMode = designMode;
    const int rememberedRecord = designRecord;
    const GlobalData* names = PGlobal();
    // A mode outside the known materials, or missing global data, is written as an empty name.
    auto materialName = [names](int mode) -> const char* {
        return names && mode >= 0 && mode < materialNameCount
                   ? names->GetMaterialName(static_cast<DesignType>(mode))
                   : "";
    };

    out << "[DesignOptions]\n";
    out << "DesignMaterial=" << materialName(rememberedMode) << "\n";
    for (int mode = 0; mode < materialNameCount; ++mode) {
        designMode = static_cast<DesignType>(mode);
        for (int slot = 1; slot <= designSlots; ++slot) {
            DesignOption* o = option(slot);
            if (!o) continue;
            // Read sends an option's lines to the slot these two entries choose. The material has
            // to come first, because changing it sets the slot back to 1.
            out << "DesignType=" << materialName(o->GetDesignType()) << "\n";
            out << "OptionNumber=" << slot << "\n";
            o->Write(out);
        }
    }
    // Put back before WriteStructure, so that it sees the user's own option as the current one,
    // and once more after it in case it moved the cursor.
    designMode = rememberedMode;
    designRecord = rememberedRecord;

    out << "[Structure]\n";
    WriteStructure(out);

    designMode = rememberedMode;
    designRecord = rememberedRecord;
}

// Compares the required keys, ignoring case, with those met by the last Read. A key counts as
// present even when its value was refused.
std::vector<std::string> Structure::MissingStructureKeys() const {
    std::vector<std::string> missing;
    for (const std::string& required : RequiredStructureKeys()) {
        bool found = false;
        for (const std::string& key : structureKeysRead) found = found || kel::iequals(key, required);
        if (!found) missing.push_back(required);
    }
    return missing;
}

void Structure::Read(std::istream& in, int& lineNumber) {
    enum class Section { None, Options, Structure };
    Section section = Section::None;
    // DesignType entries move designMode while the options are read; this keeps the mode to return
    // to at the end.
    DesignType rememberedMode = designMode;
    structureKeysRead.clear();

    std::string line, key, value;
    while (kel::readTextLine(in, line, lineNumber)) {
        if (!line.empty() && line[0] == '[') {
            if (kel::iequals(line.c_str(), "[DesignOptions]"))
                section = Section::Options;
            else if (kel::iequals(line.c_str(), "[Structure]"))
                section = Section::Structure;
            else {
                project->WarnInvalidINP(lineNumber);
                // Entries under an unknown heading are skipped until a known one follows.
                section = Section::None;
            }
            continue;
        }
        const char* header = section == Section::Options ? "[DesignOptions]" : "[Structure]";
        if (!kel::splitStructureEntry(line, key, value)) {
            // A line meant as an entry ("Spacing 24") is told, not passed over.
            const std::size_t first = line.find_first_not_of(" \t");
            // Blank lines, lines starting with '#' and lines outside a known section pass without
            // a message.
            if (section != Section::None && first != std::string::npos && line[first] != '#' && project) {
                kel::refuseEntry(kel::FieldStatus::NotAnEntry);
                project->WarnInvalidField("", header, lineNumber, line, kel::FieldStatus::NotAnEntry);
            }
            continue;
        }

        // The reading functions report trouble through program-wide counters, so comparing them
        // before and after an entry shows whether this line caused any.
        const long refusedBefore = kel::refusedEntries();
        const long unknownBefore = kel::unknownKeys();
        // A material name that is not one would send the option lines that
        // follow to the option of another material.
        const auto knownMaterial = [this](const std::string& name) {
            const GlobalData* names = PGlobal();
            for (int mode = 0; names && mode < materialNameCount; ++mode)
                if (kel::iequals(name, names->GetMaterialName(static_cast<DesignType>(mode)))) return true;
            // Without global data no name can be checked, so each one is accepted.
            return names == nullptr;
        };
        if (section == Section::Options) {
            if (kel::iequals(key.c_str(), "DesignMaterial")) {
                if (!knownMaterial(value)) kel::refuseEntry(kel::FieldStatus::UnknownName);
                setDesignMode(value.c_str());
                // An unknown name leaves designMode unchanged, so the mode remembered is then the
                // one already in force.
                rememberedMode = designMode;
            } else if (kel::iequals(key.c_str(), "DesignType")) {
                if (!knownMaterial(value)) kel::refuseEntry(kel::FieldStatus::UnknownName);
                setDesignMode(value.c_str());
            } else if (kel::iequals(key.c_str(), "OptionNumber")) {
                // A number outside the slots takes the nearest one.
                if (int number = 0; kel::readEntryInteger(value.c_str(), number))
                    designRecord = std::clamp(number, 1, designSlots);
            } else {
                // An option is made when its first own entry arrives, so DesignType and
                // OptionNumber alone leave the slot empty. For a material without options nothing
                // is made and the entry is passed over.
                if (!option(0)) makeNewDesignOption();
                if (DesignOption* o = option(0)) o->Read(key.data(), value.data());
            }
        } else if (section == Section::Structure) {
            // Noted before the value is read, so that a refused value is not reported as a missing
            // key as well.
            structureKeysRead.push_back(key);
            ReadStructure(key.c_str(), value.c_str());
        } else {
            continue;
        }
        // Tested first so that a line gets one message: a key nobody knew is told as such, not as
        // a bad value.
        if (kel::unknownKeys() != unknownBefore) {
            // A misspelt key leaves its value to a default the engineer never
            // chose: told and refused as a value that cannot be read is.
            kel::refuseEntry(kel::FieldStatus::UnknownKey);
            if (project) project->WarnInvalidField("", header, lineNumber, key, kel::FieldStatus::UnknownKey, key);
        } else if (kel::refusedEntries() != refusedBefore && project) {
            project->WarnInvalidField("", header, lineNumber, value, kel::lastRefusal(), key, kel::lastRefusalReason());
        }
    }

    // Set explicitly because setDesignMode resets the slot only when the material changes.
    designRecord = 1;
    const GlobalData* names = PGlobal();
    if (names && rememberedMode >= 0 && rememberedMode < materialNameCount)
        setDesignMode(names->GetMaterialName(rememberedMode));
}

// ---- The link of the building-code dialogs ---------------------------------

Codes* StructureLink::PCode() const {
    // These calls go straight through `linked`, so the link may be used only while its structure
    // exists.
    return linked->PCode();
}

Project* StructureLink::PProject() const {
    return linked->PProject();
}

GlobalData* StructureLink::PGlobal() const {
    return linked->PGlobal();
}

int StructureLink::AllowCodeInput() const {
    return linked->AllowCodeInput();
}

int StructureLink::AllowAreaLoads() const {
    return linked->AllowAreaLoads();
}

int StructureLink::changeCount() const {
    return linked->changeCount;
}

void StructureLink::DeleteSolution() const {
    linked->DeleteSolution();
}

int StructureLink::setup() const {
    return linked->setup();
}

int StructureLink::EvaluateCombination(int combination, const char* text, const char* description) const {
    return linked->EvaluateCombination(combination, text, description);
}

void StructureLink::GetCaseExists(int* flags) const {
    linked->GetCaseExists(flags);
}

// ---- The link of the design option dialogs ---------------------------------

Project* DesignLink::PProject() const {
    return linked->PProject();
}

GlobalData* DesignLink::PGlobal() const {
    return linked->PGlobal();
}

DesignOption* DesignLink::option(int i) const {
    // Moves the structure's own cursor when i is positive, so the choice also holds for the other
    // calls of this link and for the structure itself.
    return linked->option(i);
}

void DesignLink::makeNewDesignOption() const {
    // Works on the slot last chosen through option().
    linked->makeNewDesignOption();
}

void DesignLink::deleteDesign() const {
    // The current slot may be another one afterwards, so a pointer taken from option() before the
    // call must not be used again.
    linked->deleteDesign();
}

DesignType DesignLink::GetDesignMode() const {
    return linked->GetDesignMode();
}

int DesignLink::AllowMultipleOptions() const {
    return linked->AllowMultipleOptions();
}

int DesignLink::openDbEditor(const char* material, const char* sectionList) const {
    return linked->openDbEditor(material, sectionList);
}

void DesignLink::CopyToDesignDefault() const {
    linked->CopyToDesignDefault();
}
