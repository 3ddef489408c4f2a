#pragma once
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One problem in an asset file: where, and what was expected.
struct AssetProblem {
    AssetProblem() = default;
    AssetProblem(std::string file_, std::string location_, std::string message_, std::string repeats_ = {})
        : file(std::move(file_)),
          location(std::move(location_)),
          message(std::move(message_)),
          repeats(std::move(repeats_)) {}

    std::string file;
    std::string location;  // JSON pointer, e.g. /objects/0/components/1/fields/slider
    std::string message;
    // The line of another file's problem that this one passes on (a refused prefab's, at the
    // place that uses it); empty for a problem of its own. A reader that lists that file's
    // problems too leaves this one out.
    std::string repeats;

    std::string to_string() const;
};

// An asset refused as a whole, with every problem found in it.
class AssetError : public std::runtime_error {
public:
    explicit AssetError(std::vector<AssetProblem> problems);
    const std::vector<AssetProblem>& problems() const { return problems_; }

private:
    std::vector<AssetProblem> problems_;
};

}  // namespace engine
