#pragma once

#include "data/EventHandler.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

// A dictionary from event keys to ordered handler lists. A key is present only while its list
// holds a handler.
template <class TKey, class TValue, class Hash = std::hash<TKey>> class EventSender {
public:
    using Handler = EventHandler<TValue>;

    void AddListener(const TKey& eventType, Handler eventHandler)
    {
        dict[eventType].push_back(std::move(eventHandler));
    }

    void RemoveListener(const TKey& eventType, const Handler& eventHandler)
    {
        auto it = dict.find(eventType);
        if (it == dict.end())
            return;
        std::erase_if(it->second, [&](const Handler& h) { return h.SameBinding(eventHandler); });
        if (it->second.empty())
            dict.erase(it);
    }

    [[nodiscard]] bool HasListener(const TKey& eventType) const { return dict.contains(eventType); }

    // Calls the handlers the key had when the dispatch began: handlers added or removed by a
    // handler take effect from the next dispatch.
    void SendMessage(const TKey& eventType, const TValue& eventArg)
    {
        auto it = dict.find(eventType);
        if (it == dict.end())
            return;
        std::vector<Handler> snapshot = it->second;
        for (const Handler& handler : snapshot)
            handler(eventArg);
    }

    void Clear() { dict.clear(); }

private:
    std::unordered_map<TKey, std::vector<Handler>, Hash> dict;
};
