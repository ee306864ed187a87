// The timed backup set in File > Settings: while it is on, each tick of the
// main window's timer writes the open structure, as Save would write it, to
// struct.bak beside its file when it has changes not yet saved; Save and a
// Close that discards the changes remove it; Open offers a backup newer than
// the saved file; a structure never saved is listed by its backup alone.

#include "app_fixture.h"
#include "drawn_structure.h"

#include "app/command_ids.h"
#include "graphics/graphics.h"
#include "model/structure_backup.h"
#include "platform/os.h"
#include "project/file_system.h"
#include "project/cd_save_as_struc.h"
#include "project/project.h"
#include "project/settings_dialogs.h"
#include "project/structure_list_dialogs.h"

#include <QTimer>
#include <chrono>
#include <filesystem>
#include <sys/stat.h>

namespace app_test {
namespace {

using testing_support::readFile;
using testing_support::writeFile;

class TimedBackup : public AppFixture {
protected:
    // File > Settings as a user sets the backup: the box ticked or not, the minutes typed.
    void setBackup(bool on, const std::string& minutes) {
        dialogs.clear();
        auto previous = dialogs.fill;
        dialogs.fill = [&](platform::Dialog& d) {
            auto* settings = dynamic_cast<platform::DDlgSetting*>(&d);
            if (!settings) return;
            settings->UserChecks(platform::DDlgSetting::IDC_TIMED_BACKUP, on ? 1 : 0);
            settings->UserTypes(platform::DDlgSetting::IDC_INTERVAL, minutes);
        };
        dialogs.press(platform::DDlgSetting::IDC_OK);
        ASSERT_TRUE(frame()->OnCommand(frame()->structure ? cmd::S_SETTINGS : cmd::SETTINGS));
        dialogs.fill = previous;
        ASSERT_EQ(dialogs.shownIds(), std::vector<int>{platform::DDlgSetting::IDD});
    }
    // The timer's time has come: its own signal, as the event loop would raise it.
    void tick() {
        ASSERT_TRUE(QMetaObject::invokeMethod(frame()->BackupTimer(), "timeout"));
    }
    // An edit the structure file holds.
    void edit(const std::string& loadCase) {
        drawn()->PGraphics()->setLoadModeCase(loadCase);
        drawn()->SetChanges();
    }
    // File > Open, the structure of that description chosen; the rows the list showed.
    std::vector<std::string> openFromList(const std::string& description) {
        std::vector<std::string> rows;
        dialogs.clear();
        auto previous = dialogs.fill;
        dialogs.fill = [&](platform::Dialog& d) {
            auto* list = dynamic_cast<CDOpenStruc*>(&d);
            if (!list) return;
            for (int i = 0; i < list->GetCount(IDC_STRUCTURE_LIST); ++i) {
                rows.push_back(list->GetLBText(IDC_STRUCTURE_LIST, i));
                if (rows.back().find(description) != std::string::npos) list->UserSelects(IDC_STRUCTURE_LIST, i);
            }
        };
        dialogs.press(platform::IDOK);
        frame()->OnCommand(cmd::OPEN);
        dialogs.fill = previous;
        return rows;
    }
    // What a killed program leaves: the backup as the last tick wrote it,
    // the structure neither saved nor discarded. (Closed here with its
    // changes discarded, which takes the backup away, then put back before
    // the program starts again.)
    void killAndRestart() {
        const std::string bytes = readFile(backup());
        ASSERT_FALSE(bytes.empty());
        dialogs.clear();
        dialogs.press(platform::IDNO);
        ASSERT_TRUE(frame()->OnCommand(cmd::S_CLOSE));
        ASSERT_EQ(frame()->structure, nullptr);
        writeFile(backup(), bytes);
        app.reset();
        ASSERT_TRUE(start());
        boxes.clear();
    }
    // The program started, the backup on every minute, a new structure of
    // that description made and saved: the saved file's text in `saved`.
    void startWithSavedStructure(const std::string& description, std::string& saved) {
        ASSERT_TRUE(start());
        setBackup(true, "1");
        newStructure(description);
        folder = project()->PFileSystem()->GetFname();
        ASSERT_TRUE(frame()->OnCommand(cmd::S_SAVE));
        saved = readFile(input());
    }
    std::string backup() const { return folder + "struct.bak"; }
    std::string input() const { return folder + "struct.inp"; }
    std::vector<std::string> leftovers() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.path().filename().string().find(".part") != std::string::npos)
                names.push_back(e.path().filename().string());
        return names;
    }

