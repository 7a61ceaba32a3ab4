#include "effects/PopFlyReward.h"

#include "data/EventUtil.h"
#include "data/RewardLedger.h"
#include "data/SaveManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kSpreadSeconds = 0.1f;
constexpr float kSendInterval = 0.2f;
constexpr float kSendSeconds = 0.2f;
constexpr float kRetrySeconds = 5.0f;

bool IsKnown(TYPE type)
{
    auto index = static_cast<int32_t>(type);
    return index >= static_cast<int32_t>(TYPE::Cash) && index <= static_cast<int32_t>(TYPE::Keys);
}

const engine::Canvas* CanvasOf(const engine::GameObject* object)
{
    return object ? object->GetComponentInParent<engine::Canvas>() : nullptr;
}

// A world point of something drawn on canvas (the camera's world when null), as a screen point.
Vec2 ScreenOf(Vec3 world, const engine::Canvas* canvas)
{
    if (canvas)
        return canvas->WorldToScreen(world);
    Vec3 screen = engine::Camera::MainWorldToScreen(world);
    return { screen.x, screen.y };
}

Vec3 WorldOf(Vec2 screen, const engine::Canvas* canvas)
{
    return canvas ? canvas->ScreenToWorld(screen) : engine::Camera::MainScreenToWorld(screen);
}

bool IsLost(const PopFlyReward::FlyingIcon& icon)
{
    return !icon.object || !icon.move.IsActive();
}

// Ends a fly once: its own icons go (the last first), and a reward fly credits its amount and,
// unless the scene is going away, tells the listeners.
void Settle(PopFlyReward::Flight& flight, bool raiseEvent)
{
    if (flight.settled)
        return;
    flight.settled = true;
    for (auto icon = flight.flyList.rbegin(); icon != flight.flyList.rend(); ++icon) {
        if (engine::GameObject* object = icon->object.get())
            engine::GameObject::Destroy(object);
    }
    if (!flight.credits)
        return;
    // A reward the disk refuses stays in the ledger, which pays it when it can; the labels then
    // show what is saved, and whoever waits for the landing still goes on.
    RewardLedger::Settle(flight.ticket);
    if (raiseEvent)
        EventUtil::Send<EventEnum::FLY_REWARD_END>(flight.flyType);
}

} // namespace

void PopFlyReward::Awake()
{
    // The game scene, and this component with it, is built anew for every deal.
    if (!Instance)
        Instance = this;
}

void PopFlyReward::Update()
{
    // A reward the disk refused is paid as soon as the disk takes it again.
    retryClock += engine::Time::UnscaledDeltaTime();
    if (retryClock >= kRetrySeconds) {
        retryClock = 0;
        if (RewardLedger::HasWaiting())
            RewardLedger::SettleWaiting();
    }
    // The next try is due even on a table where nothing moves.
    if (RewardLedger::HasWaiting())
        engine::Time::WakeAfterRealtime(kRetrySeconds - retryClock);
}

void PopFlyReward::OnDisable()
{
    // Hiding the effect stops its routines; a reward already shown to the player is still paid.
    // Crediting raises the wallet's own events, whose handlers may ask for another fly.
    std::vector<std::shared_ptr<Flight>> pending = std::move(flights);
    flights.clear();
    for (const auto& flight : pending) {
        if (!flight->settled)
            engine::Log::Info(
                "PopFlyReward: a fly of {} was cut short; its reward is credited at once", flight->flyNum);
        Settle(*flight, false);
    }
}

void PopFlyReward::OnDestroy()
{
    if (Instance.get() == this)
        Instance = nullptr;
}

void PopFlyReward::FlyIcon(int32_t num, TYPE type, engine::Vec3 startWorldPos)
{
    if (num <= 0)
        return;
    if (!IsKnown(type)) {
        engine::Log::Error("PopFlyReward: unknown reward kind {}", static_cast<int32_t>(type));
        return;
    }
    if (type == TYPE::Keys) {
        FlyKeysCrediting(1, num, startWorldPos);
        return;
    }
    if (findTargets)
        findTargets(*this);
    const engine::Ref<engine::GameObject>* targets[] = { &CashIcon, &AmazonTokenIcon, &GoldIcon };
    Vec3 target = TargetOf(*targets[static_cast<int32_t>(type)], balanceFallbacks[static_cast<size_t>(type)]);
    StartFlight(
        num, iconSource ? iconSource(type) : nullptr, startWorldPos, target, RewardItem { type, num });
}

