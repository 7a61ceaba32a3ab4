#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>

namespace engine {
class Canvas;
class GameObject;
class Image;
class Text;
class Transform;
} // namespace engine

// Small helpers the scene builders share to make the objects of a screen.
namespace scenes::kit {

// A root canvas: the screen overlay, or a world canvas on a sorting layer.
engine::Canvas& OverlayCanvas(std::string name, engine::Transform* parent = nullptr, int sortingOrder = 0);
engine::Canvas& WorldCanvas(std::string name, std::string_view sortingLayer, engine::Transform* parent = nullptr,
    int sortingOrder = 0);

// A child rectangle centred at a point of its parent (canvas pixels, y up, from the parent's centre).
engine::GameObject& Rect(std::string name, engine::Transform& parent, engine::Vec2 centre, engine::Vec2 size);
// A child filling its parent.
engine::GameObject& Fill(std::string name, engine::Transform& parent);

engine::Image& Picture(engine::GameObject& object, std::string_view spritePath,
    engine::Color color = { 1, 1, 1, 1 });
engine::Text& Label(engine::GameObject& object, std::string text, int fontSize,
    engine::Color color = { 1, 1, 1, 1 });

} // namespace scenes::kit
