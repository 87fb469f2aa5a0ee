#pragma once
// The reference host's team: the player is in a team or not; a team lists its members by actor
// handle.
#include <algorithm>
#include <memory>
#include <vector>

#include "HostModule.h"
#include "ITeamModule.h"

class CHostTeamMember final : public ITeamMember
{
public:
    explicit CHostTeamMember(int nHandle) : m_nHandle(nHandle) {}
    int Handle() const { return m_nHandle; }

private:
    int m_nHandle;
};

class CHostTeam final : public ITeam
{
public:
    ITeamMember* FindMemberByHandle(int nActorHandle) override
    {
        const auto it = std::find_if(m_Members.begin(), m_Members.end(),
                                     [nActorHandle](const auto& p) { return p->Handle() == nActorHandle; });
        return it != m_Members.end() ? it->get() : nullptr;
    }
    int GetMemberCount() override { return static_cast<int>(m_Members.size()); }

    // Replaces the members by these actor handles.
    void SetMembers(const std::vector<int>& handles)
    {
        m_Members.clear();
        for (int nHandle : handles)
            m_Members.push_back(std::make_unique<CHostTeamMember>(nHandle));
    }

private:
    std::vector<std::unique_ptr<CHostTeamMember>> m_Members;
};

class CHostTeamModule final : public THostModule<ITeamModule>
{
public:
    ITeam* GetTeam() override { return m_bInTeam ? &m_Team : nullptr; }

    // Puts the player into a team of these actor handles (an empty list takes the team away).
    void SetTeam(const std::vector<int>& handles)
    {
        m_bInTeam = !handles.empty();
        m_Team.SetMembers(handles);
    }
    CHostTeam& Team() { return m_Team; }

private:
    CHostTeam m_Team;
    bool m_bInTeam = false;
};
