#pragma once
// Which garage vehicle is on show, for the main menu's per-vehicle panels. The carousel
// that knows it (CarSelectionExample) lives in the garage, above the front end, so it tells
// its world's ShownVehicle how to read it when it is created.
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/engine/errors.h"

class ShownVehicle {
public:
    void read_from(std::function<std::int32_t()> reader) { reader_ = std::move(reader); }
    // Throws engine::MissingReference when no carousel was ever made.
    std::int32_t index() const {
        if (!reader_) throw engine::MissingReference("no vehicle carousel in this game");
        return reader_();
    }

private:
    std::function<std::int32_t()> reader_;
};
