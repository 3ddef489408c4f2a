#pragma once
#include <utility>

namespace engine {

// Gives a variable a value for the length of a scope and puts the old one back on the
// way out, an exception included: state such as "building" can never stay stuck.
template <class T>
class [[nodiscard]] ScopedValue {
public:
    ScopedValue(T& variable, T value) : variable_(variable), before_(std::exchange(variable, std::move(value))) {}
    ~ScopedValue() { variable_ = std::move(before_); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& variable_;
    T before_;
};

}  // namespace engine
