#pragma once
// The one object that holds the state of a run of the program: the user's
// settings, the folders of the program and of the data, the current project
// and structure, the edition, the four message lines of the status and solve
// windows, the enable flags of the main window's commands, and the objects
// every structure shares (I/O units, default building-code settings, default
// design options, name tables, record-file system).
//
// The application object creates it, calls InitializeProject, and deletes it
// when the program ends (which writes the settings file and closes an open
// structure). Everything runs on the user-interface thread.
//
// Implemented in project.cpp (object, edition file, captions, help, sounds,
// command flags), project_settings.cpp (settings file), project_messages.cpp
// (messages and status) and project_folders.cpp (projects, folders, opening a
// structure's folder). The project sits below the model: what it does with
// the objects it holds above its layer is implemented in their layers, which
// this header only names: model/project_structure.cpp reads, writes, solves
// and closes the open structure; design/project_defaults.cpp makes, reads and
// writes the default building-code settings and design options.

#include "core/number_field.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class ArbitraryOption;
class Codes;
class FileSystem;
class GlobalData;
class Printer;
class Structure;
class TimberOption;
class Units;

namespace platform {
class CSOLVE;
class DStatus;
class FrameWindow;
} // namespace platform

class Project {
public:
    // Run modes: 0 is the general program, 1 to 6 editions made for particular firms.
    static constexpr int runModeCount = 7;
    // Entries of the edition file's list of hidden product types.
    static constexpr int restrictListSize = 100;

    explicit Project(platform::FrameWindow* frame = nullptr);
    ~Project();
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    // Creates the owned objects, reads the settings file and opens the current
    // project. A failure of any step is reported and leaves the project not
    // initialised.
    void InitializeProject();
    int IsInitialized() const { return initialized; }

    // ---- Edition
    void SetMode();
    void ReadRestrictedProductsINI();
    void SetRunMode(const std::string& text);
    int IsProductRestricted(const std::string& productName) const;
    int GetProjectMode() const { return ProjectMode; }
    const std::vector<std::string>& GetRestrictList() const { return restrictList; }
    const int* GetDesignLoaded() const { return designLoaded; }
    const int* GetDllLoaded() const { return dllLoaded; }

    // ---- Captions
    void SetMainCaption();
    const std::string& GetMainCaption() const { return mainCaption; }
    // Sets the main window's title from the caption format, the data drive,
    // the project number and the structure text (cut at a newline, shortened
    // to 15 characters and "..." when longer).
    void SetCaption(const std::string& structureText);
    // The title last set.
    const std::string& GetCaption() const { return caption; }

    // ---- Sounds (nothing plays while sound is off)
    void PlayStartupSound();
    void PlayShutdownSound();
    int GetSoundOn() const { return soundOn; }

    // ---- Help: books of HTML pages under the program folder's help/ folder
    // Remembers the book; with show, opens it at the topic, or at its contents
    // when the topic is empty.
    void SetHelp(const std::string& base, int show, const std::string& topic = "");
    void SetHelpContents(const std::string& base);
    void HelpContents();
    void HelpOnHelp();
    const std::string& GetHelpBase() const { return helpBase; }

    // ---- Timed backup
    void SetTimerOn(int on, unsigned long interval);
    int IsTimerOn() const { return timedBackup; }
    unsigned long GetTimerInterval() const { return timerInterval; }

    // ---- Command-enable flags for no open structure (0) or an open one (1).
    void DisableMenuItems(int open);

    // program drive + program folder + name
    std::string MakeBMPName(const std::string& name) const;

    // ---- Owned and referenced objects
    Structure* PStructure() const { return structure; }
    Codes* PCode() const { return codes.get(); }
    GlobalData* PGlobal() const { return global.get(); }
    TimberOption* PTimber() const { return timber.get(); }
    ArbitraryOption* PArbitrary() const { return arbitrary.get(); }
    FileSystem* PFileSystem() const { return fileSystem.get(); }
    Units* PUnits() const { return units.get(); }
    platform::FrameWindow* GetMainFrame() const { return frame; }

    // ---- Folders. The drive part of a path is empty here and the separator "/";
    // folders end with the separator.
    const std::string& GetExeDrive() const { return exeDrive; }
    const std::string& GetExeDir() const { return exeDir; }
    const std::string& GetDbDrive() const { return dbDrive; }
    void SetDbDrive(const std::string& drive) { dbDrive = drive; }
    const std::string& GetDbPathname() const { return dbPath; }
    const std::string& GetDirectoryChar() const { return directoryChar; }

