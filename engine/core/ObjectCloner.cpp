/*
 * Clones a subtree in three passes that share copies_, the map from each original object to its
 * copy. CopyTree makes the objects and fills the map, CopyComponents adds the components and
 * copies their fields as they are, and Remap then redirects the references that still point into
 * the original. The passes can't be merged: a field may refer to an object or component anywhere
 * in the subtree, so its counterpart must exist before the reference is looked up.
 */
#include "engine/core/ObjectCloner.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace dw {

GameObject* ObjectCloner::Clone(const GameObject& original, GameObject* parent) {
    GameObject* root = CopyTree(original, parent);
    for (const auto& [from, to] : copies_) CopyComponents(*from, *to);
    for (const auto& [from, to] : copies_) {
        // Walks the copy's components, so the original's own references are never written to.
        for (const auto& c : to->components()) {
            for (const FieldInfo& f : c->type().fields) Remap(*f.type, f.address(c.get()));
        }
    }
    return root;
}

GameObject* ObjectCloner::CopyTree(const GameObject& original, GameObject* parent) {
    GameObject* copy = world_.CreateStagedObject(original.name, parent);
    copy->tag = original.tag;
    copy->layer = original.layer;
    const Transform& from = original.transform();
    Transform& to = copy->transform();
    to.SetLocalPosition(from.localPosition());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
    copy->SetActive(original.activeSelf());
    copies_.emplace(&original, copy);
    // The copy already exists here and serves as parent for its children, which are made in the
    // original's order.
    for (const Transform* child : from.children()) CopyTree(child->gameObject(), copy);
    return copy;
}

void ObjectCloner::CopyComponents(const GameObject& original, GameObject& copy) {
    for (const auto& c : original.components()) {
        const TypeInfo& type = c->type();
        Behaviour* made = copy.AddComponent(type);
        if (!made) continue;
        // Destination first, then source. A reference copied here still names the original's
        // object until Remap runs.
        for (const FieldInfo& f : type.fields) f.type->copy(f.address(made), f.address(c.get()));
        made->SetEnabled(c->enabled());
    }
}

void ObjectCloner::Remap(const FieldType& type, void* field) {
    switch (type.kind) {
        case FieldKind::Ref: {
            GameObject* target = type.refObject(field);
            auto it = target ? copies_.find(target) : copies_.end();
            if (it == copies_.end()) return;  // points outside the original: kept
            Behaviour* component = nullptr;
            if (type.refTarget == RefTarget::Component) {
                // The counterpart is found by position: the component at index 2 of the target
                // maps to index 2 of the copy. If there is no such entry, component stays null.
                int index = target->IndexOf(*type.refComponent(field));
                if (index >= 0 && index < static_cast<int>(it->second->components().size()))
                    component = it->second->components()[static_cast<std::size_t>(index)].get();
            }
            type.refAssign(field, it->second, component);
            return;
        }
        case FieldKind::List: {
            std::size_t n = type.listSize(field);
            // Recursion reaches references at any depth, such as a list of records that hold
            // references.
            for (std::size_t i = 0; i < n; ++i) Remap(*type.element, type.listAt(field, i));
            return;
        }
        case FieldKind::Record:
            for (const FieldInfo& f : *type.recordFields) Remap(*f.type, f.address(field));
            return;
        default:
            return;
    }
}

}  // namespace dw
