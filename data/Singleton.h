#pragma once

#include <memory>

// The accessor of the game's plain services (economy, tables, ad front, offerwall): one instance,
// made with the default constructor on first use, kept until the process ends.
template <class T> class Singleton {
public:
    [[nodiscard]] static T& Instance()
    {
        auto& slot = Slot();
        if (!slot)
            slot = std::make_unique<T>();
        return *slot;
    }

    // Each test runs as a fresh process would: it drops the instance so the next use builds a new one.
    static void ResetForTests() { Slot().reset(); }

protected:
    Singleton() = default;

private:
    static std::unique_ptr<T>& Slot()
    {
        static std::unique_ptr<T> instance;
        return instance;
    }
};
