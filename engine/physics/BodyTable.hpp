#pragma once
#include <vector>

#include "engine/physics/BodyRecord.hpp"

namespace dw {

// Every registered Rigidbody2D, by id; a removed id is reused at once (no
// pair or event refers to bodies).
class BodyTable {
public:
    BodyTable();
    int Add(Rigidbody2D& rb);
    void Remove(int id);

    BodyRecord& operator[](int id) { return records_[static_cast<std::size_t>(id)]; }
    const BodyRecord& operator[](int id) const { return records_[static_cast<std::size_t>(id)]; }
    int size() const { return static_cast<int>(records_.size()); }

private:
    std::vector<BodyRecord> records_;
    std::vector<int> free_;
};

}  // namespace dw
