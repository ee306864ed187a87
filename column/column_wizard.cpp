// The column wizard's hand-off: its answers become the member lengths, the
// support conditions, the axial and wind loads and design option 1.

#include "column/cont_column.h"

#include "graphics/app_state.h"
#include "codes/codes.h"
#include "core/global_data.h"
#include "design/timber_option.h"
#include "model/design_option.h"
#include "platform/message_box.h"
#include "project/project.h"

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr double vertical = 1.5707963267948966; // radians

} // namespace

int contColumn::SetupFromWizards() {
    ReadWizardSettings();
    if (const GlobalData* names = PGlobal()) setDesignMode(names->GetMaterialName(MATL_TIMBER));
    option(1);
    makeNewDesignOption();

    // The pages store their answers as they go (and the first page the
    // description); a wizard cancelled puts all of it back, so that Cancel
    // leaves the column and its saved answers as they were.
    const auto answers = std::apply([](const auto&... v) { return std::make_tuple(v...); }, wizardAnswers());
    const std::string savedDescription = description;
    const int savedChanges = changeCount;
    const int savedKind = project ? project->wizardColumnKind : -1;

    ColumnWindows* windows = installedColumnWindows();
    const int ended = windows ? windows->runWizard(*this) : platform::IDCANCEL;
    if (ended == platform::IDCANCEL) {
        wizardAnswers() = answers;
        description = savedDescription;
        changeCount = savedChanges;
        if (project) project->wizardColumnKind = savedKind;
    } else if (ended == ColumnWindows::finished) {
        CopyFromWizard();
    } else if (ended == platform::IDOK) {
        // A beam-column: its geometry and loads come from the dialogs. The
        // geometry dialog applies its values only when it ends with OK, so a
        // Cancel there leaves the column as it was.
        windows->runGeometry(*this);
        const int before = changeCount;
        if (windows->runLoads(*this) == platform::IDOK && changeCount > before) {
            DeleteSolution();
            setup();
        }
        CopyFromWizard();
    }

    setup();
    g_structureReady = 1;
    if (windows) windows->invalidateView();
    WriteWizardSettings();
    // The opener takes a cancelled new column back whole.
    return windows && ended == platform::IDCANCEL ? 0 : 1;
}

namespace {

// One wizard load, written into the next slot.
struct WizardLoad {
    LoadCases kind;
    LoadTypes type;
    int component;
    const char* description;
    std::string start;
    double value; // internal units: lb for a concentrated load, lb/in for a uniform one
    std::string length;
    // The weak- and strong-axis eccentricities; a wall load keeps the
    // offsets its slot held.
    bool offsets = false;
    std::string offsetX;
    std::string offsetY;
};

} // namespace

