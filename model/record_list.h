#pragma once
// One array of model records and the number of them in use.
//
// The storage may hold more records than are in use: the model builders
// start every array with one default record, the file readers fill a record
// in place before counting it, and the analysis appends records (the area
// loads behind the element loads) that the count of the user's own records
// leaves out. The list keeps the one rule those callers relied on keeping by
// hand: the count never exceeds the storage. Raising the count grows the
// storage with default records; shrinking the storage lowers the count.
//
// Indexing with [] is 0-based, as on the storage; a position is 1-based, as
// the model's numbers are (position p is record p - 1).

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kel {

template <typename T> class RecordList {
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    // noun names one record in error messages ("node", "material").
    explicit RecordList(const char* noun = "record") : noun_(noun) {}
    // New storage (a builder's whole table); the count is kept as far as the
    // storage holds it.
    RecordList& operator=(std::vector<T> records) {
        items_ = std::move(records);
        clampCount();
        return *this;
    }

    // ---- Records in use -------------------------------------------------
    int count() const { return count_; }
    // The storage grows with default records to hold n, so the count never
    // passes it; a negative count is a caller's fault and is refused
    // (std::out_of_range).
    void setCount(int n) {
        if (n < 0)
            throw std::out_of_range(std::string(noun_) + " count " + std::to_string(n) + " is negative");
        growTo(n);
        count_ = n;
    }
    // The count becomes at least n (records numbered up to n are in use).
    void countAtLeast(int n) {
        if (n > count_) setCount(n);
    }
    // One more record in use: the record at the new count, as the storage
    // held it (default when the storage grew).
    T& add() {
        growTo(count_ + 1);
        ++count_;
        return items_[static_cast<std::size_t>(count_ - 1)];
    }
    // The record at a position read from outside (a file, a member number):
    // std::out_of_range unless 1 <= position <= count().
    T& checked(int position) { return items_[checkedIndex(position)]; }
    const T& checked(int position) const { return items_[checkedIndex(position)]; }
    // The record at a position, the storage growing with default records up
    // to it; the count is left alone.
    T& grow(int position) {
        growTo(position);
        return items_[static_cast<std::size_t>(position - 1)];
    }
    // A copy of the record at a position, a default record beyond the storage.
    T copyAt(int position) const {
        if (position >= 1 && static_cast<std::size_t>(position) <= size())
            return items_[static_cast<std::size_t>(position - 1)];
        return T();
    }

    // ---- Storage ---------------------------------------------------------
    // The vector's own operations; none of them raises the count, and one
    // that shrinks the storage below it lowers it.
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T& operator[](std::size_t i) { return items_[i]; }
    const T& operator[](std::size_t i) const { return items_[i]; }
    T& at(std::size_t i) { return items_.at(i); }
    const T& at(std::size_t i) const { return items_.at(i); }
    T& back() { return items_.back(); }
    const T& back() const { return items_.back(); }
    T* data() { return items_.data(); }
    const T* data() const { return items_.data(); }
    // The storage, for code that reads plain arrays.
    const std::vector<T>& storage() const { return items_; }
    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    void reserve(std::size_t n) { items_.reserve(n); }
    void push_back(const T& record) { items_.push_back(record); }
    template <typename... Args> T& emplace_back(Args&&... args) {
        return items_.emplace_back(std::forward<Args>(args)...);
    }
    void resize(std::size_t n) {
        items_.resize(n);
        clampCount();
    }
    void resize(std::size_t n, const T& record) {
        items_.resize(n, record);
        clampCount();
    }
    void assign(std::size_t n, const T& record) {
        items_.assign(n, record);
        clampCount();
    }
    // No records and no count.
    void clear() {
        items_.clear();
        count_ = 0;
    }
    // As clear, and the storage's memory is given back.
    void release() {
        std::vector<T>().swap(items_);
        count_ = 0;
    }
    // No records in use and one default record in the storage, which the
    // model's builders expect to find; room for a typical model reserved.
    void restart() {
        clear();
        items_.reserve(200);
        items_.emplace_back();
    }

private:
    void growTo(int n) {
        if (n > 0 && static_cast<std::size_t>(n) > size()) items_.resize(static_cast<std::size_t>(n));
    }
    void clampCount() {
        if (static_cast<std::size_t>(count_) > size()) count_ = static_cast<int>(size());
    }
    std::size_t checkedIndex(int position) const {
        if (position < 1 || position > count_)
            throw std::out_of_range(std::string(noun_) + " " + std::to_string(position) + " is outside 1.." +
                                    std::to_string(count_));
        return static_cast<std::size_t>(position - 1);
    }

    std::vector<T> items_;
    int count_ = 0;
    const char* noun_;
};

} // namespace kel
