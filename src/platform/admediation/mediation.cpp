/*
 * Hands out the linked SDK, throwing while the pointer is null.
 */
#include "platform/admediation/mediation.h"

namespace admediation {

Mediation& SdkLink::get() const {
    if (sdk_ == nullptr) throw std::logic_error("no advert SDK has been set for this game");
    return *sdk_;
}

}  // namespace admediation
