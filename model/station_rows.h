#pragma once
// Rows of values at the stations of a member's spans, indexed as
// a[span][column][row][station]: for each span and load column a fixed number
// of rows (the six load rows, the three force rows ...), all as long as the
// column's station count. The rows of one span lie in one block, column after
// column and row after row, each row `capacity` doubles apart: a member of
// ten spans and forty load columns has some fifteen thousand rows of two to
// a dozen values, and a block per span instead of a vector per row takes a
// third of the memory and a handful of allocations instead of thousands.
// A station added to a column lengthens its rows in place while the span's
// block has room, and otherwise moves the span's block to one of twice the
// room.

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
            return {block.values.data() + column * a->rowCount * block.capacity, block.capacity, a->rowCount,
                    block.counts[column]};
        }
        std::size_t size() const { return a->spans[s].counts.size(); }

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
        for (Block& b : spans) {
            b.capacity = stations;
            b.counts.assign(columns, static_cast<std::uint32_t>(stations));
            b.values.assign(columns * rows * stations, 0.0);
        }
    }

    // Column `column` of span `span` gets `stations` stations: the values of
    // the stations it keeps stay, the stations it gains hold zeros.
    void setStations(std::size_t span, std::size_t column, std::size_t stations) {
        Block& b = spans[span];
        const std::size_t had = b.counts[column];
        if (stations > b.capacity) {
            const std::size_t room = std::max(stations, 2 * b.capacity);
            const std::size_t lines = b.counts.size() * rowCount;
            std::vector<double> moved(lines * room, 0.0);
            for (std::size_t line = 0; line < lines; ++line)
                std::copy_n(b.values.data() + line * b.capacity, b.counts[line / rowCount],
                            moved.data() + line * room);
            b.values.swap(moved);
            b.capacity = room;
        } else if (stations > had) {
            double* first = b.values.data() + column * rowCount * b.capacity;
            for (std::size_t row = 0; row < rowCount; ++row)
                std::fill(first + row * b.capacity + had, first + row * b.capacity + stations, 0.0);
        }
        b.counts[column] = static_cast<std::uint32_t>(stations);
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
    struct Block {
        std::size_t capacity = 0;          // doubles from one row to the next
        std::vector<std::uint32_t> counts; // stations of each column
        std::vector<double> values;        // columns x rows x capacity
    };
    std::vector<Block> spans;
    std::size_t rowCount = 0;
};

} // namespace kel
