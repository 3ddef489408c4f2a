#pragma once
// A vector whose operator[] is checked: indexing past the end throws
// IndexOutOfRange, which the failure boundary reports instead of corrupting memory.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/errors.h"

namespace engine {

template <class T>
class List : public std::vector<T> {
public:
    using std::vector<T>::vector;

    T& operator[](std::ptrdiff_t index) { return std::vector<T>::operator[](checked(index)); }
    const T& operator[](std::ptrdiff_t index) const { return std::vector<T>::operator[](checked(index)); }

private:
    std::size_t checked(std::ptrdiff_t index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= this->size())
            throw IndexOutOfRange("index " + std::to_string(index) + " out of range for a list of " +
                                  std::to_string(this->size()));
        return static_cast<std::size_t>(index);
    }
};

}  // namespace engine
