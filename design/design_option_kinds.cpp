// The kinds of design option a structure can hold, made by its design mode.

#include "model/design_option.h"

#include "design/arbitrary_option.h"
#include "design/timber_option.h"
#include "project/project.h"

std::unique_ptr<DesignOption> makeDesignOption(DesignType mode, Project* project) {
    if (mode == MATL_TIMBER) return std::make_unique<TimberOption>(project);
    if (mode == MATL_ARBITRARY) return std::make_unique<ArbitraryOption>(project);
    return nullptr;
}

DesignOption* defaultDesignOption(DesignType mode, Project* project) {
    if (!project) return nullptr;
    if (mode == MATL_TIMBER) return project->PTimber();
    if (mode == MATL_ARBITRARY) return project->PArbitrary();
    return nullptr;
}
