// The structure, load and code dialogs in their real windows, driven as a
// user drives them: a beam or column is opened in the main window, the Edit
// command opens the dialog, one value is typed and OK pressed. The structure
// then holds the value, its solution is gone and the view is drawn again;
// Cancel changes nothing.

#include "app/command_ids.h"
#include "app/keldrin_view.h"
#include "app/qt_dialogs.h"
#include "app/structure_kinds.h"
#include "app_fixture.h"
#include "drawn_structure.h"
#include "beam/cont_beam.h"
#include "codes/codes.h"
#include "codes/zip_code.h"
#include "column/cont_column.h"
#include "project/file_system.h"
#include "graphics/graphics.h"
#include "core/units.h"
#include "support/form_controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

namespace app_test {
namespace {

using namespace cmd;
using User = std::function<void(QDialog&)>;

template <class W> W* control(QDialog& d, int id) {
    W* w = testing_support::controlById<W>(d, id);
    EXPECT_NE(w, nullptr) << "control " << id << " of " << d.objectName().toStdString();
    return w;
}

void typeInto(QDialog& d, int id, const QString& text) {
    QLineEdit* edit = control<QLineEdit>(d, id);
    if (!edit) return;
    // Everything selected, then typed over, key by key.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void click(QDialog& d, int id) {
    QAbstractButton* button = control<QAbstractButton>(d, id);
    if (!button) return;
    // A radio button takes a click on its mark, as a user gives it.
    if (qobject_cast<QRadioButton*>(button))
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    else
        QTest::mouseClick(button, Qt::LeftButton);
}

// Drives the window of that form once it is shown modally with `user`;
// `done` tells whether it was found.
void whenShown(const QString& form, User user, bool& done, int attempt = 0) {
    QTimer::singleShot(20, [form, user, &done, attempt] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialog->objectName() != form) {
            if (attempt < 250) whenShown(form, user, done, attempt + 1);
            return;
        }
        done = true;
        user(*dialog);
    });
}

class InputDialogWindows : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(start());
        registerBuiltInStructureKinds();
    }
    void TearDown() override {
        platform::setDialogHost(previousHost);
        AppFixture::TearDown();
    }
    void openBeam() {
        newStructure("Beam B1", 0);
        beam = dynamic_cast<contBeam*>(project()->PStructure());
        ASSERT_NE(beam, nullptr);
        Units::PutUnit(US, LENGTH, LENGTH_IN);
        Units::SetArchitecturalNotation(0);
    }
    void openColumn() {
        newStructure("Column C1", 1);
        column = dynamic_cast<contColumn*>(project()->PStructure());
        ASSERT_NE(column, nullptr);
        Units::PutUnit(US, LENGTH, LENGTH_IN);
        Units::PutUnit(US, ROTATION, ROTATION_DEG);
        Units::SetArchitecturalNotation(0);
    }
    // A solution file in the structure's folder, whose deletion shows.
    std::string solved() {
        const std::string path = project()->PFileSystem()->GetFname() + "struct.out";
        std::ofstream(path) << "solved\n";
        return path;
    }
    static bool exists(const std::string& path) { return std::ifstream(path).good(); }
    // Runs a command with real windows; user drives the window it opens.
    void run(int command, const QString& form, const User& user) {
        previousHost = platform::setDialogHost(&host);
        bool shown = false;
        whenShown(form, user, shown);
        paintsBefore = frame()->View()->paintCount();
        frame()->OnCommand(command);
        platform::setDialogHost(previousHost);
        previousHost = nullptr;
        EXPECT_TRUE(shown) << "no window opened";
    }
    bool viewRedrawn() {
        QElapsedTimer timer;
        timer.start();
        while (frame()->View()->paintCount() == paintsBefore && timer.elapsed() < 3000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return frame()->View()->paintCount() > paintsBefore;
    }

    QtDialogHost host;
    platform::DialogHost* previousHost = nullptr;
    contBeam* beam = nullptr;
    contColumn* column = nullptr;
    int paintsBefore = 0;
};

