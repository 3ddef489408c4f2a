/*
 * Builds the names of native view calls and checks a name against the known ones. Fixed names are
 * compared directly; native names are generated by the same function that callers use, so the two
 * spellings cannot drift apart.
 */
#include "platform/admediation/operations.h"

#include <algorithm>
#include <array>

namespace admediation::op {

namespace {

// A new fixed operation must be added here too, or is_known rejects it.
constexpr std::array kFixed = {
    kInitialize,       kSetBuildConfig,   kSetGdprConsent, kSetAutoRetry,     kUserAge,
    kBannerCreate,     kBannerLoad,       kBannerDestroy,  kInterstitialLoad, kInterstitialIsLoaded,
    kInterstitialShow, kRewardedIsLoaded, kRewardedShow,   kAppOpenLoad,      kAppOpenShow,
};

constexpr std::array kNativeCalls = {NativeCall::Create, NativeCall::Load, NativeCall::Hide, NativeCall::SetBackground};
constexpr int kNativeViews = 4;

std::string_view suffix(NativeCall call) {
    switch (call) {
        case NativeCall::Create:
            return "create";
        case NativeCall::Load:
            return "load";
        case NativeCall::Hide:
            return "hide";
        case NativeCall::SetBackground:
            return "set_background";
    }
    return "";
}

}  // namespace

std::string native(int view, NativeCall call) {
    return "native" + std::to_string(view) + "." + std::string(suffix(call));
}

bool is_known(std::string_view operation) {
    if (std::ranges::find(kFixed, operation) != kFixed.end()) return true;
    // Tries 4 views times 4 calls, 16 names: "native4.load" matches, "native0.load" and
    // "native5.load" do not.
    for (int view = 1; view <= kNativeViews; ++view)
        for (const NativeCall call : kNativeCalls)
            if (native(view, call) == operation) return true;
    return false;
}

}  // namespace admediation::op