    std::string folder;
};

// The timer runs only while the switch is on with an interval of a minute or
// more, and follows each change of the settings; an interval of 0 keeps the
// one before; the setting kept in struct.ini starts it with the program.
TEST_F(TimedBackup, TheTimerFollowsTheSettings) {
    ASSERT_TRUE(start());
    QTimer* timer = frame()->BackupTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive()) << "off by default";

    struct Case {
        bool on;
        const char* minutes;
        bool running;
        int milliseconds;
    };
    const Case cases[] = {
        {true, "5", true, 5 * 60000},
        {true, "0", true, 5 * 60000}, // the interval before stays
        {true, "12", true, 12 * 60000},
        {false, "12", false, 0},
        {true, "1", true, 60000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.on ? "on, " : "off, ") + c.minutes);
        setBackup(c.on, c.minutes);
        EXPECT_EQ(timer->isActive(), c.running);
        if (c.running) {
            EXPECT_EQ(timer->interval(), c.milliseconds);
        }
    }

    // Kept in struct.ini: the next start runs it at once.
    project()->SetTimerOn(1, 2);
    app.reset();
    ASSERT_TRUE(start());
    ASSERT_TRUE(frame()->BackupTimer()->isActive());
    EXPECT_EQ(frame()->BackupTimer()->interval(), 2 * 60000);

    // Switched on with no interval ever given: nothing to count.
    const std::string ini = project()->GetHomeDir() + "struct.ini";
    app.reset();
    std::string text = readFile(ini);
    const std::size_t at = text.find("TimerInterval=2");
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, 15, "TimerInterval=0");
    writeFile(ini, text);
    ASSERT_TRUE(start());
    EXPECT_EQ(project()->IsTimerOn(), 1);
    EXPECT_FALSE(frame()->BackupTimer()->isActive());
    setBackup(true, "0");
    EXPECT_FALSE(frame()->BackupTimer()->isActive()) << "0 with none before starts no timer";
}

// A tick writes the backup only while the switch is on and the structure has
// changes not yet saved (or was never saved); the backup holds what Save then
// writes, byte for byte; struct.inp is never written by it; Save removes it.
TEST_F(TimedBackup, ABackupHoldsTheUnsavedStructureAndSaveRemovesIt) {
    ASSERT_TRUE(start());
    newStructure("Floor beam B1");
    ASSERT_NE(drawn(), nullptr);
    folder = project()->PFileSystem()->GetFname();

    tick();
    EXPECT_FALSE(platform::fileExists(backup())) << "the switch is off";

    setBackup(true, "1");
    tick();
    ASSERT_TRUE(platform::fileExists(backup())) << "never saved: backed up";
    EXPECT_FALSE(platform::fileExists(input())) << "the timer never writes the structure's file";
    const std::string neverSaved = readFile(backup());

    ASSERT_TRUE(frame()->OnCommand(cmd::S_SAVE));
    EXPECT_EQ(readFile(input()), neverSaved);
    EXPECT_FALSE(platform::fileExists(backup())) << "saved: the backup is no longer needed";
    const std::string saved = readFile(input());

    tick();
    EXPECT_FALSE(platform::fileExists(backup())) << "nothing unsaved";

    edit("Snow drift");
    tick();
    ASSERT_TRUE(platform::fileExists(backup()));
    const std::string edited = readFile(backup());
    EXPECT_NE(edited.find("GraphicsLoadModeCaseToPlot=Snow drift\r\n"), std::string::npos) << edited;
    EXPECT_EQ(readFile(input()), saved) << "struct.inp untouched";

    // A later tick writes the later state.
    edit("Roof live");
    tick();
    EXPECT_NE(readFile(backup()).find("GraphicsLoadModeCaseToPlot=Roof live\r\n"), std::string::npos);
    const std::string latest = readFile(backup());

    ASSERT_TRUE(frame()->OnCommand(cmd::S_SAVE));
    EXPECT_EQ(readFile(input()), latest) << "the backup is what Save writes";
    EXPECT_FALSE(platform::fileExists(backup()));

    // Switched off: edits are no longer backed up.
    setBackup(false, "1");
    edit("Wind");
    tick();
    EXPECT_FALSE(platform::fileExists(backup()));
    EXPECT_TRUE(boxes.texts().empty());
}

