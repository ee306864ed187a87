#pragma once
// What the beam's and the column's additional-loads dialogs do alike with
// their thirty load slots and their case and type lists.

#include "model/loads.h"
#include "platform/dialog.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class MemberLoads;
class Structure;

namespace kel {

// A load whose value for its type has a magnitude of 0.0001 or more (display
// units): smaller values are taken for an empty slot.
template <class LoadT> bool holdsLoad(const LoadT& load) {
    const auto nonZero = [](double value) { return std::fabs(value) >= 0.0001; };
    switch (load.GetType()) {
    case LOAD_CONC: return nonZero(load.GetConc());
    case LOAD_UNIF: return nonZero(load.GetUnif());
    case LOAD_LINR: return nonZero(load.GetLinrBeg()) || nonZero(load.GetLinrEnd());
    default: return false;
    }
}

// Lists every slot's line (empty for a free slot) and returns the slot a new
// load goes to: the one after the last load, the first when the last slot
// holds one.
int fillLoadSlotList(platform::Dialog& dialog, int listBox, int slots, const std::function<std::string(int)>& line,
                     const std::function<bool(int)>& holds);

// Offers the member's load cases, each with its load-duration factor, and its
// load types, in the two sorted lists. `runMode` is the project mode that
// chooses the factors (-1 for none).
void offerLoadCasesAndTypes(platform::Dialog& dialog, int caseBox, int typeBox, Structure& member, int runMode);

// The fields both dialogs' forms hold of a slot's load: case and type names
// (empty for none), description, start distances and loaded length.
struct LoadFormFields {
    std::string& loadCase;
    std::string& loadType;
    std::string& description;
    std::string& starts;
    std::string& length;
};
void readLoadForm(MemberLoads& load, const LoadFormFields& form);
// Stores them into the load, the case without the duration factor its list
// shows.
void writeLoadForm(MemberLoads& load, const LoadFormFields& form);
// A slot cleared by Delete: no description, starting at 0 with no length.
void clearLoadForm(MemberLoads& load);
// Gives the load the type the form names; false when it holds that type.
bool changeLoadType(Loads& load, const std::string& loadType);
// Which of a member's three load types (LOAD_CONC, LOAD_UNIF, LOAD_LINR)
// the form's type name is, in any letter case; -1 when none of them.
int memberLoadType(const std::string& loadType);

// The length texts a slot's form showed. The display rounds metres to the
// millimetre: a box handed back as it was shown gives the slot's own text to
// full precision, so that looking at a load and pressing Done moves nothing.
class ShownLengths {
public:
    // The texts as shown, in the order later given to exact.
    void remember(std::vector<std::string> texts) { shown = std::move(texts); }
    // Nothing is shown any more (the slot was cleared under the form).
    void forget() { shown.clear(); }
    // form[i] as it stands, or own[i] (the slot's text, made while a
    // FullLengthTexts lives) when the form still shows what was shown.
    std::string exact(std::size_t i, const std::string& form, const std::string& own) const {
        return i < shown.size() && form == shown[i] ? own : form;
    }

private:
    std::vector<std::string> shown;
};

// The value texts of the form into the value(s) of the load's type.
template <class LoadT>
void writeLoadValues(LoadT& load, const std::string& atStart, const std::string& atEnd) {
    const double first = std::atof(atStart.c_str());
    const double second = std::atof(atEnd.c_str());
    switch (load.GetType()) {
    case LOAD_CONC:
        load.setConc(first);
        break;
    case LOAD_UNIF:
        load.setUnif(first);
        break;
    case LOAD_LINR:
        load.setLinrBeg(first);
        load.setLinrEnd(second);
        break;
    default:
        break;
    }
}

// A load value as the form's value boxes show it: four decimals.
inline std::string loadValueText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

// A slot's line in the list (empty for a free slot): "#n description [case
// type", the member's `lead` fields, the start, the loaded length unless the
// load is concentrated, its value or values as "%g" writes them and the
// member's `tail` fields, each after a blank, then "]"; no longer than `most`
// characters.
template <class LoadT>
std::string loadSlotLine(LoadT& load, int slot, const std::vector<std::string>& lead,
                         const std::vector<std::string>& tail, std::size_t most) {
    if (!holdsLoad(load)) return "";
    std::string line = "#" + std::to_string(slot + 1) + " ";
    line += load.GetDescr().c_str();
    line += " [";
    line += load.GetLoadCaseAbbr() ? load.GetLoadCaseAbbr() : "";
    line += " ";
    line += load.GetLoadTypeAbbr() ? load.GetLoadTypeAbbr() : "";
    const auto add = [&line](const std::string& field) {
        line += " ";
        line += field.c_str();
    };
    const auto addNumber = [&add](double value) {
        char text[64];
        std::snprintf(text, sizeof text, "%g", value);
        add(text);
    };
    for (const std::string& field : lead) add(field);
    add(load.GetLoadStart());
    switch (load.GetType()) {
    case LOAD_CONC:
        addNumber(load.GetConc());
        break;
    case LOAD_UNIF:
        add(load.GetLoadLength());
        addNumber(load.GetUnif());
        break;
    default:
        add(load.GetLoadLength());
        addNumber(load.GetLinrBeg());
        addNumber(load.GetLinrEnd());
        break;
    }
    for (const std::string& field : tail) add(field);
    line += "]";
    if (line.size() > most) line.resize(most);
    return line;
}

// Delete: the current slot starts again as a new load of the member does,
// with the offsets `setOffsets` gives it, and the form no longer shows the
// lengths it showed.
template <class MemberT, class LoadT, class SetOffsets>
void clearLoadSlot(MemberT& member, LoadT& slot, ShownLengths& shown, SetOffsets setOffsets) {
    LoadT fresh(&member);
    clearLoadForm(fresh);
    setOffsets(fresh);
    fresh.CopyTo(&slot);
    shown.forget();
}

// The dialog's working copies of the member's thirty loads, and back.
template <class MemberT, class LoadT, std::size_t N>
void copyLoadsOut(MemberT& member, std::array<std::unique_ptr<LoadT>, N>& copies) {
    for (std::size_t k = 0; k < N; ++k) {
        copies[k] = std::make_unique<LoadT>(&member);
        member.load(static_cast<int>(k))->CopyTo(copies[k].get());
    }
}
template <class MemberT, class LoadT, std::size_t N>
void copyLoadsBack(MemberT& member, const std::array<std::unique_ptr<LoadT>, N>& copies) {
    for (std::size_t k = 0; k < N; ++k) member.load(static_cast<int>(k))->CopyFrom(copies[k].get());
}

} // namespace kel
