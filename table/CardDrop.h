#pragma once

#include "engine/core/Math.h"
#include "table/CardPile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Collider2D;
} // namespace engine

class Card;

// Kinds of a card's pending drop.
enum class AddKind : int {
    None = 0,
    TargetByContact = 1,
    HorizontalByContact = 2,
    TargetByHint = 3,
    HorizontalByHint = 4,
};

// Where a release of one card, or the run it heads, drops it: the contacts its collider makes while it
// is carried, the ties between contacts that began in one physics step, the pile the finger points at,
// and, without any contact, the tap move the hint search prepared. It writes the card's pending drop.
class CardDrop {
public:
    // A pending drop as one accepted contact wrote it.
    struct Contact {
        engine::Vec3 newPos;
        int newcol = 0;
        AddKind kind = AddKind::None;
        std::string tag;
        engine::Collider2D* body = nullptr;
    };

    explicit CardDrop(Card& card)
        : card(card)
    {
    }

    // A contact of the carried card began: a legal pile it met becomes the pending drop.
    void OnContact(engine::Collider2D& other);
    void Press(engine::Vec2 screen) { pressScreen = screen; }
    void ClearTies() { tiedContacts.clear(); }
    [[nodiscard]] static bool IsContact(AddKind kind);
    // The drop a release now plays: this touch's contact, or else the move the hint search prepared.
    [[nodiscard]] Contact DropOrPrepared() const;
    // Whether the finger has slid from where it pressed by more than a tap may.
    [[nodiscard]] bool IsCarried() const;
    // Contacts begin in the order the card happens to pass things, which says little about the aim:
    // the legal pile the card, set where the finger is, overlaps most is where the player meant it to
    // go. Equal overlaps keep the latest contact among them; overlapping none gives nothing.
    [[nodiscard]] std::optional<Contact> Aimed() const;
    // Makes the aimed drop the pending one; false when the card is aimed at no pile that takes it.
    bool AdoptAimed();
    // Contacts that began in the same physics step arrive in the engine's order, which says nothing
    // about the player's aim: the one the card overlaps most at the release wins among them.
    [[nodiscard]] Contact Chosen() const;
    void SettleTies();
    // The pile a release now would drop the card, or the run it heads, onto by contact.
    [[nodiscard]] std::optional<PileRef> HoverDestination() const;

private:
    void Accept(const Contact& drop);

    Card& card;
    std::vector<Contact> tiedContacts;
    int64_t contactFrame = -1;
    engine::Vec2 pressScreen;
};
