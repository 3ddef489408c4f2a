#pragma once
// Each family of scenario commands lives in its own file and hands over its
// table of command words; commands.cpp lists the families (keep both lists
// in alphabetical order, so that new families land on lines of their own).
#include <string>
#include <vector>

#include "app/scenario/command_args.h"

namespace scenario {

using Parser = Action (*)(Args&);

struct CommandEntry {
    const char* word;  // the first word of the command
    Parser parse;      // reads the words after it
};
using CommandTable = std::vector<CommandEntry>;

// frames, frame, wait, call, click, slide, trigger, pointer, drag, set, load, log, show, dump
CommandTable action_commands();
// ads ...
CommandTable advert_commands();
// drive, key, hold, release, tilt, touch, screen, focus
CommandTable driving_commands();
// expect ...
CommandTable expectation_commands();
// The words that may follow `expect`, sorted.
std::vector<std::string> expectation_kinds();
// expect near, speed, count: the driving expectations, which `expect` takes up.
CommandTable driving_expectations();
// screenshot
CommandTable window_commands();

}  // namespace scenario
