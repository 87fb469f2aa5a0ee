/*
 * Turns the words of a scenario's "reply" line into a server message: its type, its p1 and its
 * bytes. Kinds() leads from the kind to a set-up function, which creates a record of fields,
 * enters one setter per key and returns a closure that builds the message. ParseReplyCommand
 * applies the KEY=VALUE words through those setters in their order and runs the closure last. Many
 * setters hold bare references into the record, which the closure owns, so the closure has to live
 * as long as the setters are used.
 */
#include "ReplyCommand.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "ReplyBuilder.h"

namespace
{
using Setter = std::function<bool(const std::string&)>;
using Setters = std::map<std::string, Setter>;

// Decimal, or hexadecimal after 0x.
bool ParseNumber(const std::string& s, long long& n)
{
    // "0x1F" gives 31. A bare "0x" is too short to count as hex, so it is read as decimal, stops
    // at 'x' and is refused.
    const bool bHex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    const char* psz = s.c_str() + (bHex ? 2 : 0);
    // Needed because strtoll leaves pEnd at the terminator of an empty text, which would pass as
    // 0.
    if (*psz == '\0')
        return false;
    char* pEnd = nullptr;
    n = std::strtoll(psz, &pEnd, bHex ? 16 : 10);
    return *pEnd == '\0';
}

// Numbers joined by the separator, between nMin and nMax of them.
bool ParseNumbers(const std::string& s, char cSep, std::size_t nMin, std::size_t nMax, std::vector<long long>& out)
{
    out.clear();
    std::size_t nStart = 0;
    while (true)
    {
        const std::size_t nEnd = s.find(cSep, nStart);
        long long n = 0;
        // On the last piece nEnd is npos; the difference is still a huge length, which substr cuts
        // at the end of the text. An empty piece, as in "5::3" or after a trailing separator, is
        // refused by ParseNumber.
        if (!ParseNumber(s.substr(nStart, nEnd - nStart), n))
            return false;
        out.push_back(n);
        if (nEnd == std::string::npos)
            break;
        nStart = nEnd + 1;
    }
    // The count is judged once the whole text is read: "5:-1:3" gives three numbers and passes for
    // limits 3 and 3, while "5:-1" does not.
    return out.size() >= nMin && out.size() <= nMax;
}

// The constraint keeps this overload to plain integers; optionals, number lists and byte strings
// have their own below. Into and Member pick among them by the type of the field.
template <typename T>
    requires std::is_integral_v<T>
bool ParseInto(T& field, const std::string& s)
{
    long long n = 0;
    if (!ParseNumber(s, n))
        return false;
    // The number is cut to the width of the field: -1 in an unsigned 8-bit field is stored as 255.
    field = static_cast<T>(n);
    return true;
}

// An optional field stays empty until its key is given, which lets a builder tell a key left out
// from an explicit 0. A refused value leaves the field as it was.
template <typename T>
bool ParseInto(std::optional<T>& field, const std::string& s)
{
    T value{};
    if (!ParseInto(value, s))
        return false;
    field = value;
    return true;
}

bool ParseInto(std::vector<std::int32_t>& field, const std::string& s)
{
    std::vector<long long> numbers;
    // At least one number is required, so an empty value is refused. A repeated key replaces the
    // list instead of adding to it.
    if (!ParseNumbers(s, ',', 1, 1000, numbers))
        return false;
    field.assign(numbers.begin(), numbers.end());
    return true;
}

// Hex bytes, two digits each.
bool ParseInto(ByteVector& field, const std::string& s)
{
    // "0A1F" gives the bytes 0A and 1F, and an empty value gives no bytes. An odd number of digits
    // has no clear split into bytes and is refused.
    if (s.size() % 2 != 0)
        return false;
    field.clear();
    for (std::size_t i = 0; i < s.size(); i += 2)
    {
        char* pEnd = nullptr;
        const std::string strByte = s.substr(i, 2);
        field.push_back(static_cast<std::uint8_t>(std::strtoul(strByte.c_str(), &pEnd, 16)));
        // "0G" stops at 'G', before the end of its two characters, and is refused.
        if (*pEnd != '\0')
            return false;
    }
    return true;
}

// Keeps a reference, not a copy, so the field must outlive the setter. Which ParseInto runs is
// settled here by the field's type.
template <typename T>
Setter Into(T& field)
{
    return [&field](const std::string& s) { return ParseInto(field, s); };
}

// A field of the record that get() answers (none yet: the value is refused).
template <typename Get, typename Rec, typename T>
Setter Member(Get get, T Rec::*pField)
{
    return [get, pField](const std::string& s) {
        // Asked again for each value and not once at set-up: with a list, the last record changes
        // as records are opened, and growing the list may move them.
        Rec* pRec = get();
        return pRec != nullptr && ParseInto(pRec->*pField, s);
    };
}

// A record of the list, opened by its key with the record's first field.
template <typename Rec, typename T>
Setter Opens(std::vector<Rec>& records, T Rec::*pField)
{
    return [&records, pField](const std::string& s) {
        // The record joins the list only after its first field has parsed, so a bad value opens
        // nothing.
        Rec rec;
        if (!ParseInto(rec.*pField, s))
            return false;
        records.push_back(std::move(rec));
        return true;
    };
}

// Makes the keys of a record apply to the one opened last: "state-rec=101 state=1 state-rec=102
// state=2" fills two records. While the list is empty the answer is null, and Member then refuses
// the value.
template <typename Rec>
auto Last(std::vector<Rec>& records)
{
    return [&records]() -> Rec* { return records.empty() ? nullptr : &records.back(); };
}

void HeadSetters(Setters& s, STaskReplyHead& head)
{
    s["task"] = Into(head.nTaskId);
    s["result"] = Into(head.nResult);
    s["flag"] = Into(head.nFlag);
}

// The getter decides which record is meant, so the same keys serve the single state of "accepted"
// and the last opened record of "full-state".
template <typename Get>
void StateSetters(Setters& s, Get get)
{
    s["sub"] = Member(get, &STaskStateFields::nSubId);
    s["sub-text"] = Member(get, &STaskStateFields::nSubTextId);
    s["state"] = Member(get, &STaskStateFields::nState);
    s["goals"] = Member(get, &STaskStateFields::goals);
    s["limits"] = Member(get, &STaskStateFields::limits);
    s["goal-count"] = Member(get, &STaskStateFields::goalCount);
    s["limit-count"] = Member(get, &STaskStateFields::limitCount);
}

template <typename Get>
void CycleSetters(Setters& s, Get get)
{
    s["cycle-kind"] = Member(get, &STaskCycleFields::nKind);
    s["bonus"] = Member(get, &STaskCycleFields::nBonus);
    s["cycle"] = Member(get, &STaskCycleFields::nCycle);
    s["kind-data"] = Member(get, &STaskCycleFields::kindData);
}

// A reply kind sets up the setters of its fields and answers how to build the message from them.
using Build = std::function<ByteVector()>;

Build Accepted(Setters& s)
{
    struct SFields
    {
        STaskReplyHead head;
        STaskStateFields state;
        STaskCycleFields cycle;
        std::optional<std::int32_t> bodyTask;
    };
    // Shared so that the record outlives this function: the returned closure holds it, while the
    // setters made by Into only refer to it.
    auto p = std::make_shared<SFields>();
    HeadSetters(s, p->head);
    StateSetters(s, [p] { return &p->state; });
    CycleSetters(s, [p] { return &p->cycle; });
    s["body-task"] = Into(p->bodyTask);
    return [p] {
        // The body's task id is settled when building, because task= and body-task= may come in
        // either order. "task=7" puts 7 in both bodies; "task=7 body-task=9" leaves 7 in the head
        // and puts 9 in both bodies.
        p->state.nTaskId = p->cycle.nTaskId = p->bodyTask.value_or(p->head.nTaskId);
        return BuildAcceptedReply(p->head, p->state, p->cycle);
    };
}

// The replies whose body is the head alone.
template <std::uint8_t nReplyType>
Build HeadOnly(Setters& s)
{
    // The reply type is a template argument so that each instance is a plain function taking the
    // setters alone, which is what SKind::pfnSetUp can point to.
    auto p = std::make_shared<STaskReplyHead>();
    HeadSetters(s, *p);
    return [p] { return BuildTaskReply(*p, nReplyType); };
}

Build Progress(Setters& s)
{
    auto p = std::make_shared<std::pair<STaskReplyHead, STaskProgressFields>>();
    HeadSetters(s, p->first);
    s["sub-type"] = Into(p->second.nSubType);
    s["list"] = Into(p->second.nList);
    s["index"] = Into(p->second.nIndex);
    s["value"] = Into(p->second.nValue);
    return [p] { return BuildProgressReply(p->first, p->second); };
}

Build FullState(Setters& s)
{
    auto p = std::make_shared<std::pair<STaskReplyHead, STaskListFields>>();
    // The lambdas below capture this reference by reference, which binds them to the record itself
    // and not to this local name. They stay valid while the closure holds p.
    STaskListFields& list = p->second;
    HeadSetters(s, p->first);
    s["done"] = [&list](const std::string& v) {
        std::vector<long long> ids;
        if (!ParseNumbers(v, ',', 1, 6400, ids))
            return false;
        // "done" and "bitmap" write the same field, so the later of the two on a line wins. A
        // second "done" replaces the first list and does not extend it.
        list.bitmap = CompletedTaskBitmap(std::vector<int>(ids.begin(), ids.end()));
        return true;
    };
    s["bitmap"] = Into(list.bitmap);
    s["bitmap-length"] = Into(list.bitmapLength);
    s["reserved"] = Into(list.nReserved834);
    s["practice"] = Into(list.nPracticeValue);
    s["border"] = Into(list.nBorderFlag);
    s["counter"] = [&list](const std::string& v) {
        std::vector<long long> n;
        if (!ParseNumbers(v, ':', 3, 3, n))
            return false;
        // Each "counter" key adds one record: "counter=1:20:300" appends kind 1, id 20, value 300.
        list.counters.push_back({static_cast<std::int8_t>(n[0]), static_cast<std::int32_t>(n[1]),
                                 static_cast<std::int32_t>(n[2])});
        return true;
    };
    s["counter-count"] = Into(list.counterCount);
    s["cycle-rec"] = Opens(list.cycles, &STaskCycleFields::nTaskId);
    s["cycle-count"] = Into(list.cycleCount);
    // These keys need a "cycle-rec" before them on the line, just as the state keys below need a
    // "state-rec".
    CycleSetters(s, Last(list.cycles));
    s["state-rec"] = Opens(list.states, &STaskStateFields::nTaskId);
    s["state-count"] = Into(list.stateCount);
    StateSetters(s, Last(list.states));
    return [p] { return BuildTaskListReply(p->first, p->second); };
}

Build Cycle(Setters& s)
{
    struct SFields
    {
        STaskReplyHead head;
        STaskCycleFields cycle;
        std::optional<std::int32_t> bodyTask;
    };
    auto p = std::make_shared<SFields>();
    HeadSetters(s, p->head);
    CycleSetters(s, [p] { return &p->cycle; });
    s["body-task"] = Into(p->bodyTask);
    return [p] {
        // Same rule as in Accepted: the head's task unless body-task= is given, decided after the
        // whole line is read.
        p->cycle.nTaskId = p->bodyTask.value_or(p->head.nTaskId);
        return BuildCycleReply(p->head, p->cycle);
    };
}

Build ActorTip(Setters& s)
{
    auto p = std::make_shared<std::pair<STaskReplyHead, STaskActorTipFields>>();
    HeadSetters(s, p->first);
    s["sub-type"] = Into(p->second.nSubType);
    s["tip"] = Into(p->second.nTipCode);
    s["actor-low"] = Into(p->second.nActorLow);
    s["actor-high"] = Into(p->second.nActorHigh);
    return [p] { return BuildActorTipReply(p->first, p->second); };
}

Build PracticeState(Setters& s)
{
    auto p = std::make_shared<std::pair<STaskReplyHead, std::int8_t>>();
    HeadSetters(s, p->first);
    s["value"] = Into(p->second);
    return [p] { return BuildPracticeStateReply(p->first, p->second); };
}

// Any reply type with a body of hex bytes.
Build Raw(Setters& s)
{
    // No check ties the body to the reply type, so this kind can send bodies that the other kinds
    // cannot express.
    struct SFields
    {
        STaskReplyHead head;
        std::uint8_t nReplyType = 0;
        ByteVector body;
    };
    auto p = std::make_shared<SFields>();
    HeadSetters(s, p->head);
    s["type"] = Into(p->nReplyType);
    s["body"] = Into(p->body);
    return [p] { return BuildTaskReply(p->head, p->nReplyType, p->body); };
}

Build NpcAppear(Setters& s)
{
    // This kind and those below have no task reply head, so task= and flag= are unknown fields for
    // them.
    auto p = std::make_shared<SNpcAppearFields>();
    s["handle"] = Into(p->nHandle);
    s["x"] = Into(p->nX);
    s["y"] = Into(p->nY);
    s["kind"] = Into(p->nActorKind);
    s["template"] = Into(p->nTemplateId);
    s["size"] = Into(p->nSize);
    return [p] { return BuildNpcAppearMsg(*p); };
}

Build BorderTasks(Setters& s)
{
    auto p = std::make_shared<SBorderTasksFields>();
    s["code"] = Into(p->nCode);
    s["value"] = Into(p->nValue);
    s["size"] = Into(p->nSize);
    return [p] { return BuildBorderTasksMsg(*p); };
}

Build RoyalCards(Setters& s)
{
    auto p = std::make_shared<SRoyalCardReplyFields>();
    s["result"] = Into(p->nResult);
    s["op"] = Into(p->nOperation);
    s["prestige"] = Into(p->nPrestigeUses);
    s["vip"] = Into(p->nVipUses);
    return [p] { return BuildRoyalCardReply(*p); };
}

Build ValueList(Setters& s)
{
    auto p = std::make_shared<SValueListReplyFields>();
    s["result"] = Into(p->nResult);
    s["op"] = Into(p->nOperation);
    s["entry"] = [p](const std::string& v) {
        std::vector<long long> n;
        if (!ParseNumbers(v, ':', 3, 3, n))
            return false;
        // Each "entry" key appends one record, cut to a signed 16-bit id, an unsigned 16-bit value
        // and an 8-bit flag.
        p->entries.push_back({static_cast<std::int16_t>(n[0]), static_cast<std::uint16_t>(n[1]),
                              static_cast<std::uint8_t>(n[2])});
        return true;
    };
    s["count"] = Into(p->count);
    s["list-flag"] = Into(p->nListFlag);
    return [p] { return BuildValueListReply(*p); };
}

Build ActivityInfo(Setters& s)
{
    auto p = std::make_shared<SActivityInfoReplyFields>();
    s["command"] = Into(p->nCommand);
    s["sub-command"] = Into(p->nSubCommand);
    s["entry"] = [p](const std::string& v) {
        std::vector<long long> n;
        if (!ParseNumbers(v, ':', 2, 3, n))
            return false;
        p->entries.push_back({static_cast<std::uint8_t>(n[0]), static_cast<std::uint8_t>(n[1]),
                              static_cast<std::uint8_t>(n.size() > 2 ? n[2] : 0)});
        // The third number may be left out: "entry=4:1" stores 4, 1 and 0, while the size test
        // above keeps n[2] from being read when it is absent.
        return true;
    };
    s["count"] = Into(p->count);
    s["numbers"] = [p](const std::string& v) {
        std::vector<long long> n;
        // The four numbers are set together or not at all. The second is stored in 32 bits, the
        // others in 16.
        if (!ParseNumbers(v, ',', 4, 4, n))
            return false;
        p->nFirst = static_cast<std::uint16_t>(n[0]);
        p->nSecond = static_cast<std::int32_t>(n[1]);
        p->nThird = static_cast<std::uint16_t>(n[2]);
        p->nFourth = static_cast<std::uint16_t>(n[3]);
        return true;
    };
    s["result"] = Into(p->nResult);
    s["size"] = Into(p->nSize);
    return [p] { return BuildActivityInfoReply(*p); };
}

// One row per reply kind. The set-up function runs anew for each command and creates a fresh
// record, so no field carries over from one reply line to the next.
struct SKind
{
    int nType;          // the server message
    std::intptr_t p1;   // the event's p1 unless the command sets it
    Build (*pfnSetUp)(Setters&);
};

// Built on the first call and shared from then on. A new kind needs a set-up function, a row here
// and an entry in the usage text; kinds with the same message type differ in what their builders
// write.
const std::map<std::string, SKind>& Kinds()
{
    static const std::map<std::string, SKind> s_Kinds = {
        {"accepted", {30, 0, &Accepted}},
        {"completed", {30, 0, &HeadOnly<kTaskReplyCompleted>}},
        {"progress", {30, 0, &Progress}},
        {"removed", {30, 0, &HeadOnly<kTaskReplyRemoved>}},
        {"full-state", {30, 0, &FullState}},
        {"cycle", {30, 0, &Cycle}},
        {"actor-tip", {30, 0, &ActorTip}},
        {"practice-state", {30, 0, &PracticeState}},
        {"raw", {30, 0, &Raw}},
        {"npc-appear", {16, 0, &NpcAppear}},
        {"border-tasks", {32, 1, &BorderTasks}},  // the module reads this message only with p1 not 0
        {"royal-cards", {112, 0, &RoyalCards}},
        {"value-list", {112, 0, &ValueList}},
        {"activity-info", {15, 0, &ActivityInfo}},
    };
    return s_Kinds;
}
} // namespace

