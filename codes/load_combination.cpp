#include "codes/load_combination.h"

#include "model/change_count.h"

LoadCombination::LoadCombination(const LoadCombination& other)
    : structure(nullptr), description(other.description), factorList(other.factorList) {}

void LoadCombination::setData(const std::string& newDescription, const std::string& newFactorList) {
    if (ChangeCount* changes = changeCountOf(structure))
        changes->CheckState(factorList.c_str(), newFactorList.c_str());
    description = newDescription;
    factorList = newFactorList;
}
