#include "engine/core/TypeInfo.hpp"

#include <algorithm>

namespace dw {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    auto it = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == fieldName; });
    return it == fields.end() ? nullptr : &*it;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    auto it = std::find_if(methods.begin(), methods.end(), [&](const MethodInfo& m) { return m.name == methodName; });
    return it == methods.end() ? nullptr : &*it;
}

}  // namespace dw
