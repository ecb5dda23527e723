#include "engine/physics/BodyTable.hpp"

#include "engine/core/GameObject.hpp"

namespace dw {

BodyTable::BodyTable() {
    // Bodies come and go all through play (shots, effects): room for them from the start.
    records_.reserve(256);
    free_.reserve(256);
}

int BodyTable::Add(Rigidbody2D& rb) {
    int id;
    if (free_.empty()) {
        id = size();
        records_.emplace_back();
    } else {
        id = free_.back();
        free_.pop_back();
    }
    BodyRecord& r = (*this)[id];
    r.rb = &rb;
    r.object = &rb.gameObject();
    r.transform = &rb.transform();
    r.applied = rb.settings();
    r.colliders.clear();
    r.solidCount = 0;
    return id;
}

void BodyTable::Remove(int id) {
    BodyRecord& r = (*this)[id];
    r.b2.reset();
    r.rb = nullptr;
    r.object = nullptr;
    r.transform = nullptr;
    r.colliders.clear();
    r.solidCount = 0;
    free_.push_back(id);
}

}  // namespace dw
