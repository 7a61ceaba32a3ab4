#include "scenes/SceneKit.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <vector>

using namespace engine;

namespace scenes::kit {

Canvas& OverlayCanvas(std::string name, Transform* parent, int sortingOrder)
{
    GameObject* object = GameObject::Create(std::move(name), parent);
    RectTransform::Of(*object);
    auto* canvas = object->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->sortingOrder = sortingOrder;
    return *canvas;
}

Canvas& WorldCanvas(std::string name, std::string_view sortingLayer, Transform* parent, int sortingOrder)
{
    GameObject* object = GameObject::Create(std::move(name), parent);
    RectTransform::Of(*object).SetSizeDelta({ static_cast<float>(kReferenceWidth), static_cast<float>(kReferenceHeight) });
    auto* canvas = object->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::WorldSpace);
    canvas->sortingLayerName = std::string(sortingLayer);
    canvas->sortingOrder = sortingOrder;
    return *canvas;
}

GameObject& Rect(std::string name, Transform& parent, Vec2 centre, Vec2 size)
{
    GameObject* object = GameObject::Create(std::move(name), &parent);
    RectTransform& rect = RectTransform::Of(*object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(centre);
    return *object;
}

GameObject& Fill(std::string name, Transform& parent)
{
    GameObject* object = GameObject::Create(std::move(name), &parent);
    RectTransform::Of(*object).Stretch();
    return *object;
}

Image& Picture(GameObject& object, std::string_view spritePath, Color color)
{
    auto* image = object.AddComponent<Image>();
    if (!spritePath.empty())
        image->sprite = Sprites::Load(spritePath);
    image->color = color;
    return *image;
}

Text& Label(GameObject& object, std::string text, int fontSize, Color color)
{
    auto* label = object.AddComponent<Text>();
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    label->SetText(std::move(text));
    return *label;
}

Image& Decoration(GameObject& object, std::string_view sprite, Color color)
{
    Image& image = Picture(object, sprite, color);
    image.raycastTarget = false;
    return image;
}

GameObject& Dialog(Transform& parent, Vec2 size, std::string title)
{
    GameObject& frame = Rect("Frame", parent, { 0, 0 }, size);
    Image& image = Picture(frame, "Solitaire/Sprites/Panel");
    image.type = Image::Type::Sliced;
    Label(Rect("Title", frame.transform(), { 0, size.y / 2 - 62 }, { size.x - 80, 100 }), std::move(title), 56,
        kGold);
    return frame;
}

GameObject* FindBelow(Transform& root, std::string_view name)
{
    std::vector<Transform*> stack { &root };
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (t->gameObject().Name() == name && !t->gameObject().IsDestroyed())
            return &t->gameObject();
        for (Transform* child : t->Children())
            stack.push_back(child);
    }
    return nullptr;
}

} // namespace scenes::kit
