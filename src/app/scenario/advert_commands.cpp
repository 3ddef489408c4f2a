// `ads ...`: the test bench's hold on the advert network and on the advert
// that covers the game.
#include "app/scenario/advert_words.h"
#include "app/scenario/command_families.h"
#include "app/scenario/runner.h"
#include "platform/admediation/operations.h"

namespace scenario {

namespace {

// Called from inside the actions, since whether an advert covers the game is known only at that
// moment of the run. The action's word completes the message.
void require_cover(Runner& r, const char* action) {
    if (!r.session().ads().covered())
        throw Failure(std::string("no advert covers the game, so there is nothing to ") + action);
}

Action ads_command(Args& a) {
    const std::string what = a.choice("the advert action", {"init", "fill", "fault", "watch", "close", "reward"});
    if (what == "init") {
        const std::string outcome = a.choice("how initialisation ends", {"success", "failure", "throw"});
        a.end();
        const auto o = outcome == "success"   ? admediation::InitOutcome::Success
                       : outcome == "failure" ? admediation::InitOutcome::Failure
                                              : admediation::InitOutcome::Throw;
        return [o](Runner& r) { r.session().ads().set_init_outcome(o); };
    }
    // Both lookups are dereferenced unchecked, so each word offered to choice must also stand in
    // its table. A new channel or fill has to be added in both places.
    if (what == "fill") {
        const auto channel = *value_of_word(
            kChannelWords, a.choice("the channel", {"banner", "interstitial", "rewarded", "appopen", "native"}));
        const auto fill = *value_of_word(kFillWords, a.choice("the fill", {"on", "off", "fail-show"}));
        a.end();
        return [channel, fill](Runner& r) { r.session().ads().set_fill(channel, fill); };
    }
    if (what == "fault") {
        const std::string operation = a.text("the SDK operation");
        // Checked while the script is read, so a misspelt operation stops there instead of setting
        // a fault under an unknown name.
        if (!admediation::op::is_known(operation)) throw ScriptError("unknown SDK operation \"" + operation + "\"");
        a.end();
        return [operation](Runner& r) { r.session().ads().fault(operation); };
    }
    if (what == "watch") {
        // The comma discards the word once choice has checked it and yields true. With no further
        // word, more() is false, choice is not called and the order is the usual one.
        const bool closed_first = a.more() && (a.choice("the order", {"closed-first"}), true);
        a.end();
        return [closed_first](Runner& r) {
            require_cover(r, "watch");
            r.session().ads().watch(closed_first ? admediation::ClosedFirst::Yes : admediation::ClosedFirst::No);
        };
    }
    // Only "close" and "reward" get this far, and neither takes arguments.
    a.end();
    if (what == "close")
        return [](Runner& r) {
            require_cover(r, "close");
            r.session().ads().close();
        };
    // What remains is "reward". Unlike watch and close it does not require a covering advert, so a
    // script can send the extra reward at any point.
    return [](Runner& r) { r.session().ads().extra_reward(); };
}

}  // namespace

CommandTable advert_commands() { return {{"ads", ads_command}}; }

}  // namespace scenario