// The first word is the kind, the others are KEY=VALUE. On false strError says why, and reply may
// already hold the type and a p1, but no bytes.
bool ParseReplyCommand(const std::vector<std::string>& words, SScenarioReply& reply, std::string& strError)
{
    if (words.empty())
    {
        strError = "reply without a kind";
        return false;
    }
    const auto it = Kinds().find(words[0]);
    if (it == Kinds().end())
    {
        strError = "unknown reply kind " + words[0];
        return false;
    }
    reply = SScenarioReply{it->second.nType, {}, it->second.p1};
    Setters s;
    // Kept in a local through the loop below, because it owns the record that the setters write
    // to.
    const Build build = it->second.pfnSetUp(s);
    // Added for all kinds alike, and written straight into the caller's reply, over the default
    // that the row of the kind supplied.
    s["p1"] = Into(reply.p1);
    for (std::size_t i = 1; i < words.size(); ++i)
    {
        // Split at the first '=', so a value may contain further ones. A word that begins with '='
        // has no key and is refused.
        const std::size_t nEq = words[i].find('=');
        if (nEq == std::string::npos || nEq == 0)
        {
            strError = "expected KEY=VALUE, got " + words[i];
            return false;
        }
        const std::string strKey = words[i].substr(0, nEq);
        const std::string strValue = words[i].substr(nEq + 1);
        const auto setter = s.find(strKey);
        if (setter == s.end())
        {
            strError = "unknown field " + strKey;
            return false;
        }
        // A key given twice is applied twice: plain fields keep the last value, while the keys
        // that add records add one each time.
        if (!setter->second(strValue))
        {
            strError = "bad value " + strKey + "=" + strValue;
            return false;
        }
    }
    // Built after all the words, since some values, such as the body's task id, depend on which
    // keys were given.
    reply.bytes = build();
    return true;
}
