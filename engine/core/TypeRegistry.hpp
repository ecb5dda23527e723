#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/TypeInfo.hpp"

namespace dw {

template <class T>
constexpr std::uint8_t CallsOf();  // in Behaviour.hpp

// Every behaviour class the engine can make by name: scene data names a
// component by its registered name ("Player", "BoxCollider2D").
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    // The TypeInfo of T, registered on first use.
    template <class T>
    static TypeInfo& Of();
    // Registers T under this scene-data name (see DW_COMPONENT).
    template <class T>
    static const TypeInfo& Register(std::string_view name);

    const TypeInfo* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    TypeInfo& Add(std::string name);
    void Rename(TypeInfo& info, std::string_view name);
    static std::string ShortName(const std::type_info& type);

    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
};

template <class T>
TypeInfo& TypeRegistry::Of() {
    static TypeInfo& info = []() -> TypeInfo& {
        TypeInfo& made = Instance().Add(ShortName(typeid(T)));
        made.calls = CallsOf<T>();
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            made.create = [] { return std::unique_ptr<Behaviour>(std::make_unique<T>()); };
        }
        if constexpr (requires(TypeBuilder<T>& b) { T::Reflect(b); }) {
            TypeBuilder<T> builder(made);
            T::Reflect(builder);
        }
        return made;
    }();
    return info;
}

template <class T>
const TypeInfo& TypeRegistry::Register(std::string_view name) {
    TypeInfo& info = Of<T>();
    Instance().Rename(info, name);
    return info;
}

}  // namespace dw

// Registers a behaviour class under its own name, so scene data can name it.
// Put it once in the class's .cpp file.
#define DW_COMPONENT(T) \
    [[maybe_unused]] static const ::dw::TypeInfo& dwRegistered##T = ::dw::TypeRegistry::Register<T>(#T)

// Behaviours and their template members come with the registry, whatever is included first.
#include "engine/core/GameObject.hpp"
