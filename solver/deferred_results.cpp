#include "solver/deferred_results.h"

#include "model/structure.h"
#include "platform/c_locale.h"
#include "platform/os.h"
#include "solver/results_state.h"

#include <utility>

namespace kel {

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

DeferredResultsFile::DeferredResultsFile(Structure& structure) : InnermostHolder(structure), structure_(structure) {}

DeferredResultsFile::~DeferredResultsFile() = default;

bool DeferredResultsFile::deferTables(Structure& structure) {
    DeferredResultsFile* d = of(structure);
    if (d == nullptr || structure.outputOptions.anatype == 2) return false;
    d->kept = keep(structure);
    d->tables = true;
    d->postponed.clear();
    return true;
}

bool DeferredResultsFile::defer(Structure& structure) {
    DeferredResultsFile* d = of(structure);
    if (d == nullptr) return false;
    // After deferred tables the model kept before them is the one to write from.
    if (!d->tables) d->kept = keep(structure);
    return true;
}

bool DeferredResultsFile::postpone(const FrameAnalysis& structure, const char* line) {
    DeferredResultsFile* d = of(structure);
    if (d == nullptr || !d->tables) return false;
    d->postponed.emplace_back(line);
    return true;
}

std::unique_ptr<DeferredResultsFile::Model> DeferredResultsFile::keep(Structure& structure) {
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
    return model;
}

void DeferredResultsFile::discard() {
    kept.reset();
    tables = false;
    postponed.clear();
}

int DeferredResultsFile::write() {
    if (!kept) return 1;
    Structure& s = structure_;
    Model& m = *kept;
    const bool withTables = tables;
    tables = false; // what the tables log goes to the listing at once
    // As in the analysis: "." decimals whatever the user's locale.
    const platform::CNumericScope decimalPoint;
    m.swapWith(s);
    const char* caption = s.results().stageCaption;
    const std::time_t started = s.results().solveStartTime;
    s.results().stageCaption = m.stageCaption;
    // The run time written is the analysis's, not the design's after it.
    const std::time_t now = platform::now();
    if (now > m.ended) s.results().solveStartTime = started + (now - m.ended);
    int result = 1;
    if (withTables) {
        // The stages of the tables, in the analysis's order, up to its end.
        for (int stage = 18; stage >= 18 && stage <= lastAnalysisStage;) {
            const int next = s.runStage(stage);
            if (next == -1) result = -1;
            if (next < 1 || next > lastAnalysisStage) break;
            stage = next;
        }
    }
    if (result == 1) result = s.asci_out();
    for (const std::string& line : postponed) {
        s.fnpage(nullptr, 1, 0, 0);
        s.fnprint(line.c_str());
    }
    postponed.clear();
    s.results().solveStartTime = started;
    s.results().stageCaption = caption;
    m.swapWith(s);
    kept.reset();
    return result;
}

} // namespace kel
