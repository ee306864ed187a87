/*
 * Blocks are held in a map by record: block() fills it from the file, callers alter the values in
 * memory, and writeBack() stores the blocks marked changed.
 */
#include "solver/held_load_columns.h"

namespace kel {

namespace {

// Row i starts at values[i * columns]; with 5 columns, row 2 starts at values[10].
std::vector<double*> rowsOf(HeldLoadColumns::Block& b, int columns) {
    std::vector<double*> rows(static_cast<std::size_t>(b.rows));
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = b.values.data() + i * static_cast<std::size_t>(columns);
    return rows;
}

} // namespace

HeldLoadColumns::Block* HeldLoadColumns::block(unsigned long record, int mostRows) {
    const auto found = blocks.find(record);
    if (found != blocks.end()) return &found->second;
    Block b;
    double count = 0.0;
    if (file.sqseek(record) < 0 || file.sqread(&count, 1) < 0) return nullptr;
    b.rows = static_cast<int>(count);
    // A count outside this range leaves values empty, but the block is still kept and returned.
    if (b.rows >= 12 && b.rows <= mostRows) {
        b.values.assign(static_cast<std::size_t>(b.rows) * static_cast<std::size_t>(columns), 0.0);
        std::vector<double*> rows = rowsOf(b, columns);
        if (file.sqmatread(rows.data(), b.rows, columns) < 0) return nullptr;
    }
    // Map insertions move no existing entry, so pointers returned earlier stay valid.
    return &blocks.emplace(record, std::move(b)).first->second;
}

bool HeldLoadColumns::writeBack() {
    for (auto& [record, b] : blocks) {
        if (!b.changed) continue;
        // After the row count, as it was read.
        std::vector<double*> rows = rowsOf(b, columns);
        if (file.sqseek(record) < 0 || file.sqskip(1) < 0 || file.sqmatwrite(rows.data(), b.rows, columns) < 0)
            return false;
        // Cleared only after a successful write, so a failed block stays marked.
        b.changed = false;
    }
    return true;
}

} // namespace kel