// Closing with the changes discarded takes the backup away with them; a
// Close that is cancelled keeps both.
TEST_F(TimedBackup, ADiscardingCloseRemovesTheBackup) {
    std::string saved;
    ASSERT_NO_FATAL_FAILURE(startWithSavedStructure("Floor beam B1", saved));
    edit("Snow drift");
    tick();
    ASSERT_TRUE(platform::fileExists(backup()));

    dialogs.clear();
    dialogs.press(platform::IDCANCEL);
    ASSERT_TRUE(frame()->OnCommand(cmd::S_CLOSE));
    ASSERT_NE(frame()->structure, nullptr);
    EXPECT_TRUE(platform::fileExists(backup()));

    dialogs.press(platform::IDNO);
    ASSERT_TRUE(frame()->OnCommand(cmd::S_CLOSE));
    EXPECT_EQ(frame()->structure, nullptr);
    EXPECT_FALSE(platform::fileExists(backup()));
    EXPECT_EQ(readFile(input()), saved);
}

// Save As saves the edits under the new name: the backup they had in the
// old folder goes too, so that the old structure, as it was saved, is not
// offered edits it never kept.
TEST_F(TimedBackup, SaveAsTakesTheOldFoldersBackupAway) {
    std::string saved;
    ASSERT_NO_FATAL_FAILURE(startWithSavedStructure("Floor beam B1", saved));
    edit("Snow drift");
    tick();
    ASSERT_TRUE(platform::fileExists(backup()));

    dialogs.clear();
    dialogs.fill = [](platform::Dialog& d) {
        if (d.GetTemplateId() == CDSaveAsStruc::IDD) d.SetDlgItemText(CDSaveAsStruc::IDC_DESCRIPTION, "Floor beam B2");
    };
    dialogs.press(platform::IDOK);
    ASSERT_TRUE(frame()->OnCommand(cmd::S_SAVE_AS));
    const std::string moved = project()->PFileSystem()->GetFname();
    ASSERT_NE(moved, folder);
    EXPECT_FALSE(platform::fileExists(backup()));
    EXPECT_EQ(readFile(input()), saved) << "the old structure as it was saved";
    EXPECT_NE(readFile(moved + "struct.inp").find("GraphicsLoadModeCaseToPlot=Snow drift\r\n"), std::string::npos);
    EXPECT_FALSE(platform::fileExists(moved + "struct.bak"));
}

// A backup that cannot be written is told once, not at every tick; it leaves
// no part of a file behind and the saved file as it was. Once a backup has
// been written again, the next failure is told again.
TEST_F(TimedBackup, AFailedBackupIsToldOnceAndChangesNothing) {
    std::string saved;
    ASSERT_NO_FATAL_FAILURE(startWithSavedStructure("Floor beam B1", saved));
    edit("Snow drift");

    // A folder where the backup goes: the finished file cannot take its name
    // (the tests run as root, whom a read-only folder does not stop).
    ASSERT_TRUE(std::filesystem::create_directory(backup()));
    writeFile(backup() + "/kept", "the user's");
    boxes.clear();
    for (int i = 0; i < 3; ++i) tick();
    ASSERT_EQ(boxes.shown().size(), 1u);
    const std::string told = boxes.shown()[0].text;
    const std::string start = "The timed backup " + backup() + " could not be written: ";
    EXPECT_EQ(told.substr(0, start.size()), start) << told;
    EXPECT_NE(told.find("use File > Save to keep the changes"), std::string::npos) << told;
    EXPECT_TRUE(leftovers().empty());
    EXPECT_EQ(readFile(input()), saved);
    EXPECT_EQ(readFile(backup() + "/kept"), "the user's");
    EXPECT_EQ(drawn()->changeCount > 0, true) << "the edits stay unsaved";

    std::filesystem::remove_all(backup());
    tick();
    EXPECT_TRUE(platform::fileExists(backup()));
    EXPECT_EQ(boxes.shown().size(), 1u);

    std::filesystem::remove(backup());
    ASSERT_TRUE(std::filesystem::create_directory(backup()));
    tick();
    tick();
    EXPECT_EQ(boxes.shown().size(), 2u) << "told again after a backup had been written";
    std::filesystem::remove_all(backup());
}

