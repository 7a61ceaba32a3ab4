#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <optional>
#include <vector>

class Card;
class CardController;

// The keyboard's focus over the face-up cards a tap can reach: the top of each foundation, the top
// of the waste and every face-up column card. It is drawn as a frame around the focused card and
// the cards lying on it, which is what a tap on it moves. Hidden until a focus key is first
// pressed and after the player touches the screen.
class FocusRing : public engine::Component {
public:
    enum class Direction { Left, Right, Up, Down };

    // The frame, a rectangle whose four edge pictures hang outside its sides; the component sizes it.
    engine::GameObject* frame = nullptr;

    void Next();
    void Previous();
    void Move(Direction direction);
    void Hide();

    // The focused card while the ring is shown and a tap could reach it, else null.
    [[nodiscard]] Card* Focused() const;
    // A point of the focused card that the cards on it leave uncovered, in screen pixels.
    [[nodiscard]] std::optional<engine::Vec2> FocusedPoint() const;
    [[nodiscard]] bool IsShown() const { return shown; }
    // The card the ring is drawn around now, else null.
    [[nodiscard]] Card* RingCard() const;

protected:
    void LateUpdate() override;

private:
    struct Candidate {
        Card* card = nullptr;
        engine::Vec2 point;
    };
    // In reading order: foundations, the waste, then the columns left to right, top card first.
    [[nodiscard]] std::vector<Candidate> Candidates() const;
    // Tap: a tap at its point would reach it now; Sight: it lies where a tap could play it.
    enum class Reach { Tap, Sight };
    [[nodiscard]] std::optional<Candidate> FocusedCandidate(Reach reach) const;
    void Step(int offset);
    void FocusOn(const Candidate& candidate);
    void FollowFocus();

    engine::Ref<Card> focused;
    engine::Vec2 lastPoint;
    bool shown = false;
};