void PopFlyReward::FlyIconOrCredit(int32_t num, TYPE type, engine::Vec3 startWorldPos)
{
    if (PopFlyReward* fly = Instance.get()) {
        fly->FlyIcon(num, type, startWorldPos);
        return;
    }
    if (num <= 0 || !IsKnown(type))
        return;
    engine::Log::Warn("PopFlyReward: no reward fly in the scene; {} of kind {} is credited at once", num,
        static_cast<int32_t>(type));
    Flight flight;
    flight.credits = true;
    flight.flyNum = num;
    flight.flyType = type;
    flight.ticket = RewardLedger::Add(RewardItem { type, num });
    Settle(flight, true);
}

void PopFlyReward::FlyKeys(int32_t num, engine::Vec3 startWorldPos)
{
    if (num <= 0)
        return;
    FlyKeysCrediting(num, num, startWorldPos);
}

void PopFlyReward::FlyKeysCrediting(int32_t icons, int32_t credit, engine::Vec3 startWorldPos)
{
    if (findTargets)
        findTargets(*this);
    const engine::Ref<engine::GameObject>* slots[] = { &KeyIcon1, &KeyIcon2, &KeyIcon3 };
    int slot = NextKeySlot();
    Vec3 target;
    if (slot >= 0 && slot < 3)
        target = TargetOf(*slots[slot], keySlotFallbacks[static_cast<size_t>(slot)]);
    StartFlight(icons, iconSource ? iconSource(TYPE::Keys) : nullptr, startWorldPos, target,
        RewardItem { TYPE::Keys, credit });
}

int PopFlyReward::NextKeySlot() const
{
    int64_t keys = SaveManager::Keys();
    for (const auto& flight : flights) {
        if (!flight->settled && flight->credits && flight->flyType == TYPE::Keys)
            keys += flight->flyNum;
    }
    return static_cast<int>(std::min<int64_t>(keys, std::numeric_limits<int>::max()));
}

void PopFlyReward::Fly(int32_t num, const SpritePtr& cell, engine::Vec3 startWorldPos,
    engine::Vec3 targetWorldPos, std::optional<RewardItem> reward)
{
    if (num <= 0)
        return;
    if (reward && !IsKnown(reward->type)) {
        engine::Log::Error("PopFlyReward: unknown reward kind {}", static_cast<int32_t>(reward->type));
        return;
    }
    StartFlight(num, cell, startWorldPos, targetWorldPos, reward);
}

void PopFlyReward::StartFlight(int32_t icons, const SpritePtr& cell, engine::Vec3 startWorldPos,
    engine::Vec3 targetWorldPos, std::optional<RewardItem> reward)
{
    DropSettled();
    auto flight = std::make_shared<Flight>();
    if (reward) {
        flight->credits = reward->num > 0;
        flight->flyNum = reward->num;
        flight->flyType = reward->type;
        // The reward is on disk before the first icon moves, so a kill mid-fly cannot lose it.
        if (flight->credits)
            flight->ticket = RewardLedger::Add(*reward);
    }
    flight->leftoverNum = std::min(icons, GatheringPointCount());
    engine::GameObject* pool = Pool.get();
    // A scene without the fly's pieces is a wiring mistake; the player still gets what was won, and
    // whoever waits for the landing is not left waiting.
    if (!cell || !pool || flight->leftoverNum <= 0 || !IsActiveAndEnabled()) {
        engine::Log::Error("PopFlyReward: no {} to fly; the reward is credited without the animation",
            !cell                          ? "icon picture"
                : !pool                    ? "icon pool"
                : flight->leftoverNum <= 0 ? "gathering point"
                                           : "active effect");
        Settle(*flight, true);
        return;
    }
    const engine::Canvas* poolCanvas = CanvasOf(pool);
    Vec3 start = WorldOf(ScreenOf(startWorldPos, nullptr), poolCanvas);
    flight->flyTargetWorldPos = WorldOf(ScreenOf(targetWorldPos, nullptr), poolCanvas);
    for (int32_t i = 0; i < flight->leftoverNum; ++i) {
        engine::GameObject* icon = engine::GameObject::Create("image");
        icon->transform().SetParent(&pool->transform(), false);
        auto* image = icon->AddComponent<engine::Image>();
        image->sprite = cell;
        image->raycastTarget = false;
        image->SetNativeSize();
        icon->transform().SetPosition(start);
        FlyingIcon flying;
        flying.object = icon;
        flight->flyList.push_back(std::move(flying));
    }
    flights.push_back(flight);
    StartCoroutine(RunFlight(flight));
}

