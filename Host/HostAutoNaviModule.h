#pragma once
// The reference host's auto navigation: the route it answers (or none), and the arguments it was
// asked with.
#include <cstdint>
#include <optional>
#include <vector>

#include "HostModule.h"
#include "IAutoNaviModule.h"

class CHostAutoNaviModule final : public THostModule<IAutoNaviModule>
{
public:
    const SNaviRoute* GetRoute(std::intptr_t p1, std::intptr_t p2, std::intptr_t p3, std::intptr_t p4,
                               int nFlag) override
    {
        m_Requests.push_back({p1, p2, p3, p4, nFlag});
        return m_Route ? &*m_Route : nullptr;
    }

    void SetRoute(const SNaviRoute& route) { m_Route = route; }
    void ClearRoute() { m_Route.reset(); }
    void ClearRequests() { m_Requests.clear(); }
    const std::vector<std::vector<std::intptr_t>>& Requests() const { return m_Requests; }

private:
    std::optional<SNaviRoute> m_Route;
    std::vector<std::vector<std::intptr_t>> m_Requests;
};
