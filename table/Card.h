#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"
#include "table/CardDrop.h"
#include "table/CardFace.h"
#include "table/CardPile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class BoxCollider2D;
class Canvas;
class Collider2D;
class Image;
} // namespace engine

class CardController;

// The area a card was last put into by a forward move, as the step scoring reads it.
enum class CardSite : int {
    Target = 1,
    Waste = 2,
    Horizontal = 3,
};

// One playing card: its identity, where it rests, its pending drop and the touch handling that
// picks it up, follows the pointer and drops it.
class Card
    : public engine::Component
    , public engine::IPointerDownHandler
    , public engine::IPointerUpHandler {
public:
    // The table the card belongs to, handed in when the table makes it.
    CardController* table = nullptr;
    engine::BoxCollider2D* mBody = nullptr;
    engine::Collider2D* targetBody = nullptr;
    engine::Image* image = nullptr;
    engine::Vec3 temp_Pos;
    engine::Vec3 newPos;
    int material = 1;
    int number = 1;
    int col = 0;
    int newcol = 0;
    AddKind WhichKindOfAdd = AddKind::None;
    bool isBack = false;
    bool isLock = true;
    bool isclicked = false;
    bool isclicked_Bygroup = false;
    std::string currentLayer;
    std::string PreviousTag;
    engine::Canvas* _canvas = nullptr;
    bool isSpecialCard = false;
    CardSite site = CardSite::Horizontal;

    // "Solitaire/Cards/" followed by the rank and the one-digit suit.
    [[nodiscard]] static std::string FacePath(int number, int material);
    [[nodiscard]] bool DiffersInColour(const Card& other) const;
    [[nodiscard]] CardFace Face() const { return { number, material, !isBack }; }

    void LoadImage();
    // Shows the face without revealing anything: a special card keeps its reward.
    void ShowFace();
    void UnLoadImage();
    void SetSpecialCard();

    void pointerDown();
    void pointerUp();
    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Two taps this close together on one card send it to its foundation.
    static constexpr double kDoubleTapSeconds = 0.35;
    // Reference-canvas pixels a finger may slide and still tap.
    static constexpr float kTapSlopPixels = 24;

    void TotalAdd();
    void AddToTarget(engine::Vec3 _temp, int _col);
    void AddToHorizontal(engine::Vec3 _temp, int _col);
    void SwitchLayerBackAfterMoveCardBack(float time);
    // Moves the card towards a point, replacing whatever move it was making: a card is only ever
    // heading for the one place the table last gave it.
    engine::Tween Glide(engine::Vec3 to, float time);
    // Flies the card to its resting place, then gives it that layer.
    void FlyToRest(float time, const std::string& layer);
    // Ends a flight in progress where the card is now, with the layer it would have landed with, so
    // that the move the card is given next carries it from there.
    void EndFlight();
    // Ends a running settle at once, as its end would: the win hides the cards in the frame of the
    // winning release, and the last move must still be scored and free the touch lock.
    void FinishSettle();

    void SetLayer(const std::string& layer);
    [[nodiscard]] const std::string& Layer() const;
    void SetOrder(int order);
    [[nodiscard]] int Order() const;
    // Moves the card towards the pointer, replacing the previous follow so that only the newest
    // target drives it.
    void FollowTo(engine::Vec3 point);
    void ClearPendingDrop();

    // Picked up or flying on the moving-card layer, so it casts a shadow.
    [[nodiscard]] bool IsLifted() const;
    // The pile a release now would drop this card, or the run it heads, onto by contact.
    [[nodiscard]] std::optional<PileRef> HoverDestination() const;
    // The first foundation that would take this card as it lies now, or 0.
    [[nodiscard]] int FoundationFor() const;

protected:
    void Awake() override;
    void Update() override;

private:
    // The column or foundation the card lies in, by number; 0 for the stock and the waste.
    [[nodiscard]] int PileNumber() const;
    // The second of two quick taps; true when it has dealt with the touch.
    bool DoubleTap();
    void PlayToFoundation(int foundation);
    engine::Routine SettleRoutine(float time);
    engine::Routine FlightRoutine(float time);
    void EndSettle();

    engine::Tween followTween;
    engine::RoutineHandle settleRoutine;
    engine::RoutineHandle flightRoutine;
    std::string flightLayer;
    CardDrop drop { *this };
    double pressTime = 0;
    double lastTapTime = -1e9;
    // The foundation the touch in progress, a double tap, sends the card to; 0 for none.
    int doubleTapFoundation = 0;
};
