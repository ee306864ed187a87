#pragma once
// One environment variable set or removed for the lifetime of the object
// and given back its value (or its absence) afterwards.

#include <cstdlib>
#include <string>

namespace testing_support {

class EnvironmentVariable {
public:
    explicit EnvironmentVariable(const char* name) : name_(name) {
        const char* v = std::getenv(name);
        had_ = v != nullptr;
        if (had_) value_ = v;
    }
    ~EnvironmentVariable() {
        if (had_)
            setenv(name_, value_.c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

    void set(const std::string& value) { setenv(name_, value.c_str(), 1); }
    void unset() { unsetenv(name_); }
    // The value it had when the object was made ("" when it had none).
    const std::string& saved() const { return value_; }

private:
    const char* name_;
    bool had_ = false;
    std::string value_;
};

} // namespace testing_support
