#pragma once
// One load combination: a description and a factor list such as "1D+0.5S+1W"
// (signed factor and load-case code terms). The user's combinations of a
// structure are linked to it so that edits count in its change counter.

#include <string>

class Structure;

class LoadCombination {
public:
    LoadCombination() = default;
    // A copy carries the texts but not the link: the copy belongs to no
    // structure until someone links it.
    LoadCombination(const LoadCombination& other);
    LoadCombination& operator=(const LoadCombination& other) = default;

    const std::string& GetDescription() const { return description; }
    void SetDescription(const std::string& text) { description = text; }
    const std::string& GetFactorList() const { return factorList; }
    void setFactorList(const std::string& text) { factorList = text; }

    Structure* GetStructure() const { return structure; }
    void setStructure(Structure* linked) { structure = linked; }

    // The dialog's setter: a changed factor list counts one change in the
    // linked structure; a new description alone changes no result and is not
    // counted.
    void setData(const std::string& newDescription, const std::string& newFactorList);

private:
    Structure* structure = nullptr;
    std::string description;
    std::string factorList;
};
