#pragma once

#include "data/RewardItem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
struct Sprite;
} // namespace engine

// The reward fly: icons burst out where a reward was won, gather on the points under TempQueue and
// leave one by one for the balance they feed; when the last one lands the wallet is credited and
// FLY_REWARD_END is raised with the kind. The reward is kept in the ledger from the start of the fly,
// so a game killed mid-fly pays it at its next start. Every fly keeps its own state, so a fly asked for while
// another is still in the air credits exactly its own amount and raises its own event.
//
// Positions given to FlyIcon, FlyKeys and Fly are world points of the table's camera (the special
// card's position, or the origin for the screen centre); the icons live under Pool, on whatever
// canvas the scene gives it, and the targets may sit on another canvas.
class PopFlyReward : public engine::Component {
public:
    using TYPE = ::TYPE;
    using RewardItem = ::RewardItem;
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    struct FlyingIcon {
        engine::Ref<engine::GameObject> object;
        engine::Tween move;
        bool spread = false;
        bool landed = false;
    };

    // One fly from its request to its landing.
    struct Flight {
        int32_t flyNum = 0;
        TYPE flyType = TYPE::Cash;
        // A bare Fly call moves icons only; a reward fly credits flyNum of flyType at the end.
        bool credits = false;
        int32_t leftoverNum = 0;
        int32_t it = 0;
        engine::Vec3 flyTargetWorldPos;
        std::vector<FlyingIcon> flyList;
        // The reward's entry in the ledger, written before the fly starts.
        int ticket = 0;
        bool settled = false;
    };

    static inline engine::Ref<PopFlyReward> Instance;

    // Scene references: the menu bar's balance icons and key slots, the gathering points and the
    // parent of the flying icons.
    engine::Ref<engine::GameObject> CashIcon;
    engine::Ref<engine::GameObject> AmazonTokenIcon;
    engine::Ref<engine::GameObject> GoldIcon;
    engine::Ref<engine::GameObject> KeyIcon1;
    engine::Ref<engine::GameObject> KeyIcon2;
    engine::Ref<engine::GameObject> KeyIcon3;
    engine::Ref<engine::GameObject> TempQueue;
    engine::Ref<engine::GameObject> Pool;

    // The icon picture of a reward kind; the scene points it at the sprite registry.
    std::function<SpritePtr(TYPE)> iconSource;
    // Asked before every fly picks its target, so a menu bar built or rebuilt after this component
    // is still found; it fills the target fields it can.
    std::function<void(PopFlyReward&)> findTargets;
    // Screen points (reference pixels, y down) a fly heads for when its target icon is missing:
    // indexed by TYPE for the balances (the Keys entry is unused), and the three key slots.
    std::array<engine::Vec2, 4> balanceFallbacks {};
    std::array<engine::Vec2, 3> keySlotFallbacks {};

    void FlyIcon(int32_t num, TYPE type, engine::Vec3 startWorldPos);
    // FlyIcon on the registered effect; without one (a scene being torn down or built) the reward is
    // credited at once and FLY_REWARD_END raised, so nothing won is lost and no caller waits forever.
    static void FlyIconOrCredit(int32_t num, TYPE type, engine::Vec3 startWorldPos);
    // Flies num key icons to the next free key slot and credits num keys.
    void FlyKeys(int32_t num, engine::Vec3 startWorldPos);
    // Flies icons of cell (at most one per gathering point) from start to target; with a reward it
    // credits it when the last icon lands and raises FLY_REWARD_END.
    void Fly(int32_t num, const SpritePtr& cell, engine::Vec3 startWorldPos, engine::Vec3 targetWorldPos,
        std::optional<RewardItem> reward = std::nullopt);

    [[nodiscard]] const std::vector<std::shared_ptr<Flight>>& Flights() const { return flights; }
    // The key slot a key fly would head for now: the stored keys plus those still in the air.
    [[nodiscard]] int NextKeySlot() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FlyKeysCrediting(int32_t icons, int32_t credit, engine::Vec3 startWorldPos);
    void StartFlight(int32_t icons, const SpritePtr& cell, engine::Vec3 startWorldPos,
        engine::Vec3 targetWorldPos, std::optional<RewardItem> reward);
    engine::Routine RunFlight(std::shared_ptr<Flight> flight);
    [[nodiscard]] engine::Vec3 TargetOf(
        const engine::Ref<engine::GameObject>& icon, engine::Vec2 fallback) const;
    [[nodiscard]] int GatheringPointCount() const;
    void DropSettled();

    std::vector<std::shared_ptr<Flight>> flights;
    float retryClock = 0;
};
