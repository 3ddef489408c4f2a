#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// One problem in an asset file: where, and what was expected.
struct AssetProblem {
    std::string file;
    std::string location;  // JSON pointer, e.g. /objects/0/components/1/fields/slider
    std::string message;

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
