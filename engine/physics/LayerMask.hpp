#pragma once
#include <cstdint>

namespace dw {

// A bit set of physics layers: layer n is in the mask when bit (1 << n) is set.
using LayerMask = std::uint32_t;

inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

// The mask holding only this layer (0..31); an out-of-range layer gives an empty mask.
constexpr LayerMask LayerBit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }

// Whether the layer (0..31) is in the mask.
constexpr bool InMask(LayerMask mask, int layer) { return (mask & LayerBit(layer)) != 0; }

}  // namespace dw
