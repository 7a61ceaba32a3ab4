#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Slider;
class Text;
class Transform;
} // namespace engine

// Small helpers the scene builders share to make the objects of a screen.
namespace scenes::kit {

// The screen's safe area as the device reports it: reference pixels at the top and the bottom that a
// notch or a gesture bar covers (none without a device). Controls along an edge move in by its inset.
struct Insets {
    float top = 0;
    float bottom = 0;
};
[[nodiscard]] Insets SafeArea();

// A root canvas: the screen overlay, or a world canvas on a sorting layer.
engine::Canvas& OverlayCanvas(std::string name, engine::Transform* parent = nullptr, int sortingOrder = 0);
engine::Canvas& WorldCanvas(std::string name, std::string_view sortingLayer,
    engine::Transform* parent = nullptr, int sortingOrder = 0);

// A child rectangle centred at a point of its parent (canvas pixels, y up, from the parent's centre).
engine::GameObject& Rect(std::string name, engine::Transform& parent, engine::Vec2 centre, engine::Vec2 size);
// A child filling its parent.
engine::GameObject& Fill(std::string name, engine::Transform& parent);

engine::Image& Picture(
    engine::GameObject& object, std::string_view spritePath, engine::Color color = { 1, 1, 1, 1 });
// The dialogs' shared palette: the dimming behind a panel, the text on a panel, the titles.
inline constexpr engine::Color kDim { 0, 0, 0, 0.6f };
inline constexpr engine::Color kInk { 0.25f, 0.2f, 0.15f, 1 };
inline constexpr engine::Color kGold { 1, 0.86f, 0.35f, 1 };
// Dialog titles on the orange header band: over 5:1 against its darkest orange.
inline constexpr engine::Color kTitleInk { 0.17f, 0.08f, 0.02f, 1 };
// Where the game's name stands on the loading scene and the launch panel, so it holds still between them.
inline constexpr engine::Vec2 kGameTitleCentre { 0, 300 };

// A picture that takes no touches.
engine::Image& Decoration(
    engine::GameObject& object, std::string_view sprite, engine::Color color = { 1, 1, 1, 1 });
// A sliced panel frame with its title in the header band, centred in its parent; a frame taller than
// the screen's safe area leaves (held symmetric, so it stays centred) is shown smaller to fit.
engine::GameObject& Dialog(engine::Transform& parent, engine::Vec2 size, std::string title);
// The first live object of that name at or below root, inactive ones included.
engine::GameObject* FindBelow(engine::Transform& root, std::string_view name);
// The panel now carries its feature: its stand-in mark goes at once, so the rest of the build sees
// a real panel.
void RetirePlaceholder(engine::GameObject& panel);

enum class Dim { No, Yes };
// The shell's panel of that name, now carrying its feature; without the shell (builders tested on
// their own) a hidden one filling the fallback canvas. A dimmed panel blocks the table beneath.
engine::GameObject& FeaturePanel(
    engine::Transform& sceneRoot, std::string_view name, std::string_view fallbackCanvas, Dim dim = Dim::Yes);

// A button showing its picture (a panel frame is sliced) and, when given, a caption.
engine::Button& MakeButton(std::string name, engine::Transform& parent, engine::Vec2 centre,
    engine::Vec2 size, std::string_view sprite, std::string caption, std::function<void()> onClick,
    int fontSize);

// A screen's button maker: MakeButton with that screen's caption size unless a button says otherwise.
template <int CaptionSize> struct ButtonMaker {
    engine::Button& operator()(std::string name, engine::Transform& parent, engine::Vec2 centre,
        engine::Vec2 size, std::string_view sprite, std::string caption, std::function<void()> onClick,
        int fontSize = CaptionSize) const
    {
        return kit::MakeButton(
            std::move(name), parent, centre, size, sprite, std::move(caption), std::move(onClick), fontSize);
    }
};

// A bar the player only reads, its fill growing over a dark strip, or over a frame picture (sliced)
// when one is given.
engine::Slider& Bar(std::string name, engine::Transform& parent, engine::Vec2 centre, engine::Vec2 size,
    engine::Color fillColor, std::string_view frame = {}, engine::Color backColor = { 0, 0, 0, 0.45f });

// A click handler calling a component's handler for as long as the component lives.
template <class T, class Base> std::function<void()> Call(T* target, void (Base::*method)())
{
    engine::Ref<T> ref(target);
    return [ref, method] {
        if (T* t = ref.get())
            (t->*method)();
    };
}

engine::Text& Label(
    engine::GameObject& object, std::string text, int fontSize, engine::Color color = { 1, 1, 1, 1 });
// A label in the display face of titles.
engine::Text& Title(engine::GameObject& object, std::string text, int fontSize, engine::Color color);

} // namespace scenes::kit
