#pragma once

#include <functional>
#include <vector>

namespace engine {

// The listeners of a button click or a value change, called in the order they were added.
template <class... Args> class UIEvent {
public:
    void AddListener(std::function<void(Args...)> listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    [[nodiscard]] int ListenerCount() const { return static_cast<int>(listeners.size()); }

    // A listener may add or remove listeners; the call goes to those present when it started.
    void Invoke(Args... args) const
    {
        auto current = listeners;
        for (const auto& listener : current) {
            if (listener)
                listener(args...);
        }
    }

private:
    std::vector<std::function<void(Args...)>> listeners;
};

} // namespace engine
