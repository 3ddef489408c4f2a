#pragma once
// Every call the game made to the SDK, in order, and the calls made to fail.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace admediation {

class Journal {
public:
    // Records the call, then throws SdkError when its operation is faulted.
    void call(std::string_view operation);
    // From now on, every call of `operation` fails. An unknown name throws
    // std::invalid_argument.
    void fault(std::string_view operation);

    int count(std::string_view operation) const;
    const std::vector<std::string>& entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
    std::set<std::string, std::less<>> faulted_;
};

}  // namespace admediation