TEST_F(InputDialogWindows, BeamGeometry) {
    openBeam();
    const std::string out = solved();
    run(GEOMETRY, "CDContBm", [](QDialog& d) {
        typeInto(d, 1421, "24");
        click(d, 1);
    });
    EXPECT_DOUBLE_EQ(beam->spacingValue(), 24.0);
    EXPECT_FALSE(exists(out));
    EXPECT_TRUE(viewRedrawn());

    const std::string again = solved();
    run(GEOMETRY, "CDContBm", [](QDialog& d) {
        typeInto(d, 1421, "30");
        click(d, 2);
    });
    EXPECT_DOUBLE_EQ(beam->spacingValue(), 24.0);
    EXPECT_TRUE(exists(again));
}

TEST_F(InputDialogWindows, BeamAdditionalLoads) {
    openBeam();
    const std::string out = solved();
    run(ADDITIONAL_LOADS, "CDCBLoads", [](QDialog& d) {
        typeInto(d, 1002, "Post");
        typeInto(d, 1034, "48");
        typeInto(d, 1037, "1500");
        click(d, 1124); // Save
        EXPECT_EQ(control<QListWidget>(d, 1051)->item(0)->text().toStdString(), "#1 Post [D CONC 48 1500 0]");
        click(d, 1126); // Done
    });
    EXPECT_DOUBLE_EQ(beam->load(0)->GetConc(), 1500.0);
    EXPECT_FALSE(exists(out));
    EXPECT_TRUE(viewRedrawn());

    const std::string again = solved();
    run(ADDITIONAL_LOADS, "CDCBLoads", [](QDialog& d) {
        typeInto(d, 1002, "Changed");
        click(d, 1127); // Cancel
    });
    EXPECT_EQ(beam->load(0)->GetDescr(), "Post");
    EXPECT_TRUE(exists(again));
}

TEST_F(InputDialogWindows, CodeAndAreaLoads) {
    openBeam();
    beam->PCode()->SetBldgCode(3);
    const std::string out = solved();
    run(CODE_AREA_LOADS, "CDlgCodes", [](QDialog& d) {
        typeInto(d, 1309, "50");
        click(d, 1);
    });
    EXPECT_DOUBLE_EQ(beam->PCode()->GetFloor(), 50.0);
    EXPECT_FALSE(exists(out));
    EXPECT_TRUE(viewRedrawn());

    run(CODE_AREA_LOADS, "CDlgCodes", [](QDialog& d) {
        typeInto(d, 1309, "60");
        click(d, 2);
    });
    EXPECT_DOUBLE_EQ(beam->PCode()->GetFloor(), 50.0);
}

