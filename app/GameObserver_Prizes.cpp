/*
 * Builds the prize part of the state snapshot from the giveaway board, its piece counters, the key
 * box panel and the prize pop-up. Prizes finds each panel through the UIManager and passes the
 * live ones to a helper; a panel that is missing or destroyed becomes null, but the counters stay
 * an object, empty without a board. Pictures are turned back into prize names by comparing sprites
 * with those in the ResourcesUI registry, so a caller can check what is drawn and not just what
 * was decided.
 */
#include "app/GameObserver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "rewards/BoxItem.h"
#include "rewards/BoxPanel.h"
#include "rewards/GiveawaysPanel.h"
#include "rewards/GiveawaysPiecesItem.h"
#include "rewards/PiecesPanel.h"
#include "shell/ResourcesUI.h"
#include "shell/UIManager.h"

namespace app {

using nlohmann::ordered_json;

namespace {

// The only names PictureType can return. A type left out here would show as null even with its
// picture on screen.
constexpr std::string_view kPrizeTypes[] = { "sonytv", "macbook", "lv", "samsung", "applepad", "dyson",
    "switch", "philips", "gbp100ml", "rouge", "gold", "cash" };

template <class T> T* PanelComponent(const UIManager::Panel& panel)
{
    // A destroyed object can still be referenced by the panel field, so it is ruled out before its
    // component is fetched.
    engine::GameObject* object = panel.get();
    return object && !object->IsDestroyed() ? object->GetComponent<T>() : nullptr;
}

ordered_json Text(const engine::Text* label)
{
    return label ? ordered_json(label->GetText()) : ordered_json(nullptr);
}

bool Shown(const engine::GameObject* object)
{
    return object && object->ActiveInHierarchy();
}

ordered_json Usable(const engine::Button* button)
{
    // Three answers: true or false for a button that exists, null for a field that is unset.
    return button ? ordered_json(button->Interactable()) : ordered_json(nullptr);
}

// The prize type whose registry picture an image shows, or null.
ordered_json PictureType(const engine::Image* image)
{
    ResourcesUI* registry = ResourcesUI::Instance.get();
    if (!image || !image->sprite || !registry)
        return nullptr;
    // Sprites are compared by identity, and the first type that matches wins, so types sharing one
    // sprite are all reported under the earliest name in the table.
    for (std::string_view type : kPrizeTypes) {
        if (registry->GetPieces(type) == image->sprite)
            return std::string(type);
    }
    return nullptr;
}

ordered_json Board(const GiveawaysPanel& board)
{
    // One entry per slot, in the board's own order, so that indexes line up with "revealedSlot".
    // An unset slot still adds "default" to keep the positions.
    ordered_json slots = ordered_json::array();
    for (const engine::Transform* slot : board.rewardTransArr) {
        const auto* image = slot ? slot->gameObject().GetComponent<engine::Image>() : nullptr;
        // The test for a sprite comes first because an empty image would otherwise equal an unset
        // chosenSprite and count as "chosen".
        slots.push_back(image && image->sprite && image->sprite == board.chosenSprite ? "chosen" : "default");
    }
    ordered_json tip = nullptr;
    if (board.tipText) {
        const engine::Transform* label = board.tipText->transform().Find("Panel/Text");
        const auto* text = label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
        tip = { { "shown", Shown(board.tipText) }, { "text", Text(text) } };
    }
    ordered_json revealed = nullptr;
    // The range test must precede the indexing: with 12 slots, -1 or 12 leaves "revealed" null,
    // while 0 to 11 look up the slot's "Image" child.
    if (int slot = board.RevealedSlot(); slot >= 0 && slot < static_cast<int>(board.rewardTransArr.size())) {
        const engine::Transform* picture = board.rewardTransArr[static_cast<size_t>(slot)]->Find("Image");
        revealed = PictureType(picture ? picture->gameObject().GetComponent<engine::Image>() : nullptr);
    }
    return {
        { "shown", Shown(&board.gameObject()) },
        { "hpText", Text(board.hpText) },
        { "time", Text(board.time) },
        { "drawing", board.IsDrawing() },
        { "haloIndex", board.HaloIndex() },
        { "rewardIndex", board.RewardIndex() },
        { "drawWinning", board.DrawWinning() },
        { "rewardTime", board.RewardTime() },
        { "revealedSlot", board.RevealedSlot() },
        { "revealed", revealed },
        { "slots", slots },
        { "drawBtn", Usable(board.drawBtn) },
        { "backBtn", Usable(board.backBtn) },
        { "tip", tip },
    };
}

ordered_json Boxes(const BoxPanel& panel)
{
    // Two parallel arrays filled in the same loop: open[i] and prizes[i] describe the same box.
    // Without a box root both stay empty.
    ordered_json open = ordered_json::array();
    ordered_json prizes = ordered_json::array();
    if (panel.box) {
        for (const BoxItem* item : panel.box->GetComponentsInChildren<BoxItem>(true)) {
            open.push_back(item->isOpen);
            // An empty type becomes null, so a box with no prize assigned can't be mistaken for
            // one named "".
            prizes.push_back(
                item->PrizeType().empty() ? ordered_json(nullptr) : ordered_json(item->PrizeType()));
        }
    }
    return {
        { "shown", Shown(&panel.gameObject()) },
        { "keysText", Text(panel.keysText) },
        { "open", open },
        { "prizes", prizes },
        { "KeysButton", Shown(panel.KeysButton) },
        { "NoButton", Shown(panel.NoButton) },
        { "CloseButton", Shown(panel.CloseButton) },
    };
}

} // namespace

ordered_json GameObserver::Prizes() const
{
    UIManager* switchboard = UIManager::Instance.get();
    if (!switchboard)
        return nullptr;
    const auto* board = PanelComponent<GiveawaysPanel>(switchboard->GiveawaysPanel);
    ordered_json counters = ordered_json::object();
    if (board) {
        // Keyed by the counter's type, so if two counters share a type the later one replaces the
        // earlier.
        for (const GiveawaysPiecesItem* counter :
            board->gameObject().GetComponentsInChildren<GiveawaysPiecesItem>(true))
            counters[counter->type] = { { "text", Text(counter->text) },
                { "bar", counter->slider ? ordered_json(counter->slider->Value()) : ordered_json(nullptr) } };
    }
    const auto* boxes = PanelComponent<BoxPanel>(switchboard->BoxPanel);
    const auto* popup = PanelComponent<PiecesPanel>(switchboard->PiecesPanel);
    // Stays null without a pop-up. When there is one, its icon goes through PictureType, so "icon"
    // is null for a picture outside the prize table.
    ordered_json pieces = nullptr;
    if (popup)
        pieces = { { "shown", Shown(&popup->gameObject()) }, { "bottom", popup->Bottom() },
            { "icon", PictureType(popup->icon) } };
    return {
        { "board", board ? Board(*board) : ordered_json(nullptr) },
        { "counters", counters },
        { "boxPanel", boxes ? Boxes(*boxes) : ordered_json(nullptr) },
        { "piecesPanel", pieces },
    };
}

} // namespace app
