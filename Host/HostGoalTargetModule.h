#pragma once
// The reference host's goal-target module: every target id handed over goes into the transcript as
// "goal_target.add <id>" and into a list a test reads.
#include <string>
#include <vector>

#include "HostModule.h"
#include "IGoalTargetModule.h"
#include "Transcript.h"

class CHostGoalTargetModule final : public THostModule<IGoalTargetModule>
{
public:
    explicit CHostGoalTargetModule(CTranscript& transcript) : m_Transcript(transcript) {}
    void AddTarget(int nTargetId) override
    {
        m_Targets.push_back(nTargetId);
        m_Transcript.Add("goal_target.add " + std::to_string(nTargetId));
    }

    const std::vector<int>& Targets() const { return m_Targets; }
    void ClearTargets() { m_Targets.clear(); }

private:
    CTranscript& m_Transcript;
    std::vector<int> m_Targets;
};
