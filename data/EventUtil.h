#pragma once

#include "data/EventArg.h"
#include "data/EventEnum.h"
#include "data/EventKey.h"
#include "data/EventSender.h"

// The game's event bus: one sender for the whole run, keyed by any enumeration value.
// Subscribe with the same binding you will unsubscribe with, for example
//     EventUtil::AddListener(EventEnum::STEP_ADD, EventUtil::Handler::Bind(this, &MenuBar::OnStepAdd));
class EventUtil {
public:
    using Handler = EventHandler<EventArg>;
    using Sender = EventSender<EventKey, EventArg, EventKey::Hash>;

    static void AddListener(EventKey eventType, Handler eventHandler);
    static void RemoveListener(EventKey eventType, const Handler& eventHandler);
    [[nodiscard]] static bool HasListener(EventKey eventType);
    static void SendMessage(EventKey eventType);
    static void SendMessage(EventKey eventType, const EventArg& eventArg);
    static void Clear();

private:
    static Sender& Bus();
};
