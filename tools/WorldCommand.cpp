/*
 * Turns scenario text lines into the task, text and NPC tables of a reference host, and into
 * direct changes to its items, player, bag and dialog state. Each line is split into a kind and a
 * multimap of fields, and Apply picks the branch by kind. Task and npc lines only collect rows in
 * the builder, while the other kinds act on the host at once. Install must therefore run after the
 * last task line, since it copies the collected task rows into a new table before handing the
 * tables over.
 */
#include "WorldCommand.h"

#include <cstdlib>
#include <map>
#include <sstream>

#include "HostTableNames.h"
#include "ReferenceHost.h"

namespace
{
using Fields = std::multimap<std::string, std::string>;

// Splits "kind key=value key="quoted value" ..." into its fields.
bool ParseFields(const std::string& strLine, std::string& strKind, Fields& fields, std::string& strError)
{
    // Appends to strKind and fields without clearing them, so the caller passes both empty. A line
    // with a kind and no fields is valid.
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < strLine.size() && (strLine[i] == ' ' || strLine[i] == '\t'))
            ++i;
    };
    skipBlanks();
    while (i < strLine.size() && strLine[i] != ' ' && strLine[i] != '\t')
        strKind += strLine[i++];
    // Blanks are skipped before the first field and again after each one, so trailing blanks end
    // the loop instead of being read as a field without '='.
    for (skipBlanks(); i < strLine.size(); skipBlanks())
    {
        const std::size_t nEq = strLine.find('=', i);
        if (nEq == std::string::npos)
        {
            strError = "expected key=value at: " + strLine.substr(i);
            return false;
        }
        const std::string strKey = strLine.substr(i, nEq - i);
        i = nEq + 1;
        std::string strValue;
        // A quote counts only directly after '='. A goal name with a blank is thus written
        // goal-name="0:Grey wolf"; in goal-name=0:"Grey wolf" the value would end at the blank.
        if (i < strLine.size() && strLine[i] == '"')
        {
            // There is no escape character: the next quote closes the value, so a quoted value
            // cannot contain one.
            const std::size_t nClose = strLine.find('"', i + 1);
            if (nClose == std::string::npos)
            {
                strError = "unclosed quote for " + strKey;
                return false;
            }
            strValue = strLine.substr(i + 1, nClose - i - 1);
            i = nClose + 1;
        }
        else
        {
            while (i < strLine.size() && strLine[i] != ' ' && strLine[i] != '\t')
                strValue += strLine[i++];
        }
        fields.emplace(strKey, strValue);
    }
    return true;
}

int Number(const std::string& s)
{
    // Base 0 lets the prefix choose the base: "16" and "0x10" both give 16, while "010" gives 8.
    // Reading stops at the first character that does not fit, and text without a leading number
    // gives 0.
    return static_cast<int>(std::strtol(s.c_str(), nullptr, 0));
}

std::vector<int> Numbers(const std::string& s)
{
    // "3:0x10:5" gives {3, 16, 5}. An empty part between two colons counts as 0, but a trailing
    // colon adds nothing, so "1:2:" has two numbers.
    std::vector<int> values;
    std::stringstream in(s);
    std::string strPart;
    while (std::getline(in, strPart, ':'))
        values.push_back(Number(strPart));
    return values;
}

int Get(const Fields& fields, const char* pszKey, int nDefault = 0)
{
    // An absent key gives nDefault; a key that is present but not numeric gives 0, not the
    // default.
    const auto it = fields.find(pszKey);
    return it != fields.end() ? Number(it->second) : nDefault;
}

std::string Text(const Fields& fields, const char* pszKey)
{
    // Scenario texts are UTF-8 and the tables hold GBK, so texts are converted here, on the way
    // in. An absent key gives an empty string.
    const auto it = fields.find(pszKey);
    return it != fields.end() ? Utf8ToGbk(it->second) : std::string();
}

