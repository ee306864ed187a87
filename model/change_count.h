#pragma once
// The count of a structure's edits since it was last saved: whether it must be
// saved and solved again. Every setter of the structure's data passes the old
// and the new value; a difference counts one edit.
//
// The structure is one; the loads, the load combinations and whatever else
// only counts its edits there reach the count through changeCountOf and need
// not know the structure class, so a change to that class does not rebuild
// them.

#include <string>

class Structure;

class ChangeCount {
public:
    // Each setter passes the old and the new value; a difference counts one edit.
    void CheckState(int oldValue, int newValue);
    void CheckState(long oldValue, long newValue);
    // Differences below 0.0001 are rounding, not edits.
    void CheckState(double oldValue, double newValue);
    // Case counts: "Beam" and "beam" differ.
    void CheckState(const char* oldText, const char* newText);
    void CheckState(const std::string& oldText, const std::string& newText) {
        CheckState(oldText.c_str(), newText.c_str());
    }
    int ChangesWereMade() const { return changeCount > 0 ? 1 : 0; }
    void SetChanges() { ++changeCount; }
    void ResetState() { changeCount = 0; }

    int changeCount = 0; // counted edits since the last save
};

// The count of `structure`; null for none.
ChangeCount* changeCountOf(Structure* structure);
