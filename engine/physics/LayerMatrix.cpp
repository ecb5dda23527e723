/*
 * Fills the 32 rows of collision bits: bit b of row a is set when layers a and b interact.
 */
#include "engine/physics/LayerMatrix.hpp"

#include "engine/data/Project.hpp"

namespace dw {

LayerMatrix::LayerMatrix() { rows_.fill(0xFFFFFFFFu); }

LayerMatrix::LayerMatrix(const Project& project) {
    for (int a = 0; a < 32; ++a) {
        std::uint32_t row = 0;
        for (int b = 0; b < 32; ++b) {
            if (project.LayersCollide(a, b)) row |= 1u << b;
        }
        rows_[static_cast<unsigned>(a)] = row;
    }
}

}  // namespace dw
