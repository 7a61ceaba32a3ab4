#include "data/EventUtil.h"

EventUtil::Sender& EventUtil::Bus()
{
    static Sender sender;
    return sender;
}

void EventUtil::AddListener(EventKey eventType, Handler eventHandler)
{
    Bus().AddListener(eventType, std::move(eventHandler));
}

void EventUtil::RemoveListener(EventKey eventType, const Handler& eventHandler)
{
    Bus().RemoveListener(eventType, eventHandler);
}

bool EventUtil::HasListener(EventKey eventType)
{
    return Bus().HasListener(eventType);
}

void EventUtil::SendMessage(EventKey eventType)
{
    Bus().SendMessage(eventType, EventArg {});
}

void EventUtil::SendMessage(EventKey eventType, const EventArg& eventArg)
{
    Bus().SendMessage(eventType, eventArg);
}

void EventUtil::Clear()
{
    Bus().Clear();
}
