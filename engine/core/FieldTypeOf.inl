#pragma once
// The definition of FieldTypeOf; included at the end of GameObject.inl,
// where GameObject and Behaviour are complete.
#include "engine/core/TypeInfo.hpp"

namespace dw {

template <class T>
const FieldType& FieldTypeOf() {
    static const FieldType type = [] {
        FieldType t{FieldKind::Int, typeid(T).name()};
        t.copy = [](void* dst, const void* src) { *static_cast<T*>(dst) = *static_cast<const T*>(src); };
        if constexpr (std::is_same_v<T, bool>) {
            t.kind = FieldKind::Bool;
        } else if constexpr (std::is_same_v<T, int>) {
            t.kind = FieldKind::Int;
        } else if constexpr (std::is_same_v<T, std::uint32_t>) {
            t.kind = FieldKind::Mask;
        } else if constexpr (std::is_same_v<T, float>) {
            t.kind = FieldKind::Float;
        } else if constexpr (std::is_same_v<T, double>) {
            t.kind = FieldKind::Double;
        } else if constexpr (std::is_same_v<T, std::string>) {
            t.kind = FieldKind::String;
        } else if constexpr (std::is_same_v<T, Vector2>) {
            t.kind = FieldKind::Vector2;
        } else if constexpr (std::is_same_v<T, Vector3>) {
            t.kind = FieldKind::Vector3;
        } else if constexpr (std::is_same_v<T, Color>) {
            t.kind = FieldKind::Color;
        } else if constexpr (std::is_enum_v<T>) {
            t.kind = FieldKind::Enum;
            t.enumGet = [](const void* f) { return static_cast<int>(*static_cast<const T*>(f)); };
            t.enumSet = [](void* f, int v) { *static_cast<T*>(f) = static_cast<T>(v); };
        } else if constexpr (detail::IsRef<T>::value) {
            using Target = typename detail::IsRef<T>::Target;
            t.kind = FieldKind::Ref;
            if constexpr (std::is_same_v<Target, GameObject>) {
                t.refTarget = RefTarget::Object;
                t.refObject = [](const void* f) -> GameObject* { return static_cast<const T*>(f)->get(); };
                t.refAssign = [](void* f, GameObject* o, Behaviour*) {
                    *static_cast<T*>(f) = o;
                    return true;
                };
            } else if constexpr (std::is_same_v<Target, Transform>) {
                t.refTarget = RefTarget::Transform;
                t.refObject = [](const void* f) -> GameObject* {
                    auto* tr = static_cast<const T*>(f)->get();
                    return tr ? &tr->gameObject() : nullptr;
                };
                t.refAssign = [](void* f, GameObject* o, Behaviour*) {
                    *static_cast<T*>(f) = o ? &o->transform() : nullptr;
                    return true;
                };
            } else {
                t.refTarget = RefTarget::Component;
                t.refComponent = [](const void* f) -> Behaviour* {
                    return dynamic_cast<Behaviour*>(static_cast<const T*>(f)->get());
                };
                t.refObject = [](const void* f) -> GameObject* {
                    auto* b = dynamic_cast<Behaviour*>(static_cast<const T*>(f)->get());
                    return b ? &b->gameObject() : nullptr;
                };
                t.refAssign = [](void* f, GameObject* o, Behaviour* c) {
                    Target* target = nullptr;
                    if (c) target = dynamic_cast<Target*>(c);
                    else if (o) target = o->template GetComponent<Target>();
                    *static_cast<T*>(f) = target;
                    return target != nullptr || (!o && !c);
                };
            }
        } else if constexpr (detail::IsVector<T>::value) {
            using E = typename detail::IsVector<T>::Element;
            t.kind = FieldKind::List;
            t.element = &FieldTypeOf<E>();
            t.listSize = [](const void* l) { return static_cast<const T*>(l)->size(); };
            t.listResize = [](void* l, std::size_t n) { static_cast<T*>(l)->resize(n); };
            t.listAt = [](void* l, std::size_t i) -> void* { return &(*static_cast<T*>(l))[i]; };
        } else if constexpr (requires(RecordBuilder<T>& b) { T::Reflect(b); }) {
            t.kind = FieldKind::Record;
            static std::vector<FieldInfo> fields;
            RecordBuilder<T> builder(fields);
            T::Reflect(builder);
            t.recordFields = &fields;
        } else if constexpr (requires(std::string_view s, const T& v) {
                                 { T::FromText(s) } -> std::same_as<std::optional<T>>;
                                 { v.ToText() } -> std::convertible_to<std::string>;
                             }) {
            t.kind = FieldKind::Text;
            t.fromText = [](void* f, std::string_view s) {
                std::optional<T> v = T::FromText(s);
                if (v) *static_cast<T*>(f) = std::move(*v);
                return v.has_value();
            };
            t.toText = [](const void* f) { return std::string(static_cast<const T*>(f)->ToText()); };
        } else {
            static_assert(sizeof(T) == 0, "this type cannot be a tuning field");
        }
        return t;
    }();
    return type;
}

}  // namespace dw
