#include "rewards/PiecesPanel.h"

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

using namespace engine;

void PiecesPanel::Awake()
{
    // The content starts a full screen height below its place.
    sbottom = static_cast<float>(kReferenceHeight);
    bottom = sbottom;
    if (container)
        sleft = RectTransform::Of(*container).OffsetMin().x;
    ApplyBottom();
}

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

void PiecesPanel::Update()
{
    if (bottom <= 0)
        return;
    bottom = std::max(0.0f, bottom - kSlideSpeed * Time::DeltaTime());
    ApplyBottom();
}

void PiecesPanel::OnDisable()
{
    bottom = sbottom;
    ApplyBottom();
}

void PiecesPanel::OnCloseBtn()
{
    gameObject().SetActive(false);
}

void PiecesPanel::ApplyBottom()
{
    if (!container)
        return;
    RectTransform& rect = RectTransform::Of(*container);
    Vec2 size = rect.OffsetMax() - rect.OffsetMin();
    rect.SetOffsetMin({ sleft, -bottom });
    rect.SetOffsetMax({ sleft + size.x, -bottom + size.y });
}