bool ApplyTask(CTaskConfigBuilder& row, const Fields& fields, std::string& strError)
{
    // The multimap yields fields sorted by key, not in line order; only repeats of one key, such
    // as several goals, keep the order they were written in.
    for (const auto& field : fields)
    {
        const std::string& strKey = field.first;
        const std::string& strValue = field.second;
        // Split for every key, text keys included, where the numbers simply go unused.
        const std::vector<int> v = Numbers(strValue);
        // Guards the keys that index past v[0]. It checks a minimum only, so extra numbers are
        // ignored: goal=0:1:205:0:10:7 passes need(5) and the 7 is dropped.
        auto need = [&](std::size_t n) {
            if (v.size() >= n)
                return true;
            strError = strKey + " needs " + std::to_string(n) + " numbers joined by ':'";
            return false;
        };
        if (strKey == "list-level")
            row.ListLevel(static_cast<std::int16_t>(v[0]));
        else if (strKey == "min-level")
            row.MinLevel(static_cast<std::int16_t>(v[0]));
        else if (strKey == "max-level")
            row.MaxLevel(static_cast<std::int16_t>(v[0]));
        else if (strKey == "accept-npc")
            row.AcceptNpc(v[0]);
        else if (strKey == "submit-npc")
            row.SubmitNpc(v[0]);
        else if (strKey == "next")
            row.NextTask(v[0]);
        else if (strKey == "repeatable")
            row.Repeatable(static_cast<std::uint8_t>(v[0]));
        else if (strKey == "may-give-up")
            row.MayGiveUp(static_cast<std::uint8_t>(v[0]));
        else if (strKey == "prerequisites")
            row.Prerequisites(strValue);
        else if (strKey == "choice-count")
            row.ChoiceCount(static_cast<std::int16_t>(v[0]));
        else if (strKey == "goal")  // index:type:key:key2:target
        {
            if (!need(5))
                return false;
            row.Goal(v[0], static_cast<std::uint8_t>(v[1]), v[2], v[3], v[4]);
        }
        else if (strKey == "goal-name")  // index:name
        {
            // For "2:Red fox" Number stops at the colon and gives index 2, and the rest becomes
            // the name. Only the first colon separates, so the name may contain more of them.
            const std::size_t nColon = strValue.find(':');
            row.GoalName(Number(strValue), nColon != std::string::npos ? Utf8ToGbk(strValue.substr(nColon + 1)) : "");
        }
        else if (strKey == "reward")  // index:type:id:value:choosable
        {
            if (!need(5))
                return false;
            row.Reward(v[0], static_cast<std::uint8_t>(v[1]), v[2], v[3], static_cast<std::uint8_t>(v[4]));
        }
        else if (strKey == "accept-effect" || strKey == "complete-effect")  // index:delay:duration:effect:mode:template
        {
            if (!need(6))
                return false;
            if (strKey == "accept-effect")
                row.AcceptEffect(v[0], v[1], v[2], v[3], static_cast<std::uint8_t>(v[4]), v[5]);
            else
                row.CompleteEffect(v[0], v[1], v[2], v[3], static_cast<std::uint8_t>(v[4]), v[5]);
        }
        else if (strKey == "accept-actor" || strKey == "complete-actor")  // delay:kind:template:map:x:y:duration:flag
        {
            if (!need(8))
                return false;
            if (strKey == "accept-actor")
                row.AcceptActor(v[0], v[1], v[2], v[3], v[4], v[5], v[6], static_cast<std::uint8_t>(v[7]));
            else
                row.CompleteActor(v[0], v[1], v[2], v[3], v[4], v[5], v[6], static_cast<std::uint8_t>(v[7]));
        }
        else if (strKey != "id" && strKey != "kind" && strKey != "name" && strKey != "dialog" &&
                 strKey != "target-tip" && strKey != "speech" && strKey != "submit-text")
        {
            // The keys let through just above are not row settings: Apply reads them itself for
            // the row's constructor and the text table. A new text key has to be added to that
            // list as well, or it ends up here.
            strError = "unknown task key " + strKey;
            return false;
        }
    }
    return true;
}
} // namespace