engine::Routine PopFlyReward::RunFlight(std::shared_ptr<Flight> flight)
{
    std::weak_ptr<Flight> weak = flight;
    // The waits below read the fly through a plain pointer: this routine's own copy keeps it alive.
    const Flight* self = flight.get();
    co_await engine::WaitForEndOfFrame();
    const engine::Canvas* poolCanvas = CanvasOf(Pool.get());
    engine::Transform* points = TempQueue ? &TempQueue->transform() : nullptr;
    for (size_t i = 0; i < flight->flyList.size(); ++i) {
        FlyingIcon& icon = flight->flyList[i];
        engine::Transform* point = points ? points->Find(std::to_string(i + 1)) : nullptr;
        if (!icon.object || !point)
            continue;
        Vec3 at = WorldOf(ScreenOf(point->Position(), CanvasOf(&point->gameObject())), poolCanvas);
        icon.move = engine::Tweens::Move(icon.object->transform(), at, kSpreadSeconds)
                        .SetEase(engine::Ease::OutQuad)
                        .OnComplete([weak, i] {
                            if (auto f = weak.lock())
                                f->flyList[i].spread = true;
                        });
    }
    co_await engine::WaitUntil([self] {
        return std::all_of(self->flyList.begin(), self->flyList.end(),
            [](const FlyingIcon& icon) { return icon.spread || IsLost(icon); });
    });

    // The icons leave one every 0.2 s, each move overlapping the next wait.
    flight->it = 0;
    while (!flight->settled) {
        co_await engine::WaitForSeconds(kSendInterval);
        if (flight->it >= static_cast<int32_t>(flight->flyList.size()))
            break;
        size_t index = static_cast<size_t>(flight->it++);
        FlyingIcon& icon = flight->flyList[index];
        if (!icon.object)
            continue;
        icon.move = engine::Tweens::Move(icon.object->transform(), flight->flyTargetWorldPos, kSendSeconds)
                        .SetEase(engine::Ease::OutQuad)
                        .OnComplete([weak, index] {
                            auto f = weak.lock();
                            if (!f || f->settled)
                                return;
                            FlyingIcon& landed = f->flyList[index];
                            landed.landed = true;
                            if (landed.object)
                                landed.object->SetActive(false);
                            if (--f->leftoverNum <= 0)
                                Settle(*f, true);
                        });
    }
    // Icons taken away by others (destroyed, their tweens killed) count as arrived, so the fly
    // still ends and pays.
    co_await engine::WaitUntil([self] {
        return self->settled
            || std::all_of(self->flyList.begin(), self->flyList.end(),
                [](const FlyingIcon& icon) { return icon.landed || IsLost(icon); });
    });
    Settle(*flight, true);
    DropSettled();
}

engine::Vec3 PopFlyReward::TargetOf(const engine::Ref<engine::GameObject>& icon, engine::Vec2 fallback) const
{
    Vec2 screen = icon ? ScreenOf(icon->transform().Position(), CanvasOf(icon.get())) : fallback;
    return engine::Camera::MainScreenToWorld(screen);
}

int PopFlyReward::GatheringPointCount() const
{
    return TempQueue ? TempQueue->transform().ChildCount() : 0;
}

void PopFlyReward::DropSettled()
{
    std::erase_if(flights, [](const std::shared_ptr<Flight>& flight) { return flight->settled; });
}