    // ---- Current job
    const std::string& GetProjectNumber() const { return projectNumber; }
    unsigned GetStructureKey() const { return structureKey; }
    void SetStructureKey(unsigned key) { structureKey = key; }
    const std::string& GetProjectName() const { return projectName; }
    void SetProjectName(const std::string& name) { projectName = name; }
    const std::string& GetClientName() const { return clientName; }
    void SetClientName(const std::string& name) { clientName = name; }
    const std::string& GetDateCreated() const { return dateCreated; }
    void SetDateCreated(const std::string& date) { dateCreated = date; }
    const std::string& GetLastUsedBy() const { return lastUsedBy; }
    void SetLastUsedBy(const std::string& user) { lastUsedBy = user; }
    const std::string& GetDateLastUsed() const { return dateLastUsed; }
    void SetDateLastUsed(const std::string& date) { dateLastUsed = date; }

    // ---- User
    const std::string& GetUserName() const { return userName; }
    void setUserName(const std::string& name) { userName = name; }
    const std::string& GetCompanyName() const { return companyName; }
    void SetCompanyName(const std::string& name) { companyName = name; }

    // ---- Editor and printing (setters store 0 or 1)
    int UseWordAsEditor() const { return useWordAsEditor; }
    void UseWordAsEditor(int use) { useWordAsEditor = use != 0; }
    const std::string& GetWordPath() const { return wordPath; }
    void SetWordPath(const std::string& path) { wordPath = path; }
    int GetPrintHeadings() const { return printHeadings; }
    void SetPrintHeadings(int on) { printHeadings = on != 0; }
    int GetShiftLeftMargin() const { return shiftLeftMargin; }
    void SetShiftLeftMargin(int on) { shiftLeftMargin = on != 0; }
    int GetDoubleSidePrint() const { return doubleSidePrint; }
    void SetDoubleSidePrint(int on) { doubleSidePrint = on != 0; }

    // ---- Page margins, in the current I/O unit of the margin quantity
    double GetTopMargin() const;
    double GetBottomMargin() const;
    // A magnitude above 1e200 (the mark of an absent value) stores 0.
    void SetTopMargin(double value);
    void SetBottomMargin(double value);
    std::string GetPrintUnits() const;

    // ---- Current I/O units (systems: 0 US, 1 SI)
    int GetIOSystem() const;
    void SetIOSystem(int system);
    // The current unit code; -1 for a system or kind outside the unit tables.
    int GetIOUnit(int system, int type) const;
    // Stores a unit code 0..61 into the current table; other codes change nothing.
    void SetIOUnit(int system, int type, int code);
    int GetIOArchitect() const;
    void SetIOArchitect(int on);
    // The current units of that system become the saved defaults.
    void CopyDefault(int system);

    // ---- Drawing background: white (1) or black (0)
    unsigned GetBackgroundColor() const { return whiteBackground != 0 ? 0xFFFFFFu : 0u; }

    // ---- State
    int GetIsReadOnly() const { return readOnly; }
    void SetIsReadOnly(int on) { readOnly = on != 0; }
    int GetUseWizards() const { return useWizards; }
    void SetUseWizards(int on) { useWizards = on != 0; }
    int GetButtonPress() const { return buttonPress; }
    unsigned long GetCpuTime() const { return cpuTime; }
    void SetCpuTime(unsigned long t) { cpuTime = t; }
    unsigned long GetTimeStart() const { return timeStart; }
    void SetTimeStart(unsigned long t) { timeStart = t; }

    // ---- Settings file struct.ini in the home folder
    // The home folder with a trailing separator.
    std::string GetHomeDir() const;
    void ReadINI();
    // The entries of a settings file's text, as ReadINI reads them.
    void ReadSettings(std::istream& in);
    void WriteINI();

    // ---- Projects and folders
    void InitializeFileSystem();
    // Makes the named project current (null keeps the current one). A name
    // that would leave the data directory is refused with a message.
    void SetProjectNumber(const char* name);
    void GetNewProjectNumber();
    void CheckExamples();
    void GetProjectInfo();
    void SetProjectInfo();
    // Creates every missing folder of the path, collapsing doubled separators
    // and appending a missing trailing one; the cleaned path is left in path.
    // 1, or -1 when a folder could not be created.
    int CkPath(std::string& path);
    // A folder path typed by the user or read from the settings file: refused
    // (with a message, -1) when it holds ".." or control characters or when
    // the folder cannot be created; else made the data directory, 1. A
    // relative path is taken from the home folder.
    int SetDbPathname(const std::string& path);
    // The data directory a text names: an absolute folder path without
    // doubled separators or "." steps, ending in one separator, so that the
    // project folders and the catalogue share one root whether or not the
    // text ended in a separator. "" when usable, else the reason it is not.
    std::string DataDirectoryOf(const std::string& text, std::string& folder) const;
    void ShowWizard();
    // The program's own projects folder, which holds the examples project.
    std::string GetProgramProjectsDir() const;
    // A project folder name the user may give: not empty, no separator, not
    // "." or "..", no control characters.
    static bool IsValidProjectNumber(const std::string& name);

