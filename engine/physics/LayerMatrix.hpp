#pragma once
#include <array>
#include <cstdint>

namespace dw {

class Project;

// Which pairs of physics layers interact: a copy of the project's collision
// matrix, kept by the physics world so that a test pair costs one lookup.
class LayerMatrix {
public:
    LayerMatrix();  // every layer with every layer
    explicit LayerMatrix(const Project& project);

    bool Collide(int a, int b) const {
        return a >= 0 && a < 32 && b >= 0 && b < 32 && ((rows_[static_cast<unsigned>(a)] >> b) & 1u);
    }

private:
    std::array<std::uint32_t, 32> rows_;
};

}  // namespace dw
