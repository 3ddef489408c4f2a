/*
 * Checks how an Event calls its subscribers when it is raised: in subscription order, with the
 * arguments given to raise(). A list that grows during a raise must not affect that raise, and a
 * throwing subscriber must not stop the rest. The first argument of raise() is a sink for
 * exceptions; where none is expected, the sink itself fails the test.
 */
#include "platform/admediation/event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using admediation::Event;

TEST(Event, CallsEverySubscriberInSubscriptionOrderWithTheArguments) {
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    event.subscribe([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    event.subscribe([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    event.subscribe([&](int n, const std::string& s) { calls.push_back("c" + std::to_string(n) + s); });

    event.raise([](std::exception_ptr) { ADD_FAILURE(); }, 7, "x");

    EXPECT_EQ(calls, (std::vector<std::string>{"a7x", "b7x", "c7x"}));
}

TEST(Event, ASubscriberAddedWhileRaisingIsCalledFromTheNextRaise) {
    Event<> event;
    int late_calls = 0;
    // Enough subscriptions that the container has to grow while the first handler runs.
    event.subscribe([&] {
        // The second raise runs this handler again and adds another hundred, which must wait in
        // turn, so the count is then 100 and not 200.
        for (int i = 0; i < 100; ++i) event.subscribe([&] { ++late_calls; });
    });

    event.raise([](std::exception_ptr) { ADD_FAILURE(); });
    EXPECT_EQ(late_calls, 0);

    event.raise([](std::exception_ptr) { ADD_FAILURE(); });
    EXPECT_EQ(late_calls, 100);
}

TEST(Event, AThrowingSubscriberGoesToTheSinkAndTheOthersStillRun) {
    Event<> event;
    std::vector<std::string> calls;
    event.subscribe([&] { calls.emplace_back("first"); });
    event.subscribe([] { throw std::runtime_error("handler broke"); });
    event.subscribe([&] { calls.emplace_back("third"); });
    std::vector<std::string> failures;

    // The sink gets an exception_ptr, so it has to rethrow to read the message.
    event.raise([&](std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::runtime_error& error) {
            failures.emplace_back(error.what());
        }
    });

    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(failures, std::vector<std::string>{"handler broke"});
}

}  // namespace