    // ---- The structure input file, opening and closing
    int CreateNewStructure(const std::string& description, const std::string& typeName);
    int OpenStructure(unsigned key);
    // 1, or -1 when the file could not be read (reported): the structure is
    // then not open and never saved.
    int SetStructureType(Structure* s);
    // What the structure's setup returned when SetStructureType read it (-1
    // when the structure is not defined); 0 when none was set up.
    int StructureSetupResult() const { return structureSetupResult; }
    int Read();
    void Write(int inp, int save);
    // ---- The timed backup of the open structure: the structure file as Save
    // writes it, kept as struct.bak beside struct.inp, which only Save writes.
    // (model/structure_backup.cpp)
    std::string BackupPath() const;
    // 1 when the open structure has edits not yet saved, or was never saved.
    int NeedsBackup() const;
    // Writes the backup whole; false (the backup as it was) with the reason in *cause.
    bool WriteBackup(std::string* cause);
    void RemoveBackup();
    // When the folder of the structure being opened holds a backup newer than
    // its struct.inp (or no struct.inp at all), asks whether to open the
    // backup; yes makes the next Read read it and the structure count as
    // changed. 1 when the backup is to be read.
    int OfferBackup();
    void MoveTMPFile(const std::string& description);
    int CloseStructure();
    int GetStructureType(const std::string& typeName) const;
    // An unknown section header or a line that is no entry: names the line
    // and the file (the structure file being read when file is empty).
    void WarnInvalidINP(int lineNumber, const std::string& file = {});
    // The file that Read is reading ("" between reads), for messages that
    // must name it; a tool that reads a model on its own names its file here.
    const std::string& FileBeingRead() const { return fileBeingRead; }
    void SetFileBeingRead(const std::string& name) { fileBeingRead = name; }
    // The name Read's messages give the saved structure file, when the user
    // knows it by another: a tool reads a copy of the user's file in a
    // scratch folder, and its messages name the user's file. "" names the
    // file where it lies.
    void SetInputShownAs(const std::string& name) { inputShownAs = name; }
    // A value refused by the number reader: names the file (the structure
    // file being read when file is empty), section and line; a name that is
    // not known is told with the key of its entry.
    void WarnInvalidField(const std::string& file, const std::string& section, int lineNumber,
                          const std::string& field, kel::FieldStatus status, const std::string& key = {},
                          const std::string& reason = {});

    // ---- Message lines 0 to 3 and the dialogs that show them
    void SetMessage(const std::string& text) { message[0] = text; }
    void SetMessage1(const std::string& text) { message[1] = text; }
    void SetMessage2(const std::string& text) { message[2] = text; }
    void SetMessage3(const std::string& text) { message[3] = text; }
    const std::string& GetMessage() const { return message[0]; }
    const std::string& GetMessage1() const { return message[1]; }
    const std::string& GetMessage2() const { return message[2]; }
    const std::string& GetMessage3() const { return message[3]; }
    void SetMessages(const std::string& l0, const std::string& l1, const std::string& l2,
                     const std::string& l3);
    void SetErrorMessage(const std::string& text, const std::string& module);
    void ShowError(const std::string& text, const std::string& module);
    void ShowMessageBox(const std::string& l0, const std::string& l1);
    void ShowFileError(const std::string& l0, const std::string& l1);
    void ShowStatus();
    void UpdateStatus();
    void DeleteStatus();
    platform::DStatus* GetStatusWindow() const { return status.get(); }
    // Runs the solve dialog; 0 when the solve ran, 1 when the user cancelled first.
    int ShowSolve(const std::string& title = "");
    void UpdateSolve();
    void DeleteSolve();
    platform::CSOLVE& GetSolveDialog() { return *solveDialog; }

