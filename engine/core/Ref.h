#pragma once

#include <memory>

namespace engine {

// Base of everything that lives in a scene. It owns a small liveness flag so that non-owning
// references (Ref<T>) notice when the object they point at has been destroyed.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *alive = false; }

    [[nodiscard]] bool IsAlive() const { return *alive; }
    [[nodiscard]] std::shared_ptr<const bool> LifeFlag() const { return alive; }

protected:
    void MarkDead() { *alive = false; }

private:
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// A reference to a scene object that reads as null once the object is destroyed.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) { }
    Ref(T* object)
        : ptr(object)
        , alive(object ? object->LifeFlag() : nullptr)
    {
    }

    [[nodiscard]] T* get() const { return alive && *alive ? ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }

private:
    T* ptr = nullptr;
    std::shared_ptr<const bool> alive;
};

} // namespace engine
