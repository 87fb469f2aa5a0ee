#pragma once
// The host framework's event listener: the host subscribes it to the (category, id) pairs it wants
// and then hands it every event of those pairs.
#include "SModuleEvent.h"

class IEventManager;

class IEventListener
{
public:
    // (event manager) subscribes every pair of the listener's event map; -1 for a null manager, else 0.
    virtual int SubscribeEvents(IEventManager* pManager) = 0;
    // (event manager) the same walk, unsubscribing; -1 for a null manager, else 0.
    virtual int UnsubscribeEvents(IEventManager* pManager) = 0;
    // (event) handles one event; returns the result of the handler that ran, 0 when none ran.
    virtual int OnEvent(SModuleEvent* pEvent) = 0;

protected:
    ~IEventListener() = default;
};
