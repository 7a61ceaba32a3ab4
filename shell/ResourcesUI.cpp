#include "shell/ResourcesUI.h"

#include "engine/core/GameObject.h"

#include <utility>

namespace {

using PiecesField = ResourcesUI::SpritePtr ResourcesUI::*;

constexpr std::pair<std::string_view, PiecesField> kPieces[] = {
    { "sonytv", &ResourcesUI::Pieces_Sonytv },
    { "macbook", &ResourcesUI::Pieces_Macbook },
    { "lv", &ResourcesUI::Pieces_Lv },
    { "samsung", &ResourcesUI::Pieces_Samsung },
    { "applepad", &ResourcesUI::Pieces_Applepad },
    { "dyson", &ResourcesUI::Pieces_Dyson },
    { "switch", &ResourcesUI::Pieces_Switch },
    { "philips", &ResourcesUI::Pieces_Philips },
    { "gbp100ml", &ResourcesUI::Pieces_Gbp100ml },
    { "rouge", &ResourcesUI::Pieces_Rouge },
    { "gold", &ResourcesUI::Pieces_Gold },
    { "cash", &ResourcesUI::Pieces_Cash },
};

} // namespace

ResourcesUI::SpritePtr ResourcesUI::GetPieces(std::string_view type) const
{
    for (const auto& [name, field] : kPieces) {
        if (name == type)
            return this->*field;
    }
    return nullptr;
}

void ResourcesUI::Awake()
{
    // Every new deal reloads the game scene with another registry in it; the one made first keeps
    // serving, so pictures handed out earlier stay the ones the registry holds.
    if (Instance && Instance.get() != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void ResourcesUI::OnDestroy()
{
    if (Instance.get() == this)
        Instance = nullptr;
}
