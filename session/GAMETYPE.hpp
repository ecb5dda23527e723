#pragma once

namespace dw {

// Which kind of play a scene runs.
enum class GAMETYPE { CAMPAIGN = 0, ENDLESS = 1 };

}  // namespace dw
