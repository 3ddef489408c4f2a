#pragma once
// The calls the game made to the SDK: how many of each, the latest in order, and the calls
// made to fail. A game left running retries its adverts without end, so the oldest entries go
// once there are twice kKept.
#include <functional>
#include <map>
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

    static constexpr std::size_t kKept = 10'000;

    // Every call of `operation` so far.
    int count(std::string_view operation) const;
    const std::vector<std::string>& entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
    std::map<std::string, int, std::less<>> counts_;
    std::set<std::string, std::less<>> faulted_;
};

}  // namespace admediation
