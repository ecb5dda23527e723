#pragma once

namespace dw {

// The game view is always this many design pixels; other window shapes get
// bars (letterbox), larger windows a sharper picture, never a wider view.
inline constexpr int kDesignWidth = 1280;  // design pixels
inline constexpr int kDesignHeight = 720;  // design pixels

}  // namespace dw
