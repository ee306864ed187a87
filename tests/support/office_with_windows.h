#pragma once
// A display, and a LibreOffice with its windows ahead of every other program
// on the PATH, for as long as the object lives: a test that solves a member
// gets its report handed on to be shown instead of a message saying where the
// report was saved.

#include "support/environment_variable.h"
#include "support/temp_folder.h"

#include <string>
#include <sys/stat.h>

namespace testing_support {

class OfficeWithWindows {
public:
    OfficeWithWindows() {
        writeFile(bin_.file("soffice"), "#!/bin/sh\n");
        chmod(bin_.file("soffice").c_str(), 0755);
        writeFile(bin_.file("libvclplug_genlo.so"), "");
        display_.set(":7");
        wayland_.unset();
        path_.set(bin_.path() + ":" + path_.saved());
    }

private:
    EnvironmentVariable display_{"DISPLAY"}, wayland_{"WAYLAND_DISPLAY"}, path_{"PATH"};
    TempFolder bin_;
};

} // namespace testing_support
