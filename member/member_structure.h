#pragma once
// What the beam and the column keep alike beside the analysis structure:
// thirty user loads of their own load class with the one the load dialog
// shows, the report switches, and the wizard's choice of timber.

#include "model/reports.h"
#include "model/structure.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>

// The report switches and the wizard's timber, which windows that serve both
// kinds of member (the report options) reach without knowing the load class.
class Member : public Structure {
public:
    Reports* reports() { return reportSwitches.get(); }

    std::string GetWizardTimberType() const { return wizardTimberType; }
    std::string GetWizardTimberClass() const { return wizardTimberClass; }
    std::string GetWizardTimberGrade() const { return wizardTimberGrade; }
    void SetWizardTimberType(const char* text) { wizardTimberType = text ? text : ""; }
    void SetWizardTimberClass(const char* text) { wizardTimberClass = text ? text : ""; }
    void SetWizardTimberGrade(const char* text) { wizardTimberGrade = text ? text : ""; }

protected:
    Member(Project* project, const char* timberType, const char* timberClass, const char* timberGrade)
        : Structure(project), wizardTimberType(timberType), wizardTimberClass(timberClass),
          wizardTimberGrade(timberGrade) {
        reportSwitches = std::make_unique<Reports>(this);
    }

    ~Member() override { reportSwitches.reset(); }

    // Empties the analysis model before its members are built again: no
    // nodes, elements, materials or properties.
    void clearModelMembers() {
        nodes.setCount(0);
        elementCount = 0;
        elementMapCount = 0;
        materials.setCount(0);
        properties.setCount(0);
    }

    // A new active node of the analysis model after the last, at (x, y), its
    // number mapped to itself.
    ninfo& addModelNode(double x, double y) {
        ninfo& n = nodes.add();
        n = ninfo();
        n.activity = 1;
        n.number = nodes.count();
        n.x = x;
        n.y = y;
        const auto index = static_cast<std::size_t>(nodes.count() - 1);
        if (nodeMap.size() <= index) nodeMap.resize(index + 1);
        nodeMap[index] = nodes.count();
        maxNodeNumber = nodes.count();
        return n;
    }

    std::unique_ptr<Reports> reportSwitches;
    std::string wizardTimberType;
    std::string wizardTimberClass;
    std::string wizardTimberGrade;
};

template <class LoadT> class MemberStructure : public Member {
public:
    static constexpr int loadSlots = 30;

    // The caller keeps the slot in 0..29.
    LoadT* load() { return loads[static_cast<std::size_t>(currentLoad)].get(); }
    LoadT* load(int slot) { return loads[static_cast<std::size_t>(slot)].get(); }
    int GetCurrentLoadIndex() const { return currentLoad; }

protected:
    // Load input offers the kinds up to `topLoad`; the wizard starts from the
    // timber type, class and grade given.
    MemberStructure(Project* project, LoadCases topLoad, const char* timberType, const char* timberClass,
                    const char* timberGrade)
        : Member(project, timberType, timberClass, timberGrade) {
        for (auto& slot : loads) slot = std::make_unique<LoadT>(this);
        startUserStructure(topLoad);
    }

    // The loads go before the report switches, as they were made after them.
    ~MemberStructure() override {
        for (auto& slot : loads) slot.reset();
    }

    std::array<std::unique_ptr<LoadT>, loadSlots> loads;
    int currentLoad = 0;
    // False after a LoadNumber line that names no slot: the Load lines up to
    // the next valid LoadNumber are dropped, not laid over another load.
    bool loadNumberValid = true;
};