// The nested windows of the code dialog: each applies as it closes with OK.
TEST_F(InputDialogWindows, CodeParameterWindows) {
    openBeam();
    struct Case {
        int radio;
        const char* form;
        int windBox;
        double (Codes::*wind)();
    };
    const Case cases[] = {{1294, "CDUBC", 1073, &Codes::GetUBCWindSpeed},
                          {1295, "CDBOCA", 1084, &Codes::GetBOCAWindSpeed},
                          {1296, "CDSBCCI", 1099, &Codes::GetSBCCIWindSpeed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const std::string out = solved();
        run(CODE_AREA_LOADS, "CDlgCodes", [&c](QDialog& outer) {
            bool nested = false;
            whenShown(c.form, [&c](QDialog& d) {
                typeInto(d, c.windBox, "95");
                click(d, 1);
            }, nested);
            click(outer, c.radio);
            EXPECT_TRUE(nested);
            click(outer, 2); // the outer Cancel keeps what the parameters applied
        });
        EXPECT_DOUBLE_EQ((beam->PCode()->*c.wind)(), 95.0);
        EXPECT_FALSE(exists(out));
    }
}

TEST_F(InputDialogWindows, PostalValuesWindow) {
    openBeam();
    // The built program folder is shared by every test: the values go to the
    // user's own copy of the table, which then takes every store.
    const std::string user = beam->PCode()->GetUserZipFolder();
    std::filesystem::create_directories(user);
    std::filesystem::copy_file(beam->PCode()->GetZipFolder() + ZipCode::ShippedName, user + ZipCode::TableName);
    const std::string table = beam->PCode()->GetZipFolder() + ZipCode::TableName;
    const bool hadTable = std::filesystem::exists(table);
    beam->PCode()->SetBldgCode(0);
    run(CODE_AREA_LOADS, "CDlgCodes", [](QDialog& outer) {
        bool nested = false;
        whenShown("CDEditPostal", [](QDialog& d) {
            EXPECT_TRUE(d.windowTitle().startsWith("Postal Code Values - "));
            typeInto(d, 1113, "105");
            click(d, 1);
        }, nested);
        click(outer, 1312);
        EXPECT_TRUE(nested);
        click(outer, 2);
    });
    double uw = 0, us = 0, sw = 0, ss = 0, bw = 0, bs = 0;
    beam->PCode()->GetZipInfo(beam->PCode()->GetPostalCode(), uw, us, sw, ss, bw, bs);
    EXPECT_DOUBLE_EQ(uw, 105.0);
    EXPECT_EQ(std::filesystem::exists(table), hadTable);
}

TEST_F(InputDialogWindows, LoadCombinationsWindow) {
    openBeam();
    beam->PCode()->SetBldgCode(3);
    const std::string out = solved();
    run(CODE_AREA_LOADS, "CDlgCodes", [](QDialog& outer) {
        bool nested = false;
        whenShown("CDLoadComb", [](QDialog& d) {
            typeInto(d, 1111, "Strength");
            typeInto(d, 1112, "1.4D+1.7L");
            click(d, 1270);
            click(d, 1);
        }, nested);
        click(outer, 1306);
        EXPECT_TRUE(nested);
        click(outer, 1);
    });
    EXPECT_EQ(beam->PCode()->GetCombinations()[0].GetFactorList(), "1.4D+1.7L");
    EXPECT_FALSE(exists(out));
}

TEST_F(InputDialogWindows, ColumnGeometry) {
    openColumn();
    const std::string out = solved();
    run(GEOMETRY, "CContColumn", [](QDialog& d) {
        typeInto(d, 1133, "Post P7");
        click(d, 1);
    });
    EXPECT_EQ(column->GetDescription(), "Post P7");
    EXPECT_FALSE(exists(out));
    EXPECT_TRUE(viewRedrawn());

    const std::string again = solved();
    run(GEOMETRY, "CContColumn", [](QDialog& d) {
        typeInto(d, 1133, "Other");
        click(d, 2);
    });
    EXPECT_EQ(column->GetDescription(), "Post P7");
    EXPECT_TRUE(exists(again));
}

TEST_F(InputDialogWindows, ColumnAdditionalLoads) {
    openColumn();
    const std::string out = solved();
    run(ADDITIONAL_LOADS, "CDCoLoads", [](QDialog& d) {
        typeInto(d, 1259, "Roof");
        typeInto(d, 1263, "120");
        typeInto(d, 1265, "2500");
        click(d, 1270); // Save
        click(d, 1);    // Done
    });
    EXPECT_DOUBLE_EQ(column->load(0)->GetConc(), 2500.0);
    EXPECT_FALSE(exists(out));
    EXPECT_TRUE(viewRedrawn());

    const std::string again = solved();
    run(ADDITIONAL_LOADS, "CDCoLoads", [](QDialog& d) {
        typeInto(d, 1259, "Changed");
        click(d, 2);
    });
    EXPECT_EQ(column->load(0)->GetDescr(), "Roof");
    EXPECT_TRUE(exists(again));
}

// A linear load's end value past the bound, typed in the window, is refused
// on Done with the bound's message and the caret in the end box; the value
// typed over it there is stored (the end went to the column as typed).
TEST_F(InputDialogWindows, ColumnLoadsDoneRefusesAnEndValuePastTheBound) {
    openColumn();
    std::string refusal;
    bool caretAtEnd = false, stillOpen = false;
    run(ADDITIONAL_LOADS, "CDCoLoads", [&](QDialog& d) {
        auto* type = control<QComboBox>(d, 1261);
        if (type == nullptr) return;
        type->setFocus();
        QTest::keyClick(type, Qt::Key_L); // the type list: Linear
        typeInto(d, 1259, "Ramp");
        typeInto(d, 1263, "24");
        typeInto(d, 1264, "48");
        typeInto(d, 1265, "400");
        typeInto(d, 1266, "100000000");
        boxes.clear();
        click(d, 1); // Done
        stillOpen = d.isVisible();
        refusal = boxes.shown().empty() ? "" : boxes.lastText();
        caretAtEnd = d.focusWidget() == control<QLineEdit>(d, 1266);
        typeInto(d, 1266, "250");
        click(d, 1);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(refusal, "Value beyond the limit of -99999999.9999 to 99999999.9999");
    EXPECT_TRUE(caretAtEnd);
    EXPECT_EQ(column->load(0)->GetType(), LOAD_LINR);
    EXPECT_DOUBLE_EQ(column->load(0)->GetLinrBeg(), 400.0);
    EXPECT_DOUBLE_EQ(column->load(0)->GetLinrEnd(), 250.0);
}

// The snow cases are listed at the snow factor typed in the timber window,
// the one the design takes for them: 1.25 shows as 125 % (it read 115 %
// whatever the option held).
TEST_F(InputDialogWindows, TheSnowCasesShowTheSnowFactorOfTheTimberOption) {
    struct Case {
        bool column;
        const char* form;
        int caseBox, cancel;
    };
    for (const Case& c : {Case{false, "CDCBLoads", 1055, 1127}, Case{true, "CDCoLoads", 1260, 2}}) {
        SCOPED_TRACE(c.form);
        if (c.column)
            openColumn();
        else
            openBeam();
        run(DESIGN_TIMBER, "CDlgTimber", [](QDialog& d) {
            typeInto(d, 1203, "1.25");
            click(d, 1);
        });
        std::vector<std::string> snow;
        run(ADDITIONAL_LOADS, c.form, [&](QDialog& d) {
            auto* cases = control<QComboBox>(d, c.caseBox);
            for (int i = 0; cases != nullptr && i < cases->count(); ++i) {
                const std::string text = cases->itemText(i).toStdString();
                if (text.rfind("Snow", 0) == 0) snow.push_back(text);
            }
            click(d, c.cancel);
        });
        EXPECT_EQ(snow, (std::vector<std::string>{"Snow Condition 1 (125%)", "Snow Condition 2 (125%)"}));
        dialogs.press(platform::IDNO); // the save question of Close: No
        ASSERT_TRUE(frame()->OnCommand(S_CLOSE));
    }
}

// Pixels of the view that differ from its background colour.
int drawnPixels(CKeldrinView* view) {
    const QImage image = view->grab().toImage();
    const QRgb background = image.pixel(1, 1);
    int drawn = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) drawn += image.pixel(x, y) != background;
    return drawn;
}

// The results on show are dropped by a dialog's OK: the view shows the member
// again at once, without a press of Geom.
TEST_F(InputDialogWindows, TheViewShowsTheMemberAfterADialogDroppedTheResultsOnShow) {
    struct Case {
        const char* what;
        bool column;
        int command;
        const char* form;
        User user;
    };
    const Case cases[] = {
        {"beam geometry", false, GEOMETRY, "CDContBm",
         [](QDialog& d) {
             typeInto(d, 1421, "24");
             click(d, 1);
         }},
        {"code and area loads", false, CODE_AREA_LOADS, "CDlgCodes",
         [](QDialog& d) {
             typeInto(d, 1309, "50");
             click(d, 1);
         }},
        {"beam additional loads", false, ADDITIONAL_LOADS, "CDCBLoads",
         [](QDialog& d) {
             typeInto(d, 1002, "Post");
             typeInto(d, 1034, "48");
             typeInto(d, 1037, "1500");
             click(d, 1124);
             click(d, 1126);
         }},
        {"column geometry", true, GEOMETRY, "CContColumn",
         [](QDialog& d) {
             typeInto(d, 1133, "Post P7");
             click(d, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.column)
            openColumn();
        else
            openBeam();
        if (!c.column) beam->PCode()->SetBldgCode(3);
        Structure* s = project()->PStructure();
        const std::string out = solved();
        s->PGraphics()->setPlotMode(PLOT_DISPLAY);
        ASSERT_EQ(s->PGraphics()->GetPlotMode(), PLOT_DISPLAY) << "results on show";
        run(c.command, c.form, c.user);
        EXPECT_FALSE(exists(out));
        EXPECT_EQ(s->PGraphics()->GetPlotMode(), PLOT_GEOMETRY);
        EXPECT_TRUE(viewRedrawn());
        EXPECT_GT(drawnPixels(frame()->View()), 200) << "the member is drawn";
        dialogs.press(platform::IDNO); // the save question of Close: No
        ASSERT_TRUE(frame()->OnCommand(S_CLOSE));
    }
}

// File > Metric Units and US Units: after OK the member is drawn at once in
// the units of the system on show (File > Settings chooses the system); the
// other system's units change nothing on the screen, and Cancel nothing at all.
TEST_F(InputDialogWindows, TheUnitsCommandsRedrawTheMemberInTheUnitsOnShow) {
    openBeam();
    const QImage inUs = frame()->View()->grab().toImage();
    run(S_METRIC_UNITS, "CDDlgSIUnit", [](QDialog& d) { click(d, 2); });
    EXPECT_EQ(Units::GetIOSystem(), US) << "Cancel";
    run(S_METRIC_UNITS, "CDDlgSIUnit", [](QDialog& d) {
        click(d, 1079); // lengths in mm
        click(d, 1);
    });
    EXPECT_EQ(Units::GetIOSystem(), US) << "the system on show stays";
    EXPECT_EQ(Units::GetUnit(SI, LENGTH), LENGTH_MM);
    EXPECT_TRUE(viewRedrawn());
    EXPECT_EQ(frame()->View()->grab().toImage(), inUs);

    project()->SetIOSystem(1);
    run(S_METRIC_UNITS, "CDDlgSIUnit", [](QDialog& d) { click(d, 1); });
    EXPECT_TRUE(viewRedrawn());
    const QImage inSi = frame()->View()->grab().toImage();
    EXPECT_NE(inSi, inUs) << "the dimensions are written in millimetres";
    project()->SetIOSystem(0);
    run(S_US_UNITS, "CDDlgUSUnit", [](QDialog& d) { click(d, 1); });
    EXPECT_TRUE(viewRedrawn());
    EXPECT_EQ(frame()->View()->grab().toImage(), inUs);
}

// A right click on the beam in load mode opens its loads window.
TEST_F(InputDialogWindows, RightClickInLoadModeOpensTheBeamLoads) {
    openBeam();
    beam->PGraphics()->setPlotMode(PLOT_LOAD);
    previousHost = platform::setDialogHost(&host);
    bool shown = false;
    whenShown("CDCBLoads", [](QDialog& d) {
        click(d, 1127);
    }, shown);
    QTest::mouseClick(frame()->View(), Qt::RightButton, {}, QPoint(50, 50));
    platform::setDialogHost(previousHost);
    previousHost = nullptr;
    EXPECT_TRUE(shown);
}

} // namespace
} // namespace app_test
