/*
 * Creates the canvases, rectangles, pictures, labels, buttons and dialogs from which the scene
 * builders make their screens. The helpers stack up: Rect and Fill create and place an object,
 * Picture and Label put a graphic on it, and Decoration, Dialog, MakeButton and Bar combine those.
 * FeaturePanel is where a builder starts, since it finds or creates the panel that the rest is
 * hung under. Apart from the objects themselves no state is kept here, and the references returned
 * point at objects that belong to the scene.
 */
#include "scenes/SceneKit.h"

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Fonts.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/PanelPlaceholder.h"
#include "shell/TableCloth.h"

#include <algorithm>
#include <vector>

using namespace engine;

namespace scenes::kit {

Insets SafeArea()
{
    // Exists is asked first, so that Current is not called without an engine; a missing
    // Application system also ends in zero insets.
    const Application* device = Engine::Exists() ? Engine::Current().GetSystem<Application>() : nullptr;
    if (!device)
        return {};
    Application::SafeArea insets = device->SafeAreaInsets();
    return { static_cast<float>(insets.top), static_cast<float>(insets.bottom) };
}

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
    // A world canvas gets its size set here, so that children placed in reference pixels fit it.
    RectTransform::Of(*object).SetSizeDelta(
        { static_cast<float>(kReferenceWidth), static_cast<float>(kReferenceHeight) });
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
    // An empty path leaves the image without a sprite, so only its colour counts. FeaturePanel
    // uses this for the dimming.
    if (!spritePath.empty())
        image->sprite = TableCloth::Load(spritePath);
    image->color = color;
    return *image;
}

Text& Label(GameObject& object, std::string text, int fontSize, Color color)
{
    auto* label = object.AddComponent<Text>();
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = TextAnchor::MiddleCenter;
    // A label must not take the touch meant for the button or panel under it.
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
    Insets insets = SafeArea();
    // The larger inset is taken off both ends to keep the dialog centred: insets of 120 and 40
    // cost 240 px, not 160.
    float room = static_cast<float>(kReferenceHeight) - 2 * std::max(insets.top, insets.bottom);
    Transform* holder = &parent;
    // The frame's own scale belongs to its pop-up bounce, so the fitting is done by a holder around it.
    if (size.y > room) {
        GameObject& fit = Rect("SafeAreaFit", parent, { 0, 0 }, size);
        // A dialog 1460 high with 1400 px of room is scaled by about 0.96. Width shrinks by the
        // same factor, so the proportions hold, and children go on using unscaled sizes.
        float scale = room / size.y;
        fit.transform().SetLocalScale({ scale, scale, 1 });
        holder = &fit.transform();
    }
    GameObject& frame = Rect("Frame", *holder, { 0, 0 }, size);
    Image& image = Picture(frame, "Solitaire/Sprites/Panel");
    image.type = Image::Type::Sliced;
    // The frame's picture is stretched whole, so its header band (rows 12 to 124 of 760) grows with the
    // dialog; the title sits in the band's middle.
    float bandTop = size.y * 12 / 760;
    // For a dialog 640 high the band runs from about 10 to 104 px below the top edge, so its
    // middle lies at 320 - 57 = 263 above the centre.
    float bandBottom = size.y * 124 / 760;
    float bandMiddle = size.y / 2 - (bandTop + bandBottom) / 2;
    // The title takes 62% of the band's height up to a limit of 64: a 640 px dialog gets 58, and
    // one of 760 px would get 69 and is held at 64.
    float titleSize = std::min(64.0f, (bandBottom - bandTop) * 0.62f);
    Text& label = Label(
        Rect("Title", frame.transform(), { 0, bandMiddle }, { size.x - 80, (bandBottom - bandTop) * 0.9f }),
        std::move(title), static_cast<int>(titleSize), kTitleInk);
    label.fontStyle = FontStyle::Display;
    return frame;
}

Text& Title(GameObject& object, std::string text, int fontSize, Color color)
{
    Text& label = Label(object, std::move(text), fontSize, color);
    label.fontStyle = FontStyle::Display;
    return label;
}

// Walks the tree with its own stack. Children are pushed in order and popped from the back, so of
// two siblings with the same name the later one is found. A destroyed object is not returned,
// though its children are still searched.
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

void RetirePlaceholder(GameObject& panel)
{
    if (auto* placeholder = panel.GetComponent<PanelPlaceholder>()) {
        // Switched off before it is destroyed, so the mark stops at once, whenever the removal
        // itself takes effect.
        placeholder->SetEnabled(false);
        GameObject::Destroy(placeholder);
    }
}

GameObject& FeaturePanel(
    Transform& sceneRoot, std::string_view name, std::string_view fallbackCanvas, Dim dim)
{
    constexpr int kPanelSortingOrder = 100;
    GameObject* panel = FindBelow(sceneRoot, name);
    if (!panel) {
        // The shell's canvas comes first, then the fallback by name, and a new one last. The new
        // canvas is placed under sceneRoot, so later calls with the same fallback name find it and
        // share it.
        GameObject* canvas = FindBelow(sceneRoot, "UICanvas");
        if (!canvas)
            canvas = FindBelow(sceneRoot, fallbackCanvas);
        if (!canvas)
            canvas = &OverlayCanvas(std::string(fallbackCanvas), &sceneRoot, kPanelSortingOrder).gameObject();
        panel = &Fill(std::string(name), canvas->transform());
        panel->SetActive(false);
    }
    RetirePlaceholder(*panel);
    // A panel that already has an Image keeps it. The dimming is a Picture and not a Decoration,
    // because it has to catch the touches meant for what lies beneath.
    if (dim == Dim::Yes && !panel->GetComponent<Image>())
        Picture(*panel, "", kDim);
    return *panel;
}

Button& MakeButton(std::string name, Transform& parent, Vec2 centre, Vec2 size, std::string_view sprite,
    std::string caption, std::function<void()> onClick, int fontSize)
{
    GameObject& object = Rect(std::move(name), parent, centre, size);
    Image& image = Picture(object, sprite);
    // Decided by the sprite's path: "Solitaire/Sprites/PanelPlain" is sliced, while
    // "Solitaire/Sprites/ButtonGreen" is stretched whole.
    if (sprite.find("Panel") != std::string_view::npos)
        image.type = Image::Type::Sliced;
    auto* button = object.AddComponent<Button>();
    button->targetGraphic = &image;
    if (onClick)
        button->onClick.AddListener(std::move(onClick));
    // Without a caption there is no "Text" child at all, so code that looks for one must allow for
    // that.
    if (!caption.empty())
        Label(Fill("Text", object.transform()), std::move(caption), fontSize);
    return *button;
}

// Back and fill are both Decorations and the slider is not interactable, so the bar takes no
// touches and moves only when code sets its value. It starts at zero.
Slider& Bar(std::string name, Transform& parent, Vec2 centre, Vec2 size, Color fillColor,
    std::string_view frame, Color backColor)
{
    GameObject& object = Rect(std::move(name), parent, centre, size);
    Image& back = Decoration(object, frame, backColor);
    if (!frame.empty())
        back.type = Image::Type::Sliced;
    GameObject& fill = Fill("Fill", object.transform());
    Decoration(fill, "", fillColor);
    auto* slider = object.AddComponent<Slider>();
    slider->fillRect = &RectTransform::Of(fill);
    slider->SetInteractable(false);
    slider->SetValue(0);
    return *slider;
}

} // namespace scenes::kit
