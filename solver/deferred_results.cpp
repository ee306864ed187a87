#include "solver/deferred_results.h"

#include "platform/os.h"
#include "solver/results_state.h"

#include <utility>

namespace kel {

namespace {

// The innermost object of the thread: one solve runs at a time on it.
thread_local DeferredResultsFile* active = nullptr;
thread_local const Structure* activeOwner = nullptr;

} // namespace

struct DeferredResultsFile::Model {
    kel::RecordList<elinfo> elements;
    kel::RecordList<gp_mat> materials;
    kel::RecordList<gp_prop> properties;
    elinfo curElement;
    gp_mat curMaterial;
    gp_prop curProperty;
    st_envls curEnvelope;
    // The caption the results file's errors name, and the moment the
    // analysis ended: the file's run time counts to it.
    const char* stageCaption = nullptr;
    std::time_t ended = 0;

    // Exchanges the kept model with the structure's.
    void swapWith(Structure& s) {
        std::swap(elements, s.elements);
        std::swap(materials, s.materials);
        std::swap(properties, s.properties);
        std::swap(curElement, s.curElement);
        std::swap(curMaterial, s.curMaterial);
        std::swap(curProperty, s.curProperty);
        std::swap(curEnvelope, s.curEnvelope);
    }
};

DeferredResultsFile::DeferredResultsFile(Structure& structure) : owner(structure), outer(active) {
    active = this;
    activeOwner = &structure;
}

DeferredResultsFile::~DeferredResultsFile() {
    active = outer;
    activeOwner = outer != nullptr ? &outer->owner : nullptr;
}

bool DeferredResultsFile::defer(Structure& structure) {
    if (active == nullptr || activeOwner != &structure) return false;
    auto model = std::make_unique<Model>();
    model->elements = structure.elements;
    model->materials = structure.materials;
    model->properties = structure.properties;
    model->curElement = structure.curElement;
    model->curMaterial = structure.curMaterial;
    model->curProperty = structure.curProperty;
    model->curEnvelope = structure.curEnvelope;
    model->stageCaption = structure.results().stageCaption;
    model->ended = platform::now();
    active->kept = std::move(model);
    return true;
}

void DeferredResultsFile::discard() {
    kept.reset();
}

int DeferredResultsFile::write() {
    if (!kept) return 1;
    Structure& s = owner;
    Model& m = *kept;
    m.swapWith(s);
    const char* caption = s.results().stageCaption;
    const std::time_t started = s.results().solveStartTime;
    s.results().stageCaption = m.stageCaption;
    // The run time written is the analysis's, not the design's after it.
    const std::time_t now = platform::now();
    if (now > m.ended) s.results().solveStartTime = started + (now - m.ended);
    const int result = s.asci_out();
    s.results().solveStartTime = started;
    s.results().stageCaption = caption;
    m.swapWith(s);
    kept.reset();
    return result;
}

} // namespace kel
