#pragma once

namespace app {

// How the viewer ended a covering advert.
enum class AdvertEnd { Watched, ClosedEarly };

}  // namespace app
