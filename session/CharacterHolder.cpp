#include "session/CharacterHolder.hpp"

#include <cstdint>

#include "session/GlobalValue.hpp"

namespace dw {

DW_COMPONENT(CharacterHolder);

std::string_view CharacterHolder::TemplateNameOf(const GameObject& submarineTemplate) {
    return submarineTemplate.templateName.empty() ? submarineTemplate.name : submarineTemplate.templateName;
}

int CharacterHolder::IdentityOf(const GameObject& submarineTemplate) { return IdentityOf(TemplateNameOf(submarineTemplate)); }

int CharacterHolder::IdentityOf(std::string_view templateName) {
    // The store keeps picks and purchases between runs, so the identity comes
    // from the template's file name (FNV-1a), not from where it sits in memory.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : templateName) hash = (hash ^ c) * 16777619u;
    int identity = static_cast<int>(hash & 0x7FFFFFFFu);
    return identity == 0 ? 1 : identity;
}

void CharacterHolder::Awake() {
    // A later scene's holder takes over; the one kept from before would otherwise pile up.
    if (Instance && Instance != this) world().Destroy(&Instance->gameObject());
    Instance = this;
    world().DontDestroyOnLoad(gameObject());
}

void CharacterHolder::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

GameObject* CharacterHolder::GetPickedCharacter() const {
    int picked = GlobalValue::CharacterPicked(0, false);
    for (const Ref<GameObject>& c : Characters) {
        if (c && IdentityOf(*c) == picked) return c.get();
    }
    return Characters.empty() ? nullptr : Characters[0].get();
}

}  // namespace dw
