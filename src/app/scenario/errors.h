#pragma once
#include <stdexcept>
#include <string>

namespace scenario {

// A script that cannot be understood (exit 2).
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An expectation that does not hold, or an action a player could not do (exit 1).
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace scenario
