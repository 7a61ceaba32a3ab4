/*
 * Each showing puts the picture of the last drawn prize piece on the icon; with no piece, icon or
 * picture, whatever the icon showed before stays.
 */
#include "rewards/PiecesPanel.h"

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

using namespace engine;

void PiecesPanel::OnEnable()
{
    const auto& last = DataManager::Instance().lastPiecesItem;
    if (!last || !icon)
        return;
    std::shared_ptr<Sprite> picture = piecesIcon ? piecesIcon(last->type) : nullptr;
    if (!picture) {
        Log::Warn("PiecesPanel: no picture for the prize '{}'", last->type);
        return;
    }
    icon->sprite = std::move(picture);
    icon->SetNativeSize();
}

void PiecesPanel::OnCloseBtn()
{
    gameObject().SetActive(false);
}