void contColumn::CopyFromWizard() {
    // The wizard's loads act down the column: with loads taken as positive
    // down they are entered positive, else negative.
    const double s = codes && codes->GetLoadsActDown() ? 1.0 : -1.0;
    SetChanges();
    option(1);
    makeNewDesignOption();

    DesignOption* design = option(1);
    auto* timber = dynamic_cast<TimberOption*>(design);
    if (design) {
        design->SetDescription("Option 1");
        design->setColumnKx("1");
        design->setColumnKy("1");
        design->SetActive(1);
    }
    if (timber) {
        timber->setIsRepetitiveUse(0);
        timber->setTimberTypeName(wizardTimberType);
        timber->setTimberClassName(wizardTimberClass);
        timber->setTimberGradeName(wizardTimberGrade);
    }

    clearWizardCodeLoads();

    if (wizardColumnType == COLUMN_BEAM_COLUMN) return;

    // Every wizard kind stands vertical on a pinned base with a supported top.
    elevationAngle = vertical;
    rollAngle = 0.0;
    topIsCantilever = 0;
    baseFixity = BASE_PINNED;

    std::vector<WizardLoad> made;
    auto windPair = [&made](int component, double intensity, const std::string& length) {
        made.push_back({CASE_W, LOAD_UNIF, component, "Wind Load", "0", intensity, length, false, "", ""});
        made.push_back({CASE_WNX, LOAD_UNIF, component, "Wind Load", "0", -intensity, length, false, "", ""});
    };
    std::string lx, ly;
    int brace = BRACE_AT_SUPPORTS;

    switch (wizardColumnType) {
    case COLUMN_WALL: {
        const std::string height = wallHeight.createString();
        setMemberLengthList(height.c_str());
        const double spacing = static_cast<double>(wallSpacing);
        made.push_back({CASE_D, LOAD_CONC, COMP_AXIAL, "Column Load", height,
                        s * static_cast<double>(wallLoad) * spacing, "", false, "", ""});
        if (std::fabs(static_cast<double>(wallHorizontal)) >= 0.0001)
            windPair(COMP_SHEAR_IN, spacing * static_cast<double>(wallHorizontal), height);
        lx = height;
        // Sheathing braces a stud over its height: no buckling along the wall
        // (an empty Ly would stand for the whole height) and no sideways
        // buckling of either edge.
        ly = "0";
        brace = BRACE_FULL;
        break;
    }
    case COLUMN_SINGLE_STORY: {
        const std::string length = simpleLength.createString();
        setMemberLengthList(length.c_str());
        made.push_back({CASE_D, LOAD_CONC, COMP_AXIAL, "Column Load", length, s * static_cast<double>(simpleAxial),
                        "", true, simpleWeakEcc.createString(), simpleStrongEcc.createString()});
        lx = ly = length;
        break;
    }
    case COLUMN_TWO_STORY: {
        const std::string bottom = twoLength2.createString();
        const std::string top = twoLength1.createString();
        setMemberLengthList((bottom + "," + top).c_str());
        // The upper floor and the wind end at the top of the stories as the
        // member lengths hold them: each story rounded as shown, then added,
        // so that a sum that rounds otherwise cannot lift them off the column.
        Length shownBottom, shownTop;
        shownBottom.translateString(bottom);
        shownTop.translateString(top);
        Length total(static_cast<double>(shownBottom) + static_cast<double>(shownTop));
        const std::string totalText = total.createString();
        made.push_back({CASE_D, LOAD_CONC, COMP_AXIAL, "Column Load", bottom, s * static_cast<double>(twoAxial2), "",
                        true, twoWeakEcc2.createString(), twoStrongEcc2.createString()});
        made.push_back({CASE_D, LOAD_CONC, COMP_AXIAL, "Column Load", totalText, s * static_cast<double>(twoAxial1),
                        "", true, twoWeakEcc1.createString(), twoStrongEcc1.createString()});
        if (std::fabs(static_cast<double>(twoStrongWind)) >= 0.0001)
            windPair(COMP_SHEAR_IN, static_cast<double>(twoStrongWind), totalText);
        if (std::fabs(static_cast<double>(twoWeakWind)) >= 0.0001)
            windPair(COMP_SHEAR_OUT, static_cast<double>(twoWeakWind), totalText);
        lx = ly = bottom + "," + top;
        break;
    }
    default:
        break;
    }

    currentLoad = 0;
    for (std::size_t k = 0; k < made.size() && k < loads.size(); ++k) {
        const WizardLoad& w = made[k];
        contColumnLoads& l = *loads[k];
        l.setActive(1);
        l.setLoadCase(static_cast<int>(w.kind));
        l.setType(static_cast<int>(w.type));
        l.SetComponent(w.component);
        l.setDescr(w.description);
        l.setLoadStart(w.start.c_str());
        if (w.offsets) {
            l.setOffsetX(w.offsetX.c_str());
            l.setOffsetY(w.offsetY.c_str());
        }
        if (w.type == LOAD_CONC) {
            l.setConcValue(w.value);
        } else {
            l.setLoadLength(w.length.c_str());
            l.setUnifValue(w.value);
        }
    }

    if (design) {
        design->setColumnLx(lx);
        design->setColumnLy(ly);
        design->SetBotFlgBraceOpt(brace);
        design->SetTopFlgBraceOpt(brace);
    }
}
