#pragma once
// The project picker (DGetProj): the projects of the data directory, each
// with its name and client from its information file, and the project
// number to switch to or to copy into. It starts on the current project,
// browses without creating any folder, and refuses a project number that
// cannot be one folder of the data directory.

#include "platform/dialog.h"
#include "project/structure_list_dialogs.h"

#include <string>
#include <vector>

class Project;

// The "drives" here: the roots under which the data directory is looked
// for. On this system that is the data drive the project holds (usually
// empty: the data directory is a whole path), as one entry.
std::vector<std::string> fillDriveList(const Project& project);

// The project folders of drive + data directory: readable, not hidden, real
// folders (not links); their INFO file is read whatever the case of its
// name. Fills the shared name list; "unnamed" alone when there is none or
// the folder cannot be listed. Creates nothing. Returns 1.
int buildProjectList(const Project& project, const std::string& drive);

// Empty when the text can be a project folder; else why it cannot.
std::string projectNumberProblem(const std::string& number);

class DGetProj : public platform::Dialog {
public:
    static constexpr int IDD = 130;
    static constexpr int IDC_HEADING = 1008, IDC_DRIVE_LABEL = 1009, IDC_DRIVE = 1001, IDC_NUMBER_LABEL = 1010,
                         IDC_NUMBER = 1002, IDC_PROJECTS = 1004, IDC_NAME_LABEL = 1161, IDC_NAME = 1006,
                         IDC_CLIENT_LABEL = 1178, IDC_CLIENT = 1007, IDC_OK = 1053, IDC_HELP = 1000;
    explicit DGetProj(Project* project) : Dialog(IDD, "Project List..."), project(project) {
        SetDefaultAnswer(platform::IDCANCEL);
        SetHelpTopic("ptoxhelp", "Changing_Projects.htm");
        SetFormButtons(IDC_OK, 0, IDC_HELP);
    }

    void OnInitDialog() override;
    void OnNotify(int id, platform::Notify code) override;
    void OnOK() override;

    Project* project;
    std::string dataDrive;     // the result drive
    std::string projectNumber; // the result project number
    std::string listedDrive;
    std::string currentProject;
    std::string shownName, shownClient;

private:
    void lookup();
    void listProjects();
    std::vector<std::string> drives_;
};
