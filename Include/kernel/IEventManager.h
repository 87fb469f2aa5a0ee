#pragma once
// The host's event manager: which listener receives which (category, id) pair.

class IEventListener;

class IEventManager
{
public:
    // (category, id, subscriber module id, listener) from now on the pair reaches the listener.
    virtual int Subscribe(int nCategory, int nId, int nModuleId, IEventListener* pListener) = 0;
    // (category, id, subscriber module id) the pair no longer reaches that module.
    virtual int Unsubscribe(int nCategory, int nId, int nModuleId) = 0;

protected:
    ~IEventManager() = default;
};
