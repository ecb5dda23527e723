#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vector3.hpp"

namespace dw {

class Behaviour;
class GameObject;
class Transform;
struct FieldInfo;

// Mask: a std::uint32_t of physics layer bits, written in scene data as a list of layer names.
enum class FieldKind { Bool, Int, Float, Double, String, Vector2, Vector3, Color, Enum, Ref, List, Record, Text, Mask };
enum class RefTarget { Object, Transform, Component };

// What the engine knows of one C++ type that can appear in a tuning field:
// enough to load it from scene data, copy it and remap references in it.
struct FieldType {
    FieldKind kind;
    std::string cppName;
    void (*copy)(void* dst, const void* src) = nullptr;

    RefTarget refTarget = RefTarget::Object;
    GameObject* (*refObject)(const void* field) = nullptr;  // the object, or the component's owner
    Behaviour* (*refComponent)(const void* field) = nullptr;
    // Points the reference at the object, or at the given component, or at the
    // object's first component of the referenced type; false when there is none.
    bool (*refAssign)(void* field, GameObject* object, Behaviour* component) = nullptr;

    const FieldType* element = nullptr;
    std::size_t (*listSize)(const void* list) = nullptr;
    void (*listResize)(void* list, std::size_t size) = nullptr;
    void* (*listAt)(void* list, std::size_t index) = nullptr;

    const std::vector<FieldInfo>* recordFields = nullptr;

    bool (*fromText)(void* field, std::string_view text) = nullptr;
    std::string (*toText)(const void* field) = nullptr;

    int (*enumGet)(const void* field) = nullptr;
    void (*enumSet)(void* field, int value) = nullptr;
};

// One named tuning field of a behaviour or a record.
struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    std::function<void*(void*)> address;  // from the owner (Behaviour* or record*) to the member
    std::vector<std::string> enumNames;   // for enums: the name of each value from 0, may be empty
};

// What a method callable by name takes: nothing, or one value that scene
// data writes as text ("true", "3", "0.5", "Tutorial").
enum class MethodParameter { None, Bool, Int, Float, Text };

// A method callable by name: delayed calls, notifications, UI events.
struct MethodInfo {
    std::string name;
    std::function<void(Behaviour&)> call;  // a parameter, if any, gets false, 0 or ""
    MethodParameter parameter = MethodParameter::None;
    std::function<void(Behaviour&, std::string_view)> callWith;  // the argument as text; set with a parameter

    // Whether this text reads as a value of the parameter's type.
    bool Accepts(std::string_view argument) const;
};

namespace detail {

// An argument read from its text; callers check Accepts first.
bool ArgumentAsBool(std::string_view text);
int ArgumentAsInt(std::string_view text);
float ArgumentAsFloat(std::string_view text);

}  // namespace detail

// A behaviour class: its scene-data name, a factory, its fields and methods.
class TypeInfo {
public:
    std::string name;
    std::function<std::unique_ptr<Behaviour>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::uint8_t calls = 0xFF;  // the BehaviourCall bits of the hooks the class defines
    std::size_t index = 0;      // this class's number, from 0 in the order classes were registered

    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
};

template <class T>
const FieldType& FieldTypeOf();

namespace detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

template <class Owner, class Member>
std::function<void*(void*)> AddressOf(Member Owner::*member) {
    return [member](void* owner) -> void* { return &(static_cast<Owner*>(owner)->*member); };
}

}  // namespace detail

// Lists the fields of a record type (a plain struct used inside fields).
template <class S>
class RecordBuilder {
public:
    explicit RecordBuilder(std::vector<FieldInfo>& fields) : fields_(fields) {}
    template <class M>
    RecordBuilder& Field(std::string name, M S::*member, std::vector<std::string> enumNames = {}) {
        fields_.push_back(FieldInfo{std::move(name), &FieldTypeOf<M>(), detail::AddressOf<S>(member), std::move(enumNames)});
        return *this;
    }

private:
    std::vector<FieldInfo>& fields_;
};

// Lists the tuning fields and named methods of a behaviour class T, once,
// in T's static Reflect(TypeBuilder<T>&).
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class C, class M>
    TypeBuilder& Field(std::string name, M C::*member, std::vector<std::string> enumNames = {}) {
        static_assert(std::is_base_of_v<C, T>);
        auto address = [member](void* behaviour) -> void* {
            return &(static_cast<C*>(static_cast<T*>(static_cast<Behaviour*>(behaviour)))->*member);
        };
        info_.fields.push_back(FieldInfo{std::move(name), &FieldTypeOf<M>(), address, std::move(enumNames)});
        return *this;
    }

    template <class C>
    TypeBuilder& Method(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        MethodInfo m;
        m.name = std::move(name);
        m.call = [method](Behaviour& b) { (static_cast<C&>(static_cast<T&>(b)).*method)(); };
        info_.methods.push_back(std::move(m));
        return *this;
    }
    template <class C>
    TypeBuilder& Method(std::string name, void (C::*method)(bool)) {
        return WithArgument<C, bool>(std::move(name), method, MethodParameter::Bool, &detail::ArgumentAsBool);
    }
    template <class C>
    TypeBuilder& Method(std::string name, void (C::*method)(int)) {
        return WithArgument<C, int>(std::move(name), method, MethodParameter::Int, &detail::ArgumentAsInt);
    }
    template <class C>
    TypeBuilder& Method(std::string name, void (C::*method)(float)) {
        return WithArgument<C, float>(std::move(name), method, MethodParameter::Float, &detail::ArgumentAsFloat);
    }
    template <class C>
    TypeBuilder& Method(std::string name, void (C::*method)(const std::string&)) {
        return WithArgument<C, const std::string&>(std::move(name), method, MethodParameter::Text,
                                                   [](std::string_view text) { return std::string(text); });
    }

    // Adds the fields and methods a base class lists in its own Reflect.
    template <class Base>
    TypeBuilder& Inherit() {
        static_assert(std::is_base_of_v<Base, T>);
        TypeBuilder<Base> base(info_);
        Base::Reflect(base);
        return *this;
    }

private:
    template <class C, class A, class Read>
    TypeBuilder& WithArgument(std::string name, void (C::*method)(A), MethodParameter parameter, Read read) {
        static_assert(std::is_base_of_v<C, T>);
        auto on = [](Behaviour& b) -> C& { return static_cast<C&>(static_cast<T&>(b)); };
        MethodInfo m{std::move(name), [on, method](Behaviour& b) { (on(b).*method)(std::decay_t<A>{}); }, parameter,
                     [on, method, read](Behaviour& b, std::string_view text) { (on(b).*method)(read(text)); }};
        info_.methods.push_back(std::move(m));
        return *this;
    }

    TypeInfo& info_;
};

}  // namespace dw

// FieldTypeOf is defined behind the registry, where every type it needs is complete.
#include "engine/core/TypeRegistry.hpp"
