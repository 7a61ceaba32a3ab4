#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider2D;
class GameObject;
class Transform;

// The few engine kinds the UI walks every frame, marked on the component so that the walk, the
// mesh builder and the button tints find them without a dynamic_cast.
enum class ComponentKind : uint8_t {
    Canvas = 1,
    Graphic = 2,
    CanvasGroup = 4,
    RectMask = 8,
    MeshModifier = 16
};

// A behaviour attached to a scene object. The engine calls the hooks in this order:
//   Awake       once, when the object is first active (at AddComponent when it already is);
//   OnEnable    each time the component becomes enabled and its object active in the hierarchy;
//   Start       once, at the start of the first frame's update phase after it was enabled;
//   Update      every frame; routines resume after it;
//   LateUpdate  every frame, after routines and tweens;
//   OnDisable   when disabled, deactivated or destroyed (its routines stop here);
//   OnDestroy   once, at the end of the frame it was destroyed in, or at a scene change.
// OnApplicationPause, OnApplicationFocus and OnTriggerEnter2D arrive as the platform and the
// physics world report them.
class Component : public Object {
public:
    ~Component() override;

    [[nodiscard]] GameObject& gameObject() const { return *owner; }
    [[nodiscard]] Transform& transform() const;

    [[nodiscard]] bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    [[nodiscard]] bool IsActiveAndEnabled() const;

    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& routine);
    void StopAllCoroutines();

    [[nodiscard]] bool Is(ComponentKind kind) const { return (kinds & static_cast<uint8_t>(kind)) != 0; }
    [[nodiscard]] bool IsDestroyed() const { return destroyed; }

protected:
    void MarkKind(ComponentKind kind) { kinds |= static_cast<uint8_t>(kind); }

    virtual void Awake() { }
    virtual void OnEnable() { }
    virtual void Start() { }
    virtual void Update() { }
    virtual void LateUpdate() { }
    virtual void OnDisable() { }
    virtual void OnDestroy() { }

public:
    virtual void OnApplicationPause(bool /*paused*/) { }
    virtual void OnApplicationFocus(bool /*focused*/) { }
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) { }

private:
    friend class GameObject;
    friend class World;

    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunStart();
    void RunDestroy();

    GameObject* owner = nullptr;
    bool enabled = true;
    bool awakened = false;
    bool isEnabledNow = false; // OnEnable delivered and OnDisable not yet
    bool started = false;
    bool destroyed = false;
    uint8_t kinds = 0;
    int updateSlot = -1; // index in the world's update list
    std::vector<std::shared_ptr<RoutineState>> routines;
};

} // namespace engine
