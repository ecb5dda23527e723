/*
 * Keeps the TypeInfo of each registered class in a map keyed by name. Of adds an entry under the
 * class's short C++ name, and Register then moves it to its scene-data name. Entries sit behind
 * unique_ptr, so references to them survive later inserts and renames.
 */
#include "engine/core/TypeRegistry.hpp"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Log.hpp"

namespace dw {

TypeRegistry& TypeRegistry::Instance() {
    // Built on the first call, so static initializers in other source files can register classes
    // in any order.
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(std::string name) {
    // Classes of the same short name in different namespaces (test helpers,
    // say) each keep an entry of their own.
    std::string key = name;
    // A second "Helper" becomes "Helper#2", a third "Helper#3".
    for (int n = 2; byName_.count(key); ++n) key = name + "#" + std::to_string(n);
    auto info = std::make_unique<TypeInfo>();
    info->name = key;
    // Read before the insert, so the first class gets 0.
    info->index = byName_.size();
    TypeInfo& ref = *info;
    byName_.emplace(key, std::move(info));
    return ref;
}

void TypeRegistry::Rename(TypeInfo& info, std::string_view name) {
    if (info.name == name) return;
    auto existing = byName_.find(name);
    if (existing != byName_.end()) {
        Log::Error("two behaviour classes are registered as \"" + std::string(name) + "\"; keeping the first");
        return;
    }
    // Needs the old name, so it must run before info.name changes.
    auto node = byName_.extract(info.name);
    node.key() = std::string(name);
    info.name = std::string(name);
    byName_.insert(std::move(node));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, info] : byName_) names.push_back(name);
    return names;
}

std::string TypeRegistry::ShortName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : type.name();
    // The demangled text is malloc'ed and belongs to the caller; free accepts null.
    std::free(demangled);
    std::size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace dw