// After a killed run, Open asks whether to open the backup newer than the
// saved file, naming its time. Yes opens the backup, as changed (Save then
// writes it); No opens the saved file and keeps the backup. A backup older
// than the saved file is not offered.
TEST_F(TimedBackup, OpenOffersABackupNewerThanTheSavedFile) {
    ASSERT_TRUE(start());
    setBackup(true, "1");
    newStructure("Floor beam B1");
    folder = project()->PFileSystem()->GetFname();
    drawn()->PGraphics()->setLoadModeCase("Dead");
    ASSERT_TRUE(frame()->OnCommand(cmd::S_SAVE));
    const std::string saved = readFile(input());
    edit("Snow drift");
    tick();
    killAndRestart();

    struct stat st {};
    ASSERT_EQ(::stat(backup().c_str(), &st), 0);
    const std::string question = kel::backupOfferText("Floor beam B1", platform::asctimeText(st.st_mtime), true);
    EXPECT_NE(question.find(platform::asctimeText(st.st_mtime)), std::string::npos);

    // No: the saved structure, the backup kept.
    boxes.answer(platform::IDNO);
    openFromList("Floor beam B1");
    ASSERT_NE(drawn(), nullptr);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{question});
    EXPECT_EQ(drawn()->PGraphics()->GetLoadModeCase(), "Dead");
    // What opening counts without a backup (the test structure counts its description).
    const int opened = drawn()->changeCount;
    drawn()->ResetState();
    ASSERT_TRUE(frame()->OnCommand(cmd::S_CLOSE));
    EXPECT_TRUE(platform::fileExists(backup())) << "No keeps the backup";
    EXPECT_EQ(readFile(input()), saved);

    // Yes: the backup, counted as changed; Save makes it the structure's file.
    boxes.clear();
    boxes.answer(platform::IDYES);
    openFromList("Floor beam B1");
    ASSERT_NE(drawn(), nullptr);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{question});
    EXPECT_EQ(drawn()->PGraphics()->GetLoadModeCase(), "Snow drift");
    EXPECT_GT(drawn()->changeCount, opened) << "the backup's edits are not saved yet";
    EXPECT_EQ(readFile(input()), saved) << "opening the backup writes nothing of the user's";
    ASSERT_TRUE(frame()->OnCommand(cmd::S_SAVE));
    EXPECT_NE(readFile(input()).find("GraphicsLoadModeCaseToPlot=Snow drift\r\n"), std::string::npos);
    EXPECT_FALSE(platform::fileExists(backup()));
    ASSERT_TRUE(frame()->OnCommand(cmd::S_CLOSE));

    // A backup older than the saved file is not offered.
    writeFile(backup(), saved);
    std::filesystem::last_write_time(backup(), std::filesystem::last_write_time(input()) - std::chrono::hours(1));
    boxes.clear();
    openFromList("Floor beam B1");
    ASSERT_NE(drawn(), nullptr);
    EXPECT_TRUE(boxes.texts().empty());
    EXPECT_EQ(drawn()->PGraphics()->GetLoadModeCase(), "Snow drift");
}

// A structure made and never saved, then lost with the program, lives on in
// its backup: File > Open lists it and opens it from the backup, and Save
// writes its file at last.
TEST_F(TimedBackup, ANeverSavedStructureIsListedByItsBackupAndOpens) {
    ASSERT_TRUE(start());
    setBackup(true, "1");
    newStructure("Ridge beam R2");
    folder = project()->PFileSystem()->GetFname();
    edit("Snow drift");
    tick();
    ASSERT_FALSE(platform::fileExists(input()));
    killAndRestart();
    ASSERT_FALSE(platform::fileExists(input()));

    boxes.answer(platform::IDYES);
    const std::vector<std::string> rows = openFromList("Ridge beam R2");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0].find("Ridge beam R2"), std::string::npos) << rows[0];
    ASSERT_NE(drawn(), nullptr);
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_NE(boxes.texts()[0].find("The structure was never saved"), std::string::npos) << boxes.texts()[0];
    EXPECT_EQ(drawn()->PGraphics()->GetLoadModeCase(), "Snow drift");

    ASSERT_TRUE(frame()->OnCommand(cmd::S_SAVE));
    EXPECT_NE(readFile(input()).find("GraphicsLoadModeCaseToPlot=Snow drift\r\n"), std::string::npos);
    EXPECT_FALSE(platform::fileExists(backup()));
}

} // namespace
} // namespace app_test
