#pragma once
#include <string_view>
#include <vector>

#include "engine/core/World.hpp"

namespace dw {

// Lives across scene loads and hands over the template of the submarine
// the player has chosen in the shop. A holder created by a later scene
// becomes the Instance and removes the older one.
class CharacterHolder : public Behaviour {
public:
    static inline CharacterHolder* Instance = nullptr;

    std::vector<Ref<GameObject>> Characters;  // every submarine template; element 0 is the fallback

    static void Reflect(TypeBuilder<CharacterHolder>& t) { t.Field("Characters", &CharacterHolder::Characters); }

    // A submarine's identity: the same for the same template in every run, never 0.
    static int IdentityOf(const GameObject& submarineTemplate);
    // The file name of a submarine template ("submarine_dart"), which its identity and its paint are kept by.
    static std::string_view TemplateNameOf(const GameObject& submarineTemplate);
    // The identity of the template with this file name ("submarine_dart").
    static int IdentityOf(std::string_view templateName);

    void Awake() override;
    void OnDestroy() override;
    // The template whose identity is the stored pick, else Characters[0]; nullptr when there are none.
    GameObject* GetPickedCharacter() const;
};

}  // namespace dw
