#include "codes/load_combination.h"

#include "model/structure.h"

LoadCombination::LoadCombination(const LoadCombination& other)
    : structure(nullptr), description(other.description), factorList(other.factorList) {}

void LoadCombination::setData(const std::string& newDescription, const std::string& newFactorList) {
    if (structure) structure->CheckState(factorList.c_str(), newFactorList.c_str());
    description = newDescription;
    factorList = newFactorList;
}
