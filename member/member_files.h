#pragma once
// The files a kind of member keeps beside the program: its defaults and the
// answers of its wizard, in the "defaults" folder of the program folder.

#include "project/project.h"

#include <string>

inline std::string memberDefaultsFile(const Project& project, const std::string& fileName) {
    return project.GetExeDrive() + project.GetExeDir() + "defaults" + project.GetDirectoryChar() + fileName;
}
