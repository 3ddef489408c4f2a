/*
 * Turns an error code into log text by joining a fixed phrase with the code's number.
 */
#include "platform/admediation/ad_error.h"

namespace admediation {

namespace {

const char* describe(ErrorCode code) {
    switch (code) {
        case ErrorCode::None:
            return "no error";
        case ErrorCode::NotInitialized:
            return "not initialized";
        case ErrorCode::NoFill:
            return "no fill";
        case ErrorCode::NotLoaded:
            return "no advert loaded";
        case ErrorCode::ShowFailed:
            return "advert failed to show";
        case ErrorCode::AlreadyShowing:
            return "another advert is on screen";
        case ErrorCode::InitFailed:
            return "initialization failed";
    }
    // Reached only by a value outside the enumeration: 9 gives "unknown error (code 9)".
    return "unknown error";
}

}  // namespace

std::string AdError::text() const {
    // The number is the enumerator's position, so inserting one earlier renumbers those after it.
    return std::string(describe(code_)) + " (code " + std::to_string(static_cast<int>(code_)) + ")";
}

}  // namespace admediation
