#pragma once
// The reference host's team: the player is in a team or not; a team lists its members by actor
// handle, each with a name, a leader flag and an actor key.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "HostModule.h"
#include "ITeamModule.h"

class CHostTeamMember final : public ITeamMember
{
public:
    explicit CHostTeamMember(int nHandle, std::string strName = "", bool bLeader = false, int nActorKey = 0)
        : m_nHandle(nHandle), m_strName(std::move(strName)), m_bLeader(bLeader), m_nActorKey(nActorKey)
    {
    }
    bool IsLeader() override { return m_bLeader; }
    int GetActorKey() override { return m_nActorKey; }
    int Handle() const { return m_nHandle; }
    const std::string& Name() const { return m_strName; }

private:
    int m_nHandle;
    std::string m_strName;
    bool m_bLeader;
    int m_nActorKey;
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
    const char* GetLeaderName() override { return m_bHasLeaderName ? m_strLeaderName.c_str() : nullptr; }
    std::int64_t GetLeaderId() override { return m_nLeaderId; }
    ITeamMember* FindMemberByName(const char* pszName) override
    {
        if (pszName == nullptr)
            return nullptr;
        const auto it = std::find_if(m_Members.begin(), m_Members.end(),
                                     [pszName](const auto& p) { return p->Name() == pszName; });
        return it != m_Members.end() ? it->get() : nullptr;
    }

    void SetLeaderId(std::int64_t nId) { m_nLeaderId = nId; }
    // (actor handle, name in GBK bytes, leader flag, actor key) one more member.
    void AddMember(int nHandle, const std::string& strName, bool bLeader, int nActorKey)
    {
        m_Members.push_back(std::make_unique<CHostTeamMember>(nHandle, strName, bLeader, nActorKey));
    }

    // The leader's name in GBK bytes; without one GetLeaderName answers null.
    void SetLeaderName(const std::string& strName)
    {
        m_strLeaderName = strName;
        m_bHasLeaderName = true;
    }

    // Replaces the members by these actor handles.
    void SetMembers(const std::vector<int>& handles)
    {
        m_Members.clear();
        for (int nHandle : handles)
            m_Members.push_back(std::make_unique<CHostTeamMember>(nHandle));
    }

private:
    std::vector<std::unique_ptr<CHostTeamMember>> m_Members;
    std::string m_strLeaderName;
    bool m_bHasLeaderName = false;
    std::int64_t m_nLeaderId = 0;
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
    // Puts the player into the team or takes it out, the members as they are.
    void SetInTeam(bool b) { m_bInTeam = b; }

private:
    CHostTeam m_Team;
    bool m_bInTeam = false;
};
