/*
 * Plays the win celebration with 28 images, seven for each of four foundations. The places where
 * the images lie are recorded once, before any of them moves, and serve as their landing points.
 * Each time the object is enabled, Celebrate stacks the images on the foundations, gives them
 * their faces and sends them off one by one; each lands and then rocks in an endless loop.
 */
#include "table/FlyCard.h"

#include "data/SaveManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Camera.h"
#include "engine/render/Sprites.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "table/Card.h"
#include "table/TableRules.h"

namespace {

// Adds each child before its own children and leaves out the parent itself. The order matters,
// since an image's index decides its foundation and its rank.
void Collect(engine::Transform& parent, std::vector<engine::GameObject*>& out)
{
    for (engine::Transform* child : parent.Children()) {
        out.push_back(&child->gameObject());
        Collect(*child, out);
    }
}

// Once landed, each picture rocks from side to side for as long as the celebration is up; the turn
// leaves its position alone, so it stays where it landed.
constexpr float kRockDegrees = 6;
constexpr float kRockSeconds = 0.8f;

void Rock(engine::Transform& picture)
{
    // The first turn goes from upright to 6 degrees in 0.4 s. The loop then swings between 6 and
    // -6, 0.8 s each way, so both sides are even.
    engine::Tweens::LocalRotate(picture, { 0, 0, kRockDegrees }, kRockSeconds / 2)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([&picture] {
            engine::Tweens::LocalRotate(picture, { 0, 0, -kRockDegrees }, kRockSeconds)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo);
        });
}

void EnableImage(engine::GameObject& object, bool enabled)
{
    if (auto* image = object.GetComponent<engine::Image>())
        image->SetEnabled(enabled);
}

constexpr int kPerFoundation = 7;

// Later images are drawn over earlier ones and fly later, so the last of each seven is the king.
void ShowFoundationCard(engine::GameObject& object, size_t i, int suit)
{
    auto* image = object.GetComponent<engine::Image>();
    if (!image || suit == 0)
        return;
    // The remainder runs from 0 to 6, so the rank runs from 13 - 6 = 7 up to 13: image 0 shows a
    // 7, image 6 a king, and image 7 the next foundation's 7.
    int rank = table_rules::kKing - (kPerFoundation - 1) + static_cast<int>(i % kPerFoundation);
    image->sprite = engine::Sprites::Load(Card::FacePath(rank, suit));
}

} // namespace

void FlyCard::Awake()
{
    if (objects.empty())
        Collect(transform(), objects);
}

void FlyCard::Start()
{
    if (!instance)
        instance = this;
    RecordPositions();
}

void FlyCard::OnDestroy()
{
    if (instance.get() == this)
        instance = nullptr;
}

void FlyCard::RecordPositions()
{
    // A later call must not record images that already lie on the foundations.
    if (!pos.empty())
        return;
    for (size_t i = 0; i < objects.size() && i < kFlights; ++i)
        pos.push_back(objects[i]->transform().Position());
}

void FlyCard::OnEnable()
{
    StartCoroutine(Celebrate());
}

engine::Routine FlyCard::Celebrate()
{
    flown = 0;
    co_await engine::WaitForSeconds(0.01);
    RecordPositions();
    if (objects.size() < kFlights || pos.size() < kFlights) {
        engine::Log::Error("The celebration needs {} card images and has {}", kFlights, objects.size());
        co_return;
    }
    engine::Transform* from[4] = { tar1, tar2, tar3, tar4 };
    for (size_t i = 0; i < kFlights; ++i) {
        // Tweens from an earlier celebration must end first, or they would go on turning and
        // moving the image.
        engine::Tweens::Kill(objects[i]->transform());
        objects[i]->transform().SetLocalEulerAngles({});
        ShowFoundationCard(*objects[i], i, suits[i / kPerFoundation]);
        EnableImage(*objects[i], true);
        // Images 0 to 6 start from the first foundation and 21 to 27 from the fourth; without a
        // transform the image stays where it is.
        if (engine::Transform* t = from[i / kPerFoundation])
            objects[i]->transform().SetPosition(t->Position());
    }
    co_await engine::WaitForSeconds(0.01);
    engine::Camera* camera = engine::Camera::Main();
    for (size_t i = 0; i < kFlights; ++i) {
        EnableImage(*objects[i], true);
        // Dropped out of the foundation, each picture lands with a bounce and then rocks.
        engine::Transform& picture = objects[i]->transform();
        engine::Tweens::Move(picture, pos[i], 0.5f).SetEase(engine::Ease::OutBounce).OnComplete([&picture] {
            Rock(picture);
        });
        if (sound_card && SaveManager::SoundOn())
            engine::Audio::PlayClipAtPoint(
                sound_card, camera ? camera->transform().Position() : engine::Vec3 {});
        ++flown;
        // The last image leaves 27 x 0.15 = 4.05 s after the first.
        co_await engine::WaitForSeconds(0.15);
    }
}
