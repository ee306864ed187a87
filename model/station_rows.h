#pragma once
// Rows of values at the stations of a member's spans, indexed as
// a[span][column][row][station]: for each span and load column a fixed number
// of rows (the six load rows, the three force rows ...), all as long as the
// column's station count. The rows of one span lie in one block, column after
// column and row after row: a member of ten spans and forty load columns has
// some fifteen thousand rows of two to a dozen values, and a block per span
// instead of a vector per row takes a third of the memory and a handful of
// allocations instead of thousands. A column that gains stations beyond its
// room in the block moves to rows of its own (a load placed inside a span
// adds stations to the columns of its load cases only).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace kel {

class StationRows {
public:
    // One row: `size()` values at the stations of its column.
    template <class T> class RowOf {
    public:
        RowOf(T* values, std::size_t count) : p(values), n(count) {}
        // A row to write is a row to read too.
        template <class U>
            requires std::is_convertible_v<U*, T*>
        RowOf(RowOf<U> other) : p(other.data()), n(other.size()) {}
        T& operator[](std::size_t k) const { return p[k]; }
        std::size_t size() const { return n; }
        bool empty() const { return n == 0; }
        T* data() const { return p; }
        T* begin() const { return p; }
        T* end() const { return p + n; }

    private:
        T* p;
        std::size_t n;
    };
    using Row = RowOf<double>;
    using ConstRow = RowOf<const double>;

    // The rows of one span and column.
    template <class T> class ColumnOf {
    public:
        ColumnOf(T* values, std::size_t stride, std::size_t rows, std::size_t count)
            : p(values), step(stride), r(rows), n(count) {}
        RowOf<T> operator[](std::size_t row) const { return {p + row * step, n}; }
        std::size_t size() const { return r; }
        // The stations of every row.
        std::size_t stations() const { return n; }

        class iterator {
        public:
            iterator(const ColumnOf* column, std::size_t row) : c(column), at(row) {}
            RowOf<T> operator*() const { return (*c)[at]; }
            iterator& operator++() {
                ++at;
                return *this;
            }
            bool operator!=(const iterator& other) const { return at != other.at; }

        private:
            const ColumnOf* c;
            std::size_t at;
        };
        iterator begin() const { return {this, 0}; }
        iterator end() const { return {this, r}; }

    private:
        T* p;
        std::size_t step, r, n;
    };
    using Column = ColumnOf<double>;
    using ConstColumn = ColumnOf<const double>;

    // The columns of one span.
    template <class Owner, class T> class SpanOf {
    public:
        SpanOf(Owner* owner, std::size_t span) : a(owner), s(span) {}
        ColumnOf<T> operator[](std::size_t column) const {
            auto& block = a->spans[s];
            const Place& at = block.columns[column];
            T* first = at.moved >= 0 ? block.moved[static_cast<std::size_t>(at.moved)].data()
                                     : block.values.data() + column * a->rowCount * block.capacity;
            return {first, at.capacity, a->rowCount, at.count};
        }
        std::size_t size() const { return a->spans[s].columns.size(); }

    private:
        Owner* a;
        std::size_t s;
    };
    using Span = SpanOf<StationRows, double>;
    using ConstSpan = SpanOf<const StationRows, const double>;

    Span operator[](std::size_t span) { return {this, span}; }
    ConstSpan operator[](std::size_t span) const { return {this, span}; }
    std::size_t size() const { return spans.size(); }
    bool empty() const { return spans.empty(); }
    // The rows of every column.
    std::size_t rows() const { return rowCount; }

    // `spanCount` spans of `columns` columns, each of `rows` rows of
    // `stations` zeros. The blocks already held are reused.
    void shape(std::size_t spanCount, std::size_t columns, std::size_t rows, std::size_t stations) {
        rowCount = rows;
        spans.resize(spanCount);
        const std::size_t size = columns * rows * stations;
        const auto count = static_cast<std::uint32_t>(stations);
        for (Block& b : spans) {
            b.capacity = stations;
            b.columns.assign(columns, Place{count, count, -1});
            b.moved.clear();
            // A block that was far larger for an earlier member is given
            // back rather than kept for the rest of the solve.
            if (b.values.capacity() > 2 * size + 64) std::vector<double>().swap(b.values);
            b.values.assign(size, 0.0);
        }
    }

    // Column `column` of span `span` gets `stations` stations: the values of
    // the stations it keeps stay, the stations it gains hold zeros.
    void setStations(std::size_t span, std::size_t column, std::size_t stations) {
        Block& b = spans[span];
        Place& at = b.columns[column];
        if (stations > at.capacity) {
            // The column moves out of the span's block to rows of its own,
            // with half as much room again: the other columns keep the room
            // they have, and most keep their few stations.
            const std::size_t room = std::max<std::size_t>(stations, at.capacity + (at.capacity + 1) / 2);
            std::vector<double> rows(rowCount * room, 0.0);
            const double* from = at.moved >= 0 ? b.moved[static_cast<std::size_t>(at.moved)].data()
                                               : b.values.data() + column * rowCount * b.capacity;
            for (std::size_t row = 0; row < rowCount; ++row)
                std::copy_n(from + row * at.capacity, at.count, rows.data() + row * room);
            if (at.moved >= 0) {
                b.moved[static_cast<std::size_t>(at.moved)].swap(rows);
            } else {
                b.moved.push_back(std::move(rows));
                at.moved = static_cast<std::int32_t>(b.moved.size() - 1);
            }
            at.capacity = static_cast<std::uint32_t>(room);
        } else if (stations > at.count) {
            double* first = at.moved >= 0 ? b.moved[static_cast<std::size_t>(at.moved)].data()
                                          : b.values.data() + column * rowCount * b.capacity;
            for (std::size_t row = 0; row < rowCount; ++row)
                std::fill(first + row * at.capacity + at.count, first + row * at.capacity + stations, 0.0);
        }
        at.count = static_cast<std::uint32_t>(stations);
    }

    // Holds nothing, and gives back its memory.
    void clear() {
        std::vector<Block> none;
        spans.swap(none);
    }
    void swap(StationRows& other) noexcept {
        spans.swap(other.spans);
        std::swap(rowCount, other.rowCount);
    }

private:
    // Where a column's rows lie: in the span's block, or in rows of their
    // own (moved) once they outgrew it.
    struct Place {
        std::uint32_t count;    // stations
        std::uint32_t capacity; // doubles from one row to the next
        std::int32_t moved;     // index in Block::moved, or -1
    };
    struct Block {
        std::size_t capacity = 0;              // room of a row in `values`
        std::vector<Place> columns;
        std::vector<double> values;            // columns x rows x capacity
        std::vector<std::vector<double>> moved; // rows x its capacity each
    };
    std::vector<Block> spans;
    std::size_t rowCount = 0;
};

} // namespace kel
