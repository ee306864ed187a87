// The project's default building-code settings and design options: a new
// structure starts from them, "save as default" writes to them and the
// settings file keeps them. They are made here, above the project's layer,
// because their classes belong to the building codes and the design.

#include "project/project.h"

#include "codes/codes.h"
#include "design/arbitrary_option.h"
#include "design/timber_option.h"

#include <ostream>

void Project::MakeDefaults() {
    codes = std::make_shared<Codes>(this, nullptr, directoryChar.c_str());
    timber = std::make_shared<TimberOption>(this);
    arbitrary = std::make_shared<ArbitraryOption>(this);
}

void Project::StartDefaultCodes() {
    if (codes) codes->setLoadCombination(0);
}

void Project::ReadDefaults(Defaults which, const std::string& key, const std::string& value) {
    switch (which) {
    case Defaults::codes:
        if (codes) codes->Read(key.c_str(), value.c_str());
        break;
    case Defaults::timber:
        if (timber) timber->Read(key.c_str(), value.c_str());
        break;
    case Defaults::arbitrary:
        if (arbitrary) arbitrary->Read(key.c_str(), value.c_str());
        break;
    }
}

void Project::WriteDefaults(Defaults which, std::ostream& out) const {
    switch (which) {
    case Defaults::codes:
        if (codes) codes->Write(out);
        break;
    case Defaults::timber:
        if (timber) timber->Write(out);
        break;
    case Defaults::arbitrary:
        if (arbitrary) arbitrary->Write(out);
        break;
    }
}
