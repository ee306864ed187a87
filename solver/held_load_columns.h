#pragma once
// The load columns of the elements that the element loads of a run are added
// to, kept in memory while the loads are added and written back once. Each
// load read its element's whole block of the geometry file (a row per degree
// of freedom, a column per load case), added its fixed-end forces and wrote
// the block back; an element carries dozens of loads. The additions are the
// same, in the same order, so the file ends with the same bytes.

#include "project/bfile.h"

#include <map>
#include <vector>

namespace kel {

class HeldLoadColumns {
public:
    // The geometry file, whose records hold a row count and that many rows
    // of `columns` load columns.
    HeldLoadColumns(BFile& file, int columns) : file(file), columns(columns) {}

    struct Block {
        int rows = 0;
        std::vector<double> values; // rows x columns
        bool changed = false;
    };
    // The block at `record`, read at the first call; null when it cannot be
    // read. Its row count is as the file gives it, and its rows are read only
    // when there are 12 to `mostRows` of them: the caller checks the count.
    Block* block(unsigned long record, int mostRows);
    // Writes every changed block back; false when one cannot be written.
    bool writeBack();
    int columnCount() const { return columns; }

private:
    BFile& file;
    int columns;
    std::map<unsigned long, Block> blocks;
};

} // namespace kel