    // ---- Fields the main window, the dialogs and the drawing read and write
    // Command-enable flags of the main window's menus and toolbar.
    int menuViewReports = 0;
    int menuViewTelkan = 0;
    int menuProject = 0;
    int menuOpen = 0;
    int menuCopy = 0;
    int menuDelete = 0;
    int menuRename = 0;
    int menuPrintScreen = 0;
    int menuEditName = 0;
    int menuSave = 0;
    int menuSaveAs = 0;
    int menuGeometry = 0;
    int menuLoad = 0;
    int menuDisplay = 0;
    int menuNew = 0;
    // The structure list dialog: 0 open, 1 rename.
    int structureListMode = 0;
    // 1 while a structure is open.
    int structureOpen = 0;
    // 1 = white drawing background.
    int whiteBackground = 0;
    // Kinds chosen by the wizards and the open beam's kind; -1 when none.
    int wizardBeamKind = -1;
    int beamKind = -1;
    int wizardColumnKind = -1;

private:
    // ---- The default building-code settings ([Codes]) and design options
    // ([Keldrin], [ArbitraryDesign]) of the settings file.
    enum class Defaults { codes, timber, arbitrary };
    void MakeDefaults();
    // A [Codes] section starts: its combinations are read anew.
    void StartDefaultCodes();
    void ReadDefaults(Defaults which, const std::string& key, const std::string& value);
    void WriteDefaults(Defaults which, std::ostream& out) const;

    void PlaySystemSound(const std::string& alias, bool wait);
    // A start or exit sound, when sounds are on: the program's own file in
    // run mode 1, else the desktop's sound of that alias.
    void PlayProgramSound(const char* ownSound, const char* systemAlias, bool wait);
    void ClearMessages();
    void ReadSettingsEntry(const std::string& key, const std::string& value);
    std::string SettingsText() const;

    platform::FrameWindow* frame;
    Structure* structure = nullptr;
    // The structure file that Read is reading, for the messages of its readers.
    std::string fileBeingRead;
    std::string inputShownAs;
    // 1 from a yes to OfferBackup until the structure has been read.
    int readBackupNext = 0;
    // The text Save writes; false when a text of the structure cannot be written.
    bool StructureFileText(std::string& text);

    // edition
    int ProjectMode = 0;
    std::vector<std::string> restrictList;
    int restrictCount = 0;
    int designLoaded[9] = {};
    int dllLoaded[16] = {};

    // run state
    int initialized = 0;
    // 1 once the settings file was read (or first written): only then may it be written.
    int settingsRead = 0;
    // 1 when the user made the settings file read-only: it is read, never replaced.
    int settingsFileReadOnly = 0;
    int readOnly = 0;
    int buttonPress = 0;

    // settings
    int useWizards = 1;
    int soundOn = 0;
    int useWordAsEditor = 1;
    int printHeadings = 1;
    int shiftLeftMargin = 1;
    int doubleSidePrint = 0;
    int timedBackup = 0;
    unsigned long timerInterval = 0;
    std::string wordPath;
    std::string userName = "Unknown";
    std::string companyName = "Ostrova";
    std::unique_ptr<Printer> topMargin;
    std::unique_ptr<Printer> bottomMargin;

    // folders
    std::string exeDrive;
    std::string exeDir;
    std::string dbDrive;
    std::string dbPath;
    std::string directoryChar = "/";

    // current job
    std::string projectNumber = "unnamed";
    unsigned structureKey = 0;
    int structureSetupResult = 0;
    std::string projectName;
    std::string clientName;
    std::string dateCreated;
    std::string lastUsedBy;
    std::string dateLastUsed;

    // help
    std::string helpBase = "ptoxhelp";
    std::string helpContentsBase = "ptoxhelp";

    // captions
    std::string mainCaption;
    std::string caption;

    std::string message[4];

    unsigned long cpuTime = 0;
    unsigned long timeStart = 0;

    // owned
    std::unique_ptr<Units> units;
    // Shared pointers so that this layer releases them without knowing their classes.
    std::shared_ptr<Codes> codes;
    std::shared_ptr<TimberOption> timber;
    std::shared_ptr<ArbitraryOption> arbitrary;
    std::unique_ptr<GlobalData> global;
    std::unique_ptr<FileSystem> fileSystem;
    // Held by pointer so that this header, included almost everywhere, does
    // not bring the project's dialogs with it.
    std::unique_ptr<platform::CSOLVE> solveDialog;
    std::unique_ptr<platform::DStatus> status;
};

// The program's one project, held by the application object.
Project* GetProject();
void SetProject(Project* project);