bool CWorldBuilder::IsWorldLine(const std::string& strKind)
{
    // Must name the same kinds as the branches in Apply; a kind added there needs an entry here
    // too.
    return strKind == "task" || strKind == "npc" || strKind == "item" || strKind == "player" || strKind == "bag" ||
           strKind == "dialog";
}

bool CWorldBuilder::Apply(CReferenceHost& host, const std::string& strLine, std::string& strError)
{
    std::string strKind;
    Fields fields;
    if (!ParseFields(strLine, strKind, fields, strError))
        return false;
    // Set before the kind is looked at, so a scenario with nothing but a player line also makes
    // Install replace the host's tables, with empty ones.
    m_bUsed = true;
    if (strKind == "task")
    {
        const int nTaskId = Get(fields, "id");
        // The row joins m_Tasks first and is then filled in place through back(). Without a kind
        // field the task gets kind 1.
        m_Tasks.emplace_back(nTaskId, static_cast<std::int8_t>(Get(fields, "kind", 1)));
        if (!ApplyTask(m_Tasks.back(), fields, strError))
            return false;
        STaskText text;
        text.nTaskId = nTaskId;
        // Gives every slot a valid empty string first, because the assignments below skip index 4,
        // which has no key.
        for (const char*& psz : text.apszTexts)
            psz = m_pTexts->Own("");
        // Text returns a temporary string, so the row stores the pointer that Own returns rather
        // than one into that temporary.
        text.apszTexts[0] = m_pTexts->Own(Text(fields, "name"));
        text.apszTexts[1] = m_pTexts->Own(Text(fields, "dialog"));
        text.apszTexts[2] = m_pTexts->Own(Text(fields, "target-tip"));
        text.apszTexts[3] = m_pTexts->Own(Text(fields, "speech"));
        text.apszTexts[5] = m_pTexts->Own(Text(fields, "submit-text"));
        m_pTexts->AddRow(text, nTaskId);
    }
    else if (strKind == "npc")
    {
        m_pNpcs->AddRow(BuildNpcRow(Get(fields, "id"), Text(fields, "name"), Get(fields, "second")));
    }
    else if (strKind == "item")
    {
        host.Items().SetItemName(Get(fields, "id"), Text(fields, "name"));
    }
    else if (strKind == "player")
    {
        // A player line without level sets level 1, whereas one without name leaves the current
        // name alone.
        host.Actors().Player().SetLevel(Get(fields, "level", 1));
        if (fields.count("name") != 0)
            host.Actors().Player().SetName(Text(fields, "name"));
    }
    else if (strKind == "bag")
    {
        host.Items().Container(1).SetFreeCount(Get(fields, "free"));
    }
    else if (strKind == "dialog")
    {
        host.NpcDialog().SetCurrentNpcId(Get(fields, "npc"));
        std::vector<int> chosen;
        // The key may repeat: chosen=2 chosen=5 gives {2, 5} in that order. With no chosen field
        // the empty list is passed on, replacing the earlier choice.
        for (auto [it, end] = fields.equal_range("chosen"); it != end; ++it)
            chosen.push_back(Number(it->second));
        host.NpcDialog().SetChosenRewards(chosen);
    }
    else
    {
        strError = "unknown world line " + strKind;
        return false;
    }
    return true;
}

void CWorldBuilder::Install(CReferenceHost& host)
{
    // With no world line read, the host keeps the tables it already has.
    if (!m_bUsed)
        return;
    auto pTasks = std::make_shared<CHostTable>(kTaskConfigRowSize);
    for (const CTaskConfigBuilder& row : m_Tasks)
        pTasks->AddRow(row.Bytes());
    host.Tables().SetTable(kTableTaskConfig, pTasks);
    // The same task table object is registered in both places, so the two lookups see identical
    // rows.
    host.DataTables().SetTable(18, pTasks);
    host.Tables().SetTable(kTableTaskText, m_pTexts);
    host.Tables().SetTable(kTableNpc, m_pNpcs);
}
