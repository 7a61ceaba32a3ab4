#include "rewards/RisingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

using namespace engine;

void RisingPanel::Awake()
{
    // The content starts a full screen height below its place.
    sbottom = static_cast<float>(kReferenceHeight);
    bottom = sbottom;
    if (container)
        sleft = RectTransform::Of(*container).OffsetMin().x;
    ApplyBottom();
}

void RisingPanel::Update()
{
    if (bottom <= 0)
        return;
    bottom = std::max(0.0f, bottom - kSlideSpeed * Time::DeltaTime());
    ApplyBottom();
}

// Hidden, the content goes back down, so the next showing rises again.
void RisingPanel::OnDisable()
{
    bottom = sbottom;
    ApplyBottom();
}

void RisingPanel::ApplyBottom()
{
    if (!container)
        return;
    RectTransform& rect = RectTransform::Of(*container);
    Vec2 size = rect.OffsetMax() - rect.OffsetMin();
    rect.SetOffsetMin({ sleft, -bottom });
    rect.SetOffsetMax({ sleft + size.x, -bottom + size.y });
}
