#pragma once
// The small world of the host tests with what the tests of the task conversation add: the player's
// name, the NPC the player talks to, picture rows, and the transcript read as whole lines or by
// their prefixes, with the forms of the lines the module's actions leave.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "HostWorld.h"
#include "ITask.h"

class CTaskWorldTest : public CHostWorldTest
{
protected:
    static constexpr int kNpcId = 777;

    CTaskWorldTest()
    {
        m_Host.Actors().Player().SetName(Utf8ToGbk("玩家"));
        m_Host.NpcDialog().SetCurrentNpcId(kNpcId);
    }

    void Picture(std::int32_t nTaskId, std::string_view accept, std::string_view completion)
    {
        m_pPictures->AddRow(BuildPictureRow(nTaskId, accept, completion, 7, ""));
    }
    ITask* Task(std::int32_t nTaskId) { return Q().FindTask(nTaskId); }
    int State(std::int32_t nTaskId) { return Q().GetTaskState(nTaskId); }

    // The transcript, without the script-file probes of the task scripts.
    std::vector<std::string> Record()
    {
        std::vector<std::string> lines;
        for (const std::string& strLine : m_Host.Transcript().Lines())
            if (strLine.rfind("file.", 0) != 0)
                lines.push_back(strLine);
        return lines;
    }
    // The transcript lines that start with one of the prefixes.
    std::vector<std::string> Record(std::initializer_list<std::string_view> prefixes)
    {
        std::vector<std::string> lines;
        for (const std::string& strLine : m_Host.Transcript().Lines())
            for (std::string_view prefix : prefixes)
                if (strLine.rfind(prefix, 0) == 0)
                {
                    lines.push_back(strLine);
                    break;
                }
        return lines;
    }

    // Transcript forms of what the module does.
    std::string Post(int nCategory, int nId) const
    {
        return "post (" + std::to_string(nCategory) + "," + std::to_string(nId) + ") 0,0,0,0,0 sender=" +
               std::to_string(m_Host.QuestorId());
    }
    std::string PostShort(int nCategory, int nId) const
    {
        return "post (" + std::to_string(nCategory) + "," + std::to_string(nId) + ") 0,0,0,0 sender=" +
               std::to_string(m_Host.QuestorId());
    }
    static std::string Tip(int nCode, const std::string& strUtf8Text)
    {
        return "tip 5 " + std::to_string(nCode) + " " + Utf8ToGbk(strUtf8Text);
    }
    static std::string NumberedTip(int nCode) { return "tip.show " + std::to_string(nCode) + " 0"; }
    static std::string UIEvent(int nId, const std::string& strName, const std::string& strArgs = "")
    {
        return "ui.event " + std::to_string(nId) + " " + strName + " \"" + strArgs + "\"";
    }
};
