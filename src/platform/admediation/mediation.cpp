#include "platform/admediation/mediation.h"

namespace admediation {

namespace {
Mediation* current_sdk = nullptr;
}

Mediation& current() {
    if (current_sdk == nullptr) throw std::logic_error("admediation::current(): no SDK has been set for this run");
    return *current_sdk;
}

void set_current(Mediation* sdk) { current_sdk = sdk; }

}  // namespace admediation
