#include "ui/PickedSubmarine.hpp"

#include "engine/render/SpriteRenderer.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Image.hpp"
#include "session/CharacterHolder.hpp"
#include "session/GemShop.hpp"

namespace dw {

DW_COMPONENT(PickedSubmarine);

void PickedSubmarine::Reflect(TypeBuilder<PickedSubmarine>&) {}

void PickedSubmarine::Update() {
    // The pick is stored: asked again only once something was written (a pick in the shipyard).
    if (shownAt_ == KeyValueStore::Changes() + 1) return;
    shownAt_ = KeyValueStore::Changes() + 1;
    const CharacterHolder* holder = CharacterHolder::Instance;
    const GameObject* picked = holder ? holder->GetPickedCharacter() : nullptr;
    const SpriteRenderer* art = picked ? picked->GetComponentInChildren<SpriteRenderer>(true) : nullptr;
    Image* image = GetComponent<Image>();
    if (!image || !art) return;
    image->sprite = art->sprite;
    image->color = GemShop::TintOf(CharacterHolder::TemplateNameOf(*picked));
}

}  // namespace dw
