#pragma once
#include <stdexcept>
#include <string>

namespace admediation {

enum class ErrorCode {
    None,
    NotInitialized,  // asked before a successful initialisation
    NoFill,          // the network had no advert to give
    NotLoaded,       // a show with no loaded advert, or not the one loaded
    ShowFailed,      // the advert loaded but could not be displayed
    AlreadyShowing,  // another full-screen advert covers the game
    InitFailed,
};

// What the SDK passes with its failure events, and with its initialised event even on
// success, so the game can always log it.
class AdError {
public:
    explicit AdError(ErrorCode code = ErrorCode::None) : code_(code) {}

    ErrorCode code() const { return code_; }
    // "no fill (code 2)"; "no error (code 0)" on success.
    std::string text() const;

    bool operator==(const AdError&) const = default;

private:
    ErrorCode code_;
};

// What an SDK call throws when it fails.
class SdkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace admediation
