/*
 * Assembles server message payloads as byte vectors: a zeroed buffer of fixed or chosen size is
 * filled at set offsets, so the gaps between fields stay zero. Small record builders feed the
 * larger bodies: cycle, counter and state records are copied into the task list body, and
 * BuildTaskReply puts the eight-byte head in front of a task body. The message 112 replies work
 * the same way with a three-byte frame. The builders share no state and each returns a new vector,
 * so they can be called in any order.
 */
#include "ReplyBuilder.h"

#include <algorithm>
#include <utility>

#include "ByteWriter.h"

namespace
{
// A writer from nOffset to the end of the payload (no room past it).
CByteWriter At(ByteVector& bytes, std::size_t nOffset)
{
    // An offset equal to the size is still valid and gives a writer with no room. One beyond it
    // must not reach the pointer arithmetic below, so it gets an empty writer.
    if (nOffset > bytes.size())
        return CByteWriter(nullptr, 0);
    return CByteWriter(bytes.data() + nOffset, bytes.size() - nOffset);
}

// The records into their room from nOffset, each nStride bytes; the ones past the room are dropped.
template <typename T>
void PutRecords(ByteVector& bytes, std::size_t nOffset, std::size_t nStride, std::size_t nRoom,
                const std::vector<T>& records, ByteVector (*pfnBuild)(const T&))
{
    const std::size_t n = std::min(records.size(), nRoom);
    for (std::size_t i = 0; i < n; ++i)
    {
        const ByteVector record = pfnBuild(records[i]);
        // The slot comes from the stride, not from the length of the previous record: with offset
        // 840 and stride 38, record 2 starts at 916.
        At(bytes, nOffset + i * nStride).Bytes(record.data(), record.size());
    }
}

// A given count wins even when it disagrees with the records. Otherwise the full number passed is
// announced, before any are dropped: 25 states in a room of 20 announce 25. Count is deduced from
// the optional and sets the width the size is narrowed to.
template <typename T, typename Count>
Count CountOf(const std::optional<Count>& count, const std::vector<T>& records)
{
    return count.has_value() ? *count : static_cast<Count>(records.size());
}

// Takes a by value so that callers can move their buffer in and have b appended to it.
ByteVector Concat(ByteVector a, const ByteVector& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
} // namespace

ByteVector CompletedTaskBitmap(const std::vector<int>& taskIds)
{
    ByteVector bitmap;
    for (const int nId : taskIds)
    {
        if (nId < 0 || nId >= static_cast<int>(kTaskListBitmapRoom * 8))
            continue;
        const auto nByte = static_cast<std::size_t>(nId / 8);
        // The bitmap only grows, so ids may come in any order. An empty list gives an empty
        // bitmap.
        if (bitmap.size() <= nByte)
            bitmap.resize(nByte + 1, 0);
        // Id 10 falls in byte 1 with remainder 2, so its mask is 0x80 >> 2 = 0x20. The OR keeps
        // the byte's other tasks and lets an id repeat without effect.
        bitmap[nByte] = static_cast<std::uint8_t>(bitmap[nByte] | (0x80u >> (nId % 8)));
    }
    return bitmap;
}

// Places each field by offset because the record has gaps, such as byte 4 and bytes 17 to 32,
// which stay zero.
ByteVector BuildTaskStateRec(const STaskStateFields& fields)
{
    ByteVector bytes(kTaskStateRecSize, 0);
    At(bytes, 0).I32(fields.nTaskId);
    At(bytes, 5).I32(fields.nSubId);
    At(bytes, 13).I32(fields.nSubTextId);
    At(bytes, 33).U8(fields.nState);
    At(bytes, 34).I8(CountOf(fields.goalCount, fields.goals));
    // Six goals fill bytes 35 to 58; a seventh would run into the limit count at 59.
    for (std::size_t i = 0; i < fields.goals.size() && i < kTaskStateGoalRoom; ++i)
        At(bytes, 35 + 4 * i).I32(fields.goals[i]);
    At(bytes, 59).I8(CountOf(fields.limitCount, fields.limits));
    for (std::size_t i = 0; i < fields.limits.size() && i < kTaskStateLimitRoom; ++i)
        At(bytes, 60 + 4 * i).I32(fields.limits[i]);
    return bytes;
}

// One writer runs through the whole record because its fields are adjacent: 4 + 1 + 1 + 1 + 31 =
// 38 bytes. The order of the writes is therefore the layout.
ByteVector BuildTaskCycleRec(const STaskCycleFields& fields)
{
    ByteVector bytes(kTaskCycleRecSize, 0);
    CByteWriter w = At(bytes, 0);
    w.I32(fields.nTaskId);
    w.U8(fields.nKind);
    w.I8(fields.nBonus);
    w.I8(fields.nCycle);
    // Longer kind data is cut to its room; after shorter data the rest of the record stays zero.
    w.Bytes(fields.kindData.data(), std::min(fields.kindData.size(), kTaskCycleKindDataSize));
    return bytes;
}

ByteVector BuildTaskCounterRec(const STaskCounterFields& fields)
{
    ByteVector bytes(kTaskCounterRecSize, 0);
    CByteWriter w = At(bytes, 0);
    w.I8(fields.nKind);
    w.I32(fields.nId);
    w.I32(fields.nValue);
    return bytes;
}

// The record blocks are sized by their full room, whatever is passed: 840 + 12 * 38 = 1296, 1302 +
// 100 * 9 = 2202 and 2203 + 20 * 93 = 4063, the body size. A changed room or record size moves
// every offset after it.
ByteVector BuildTaskListBody(const STaskListFields& fields)
{
    ByteVector bytes(kTaskListBodySize, 0);
    const std::size_t nBitmap = std::min(fields.bitmap.size(), kTaskListBitmapRoom);
    // Unlike the record counts, an unset length is the clipped one: a bitmap of 900 bytes
    // announces 800.
    At(bytes, 0).U16(fields.bitmapLength.has_value() ? *fields.bitmapLength : static_cast<std::uint16_t>(nBitmap));
    At(bytes, 2).Bytes(fields.bitmap.data(), nBitmap);
    At(bytes, 834).I32(fields.nReserved834);
    At(bytes, 838).I16(CountOf(fields.cycleCount, fields.cycles));
    PutRecords(bytes, 840, kTaskCycleRecSize, kTaskListCycleRoom, fields.cycles, &BuildTaskCycleRec);
    At(bytes, 1296).I32(fields.nPracticeValue);
    At(bytes, 1300).U8(fields.nBorderFlag);
    At(bytes, 1301).U8(CountOf(fields.counterCount, fields.counters));
    PutRecords(bytes, 1302, kTaskCounterRecSize, kTaskListCounterRoom, fields.counters, &BuildTaskCounterRec);
    At(bytes, 2202).I8(CountOf(fields.stateCount, fields.states));
    PutRecords(bytes, 2203, kTaskStateRecSize, kTaskListStateRoom, fields.states, &BuildTaskStateRec);
    return bytes;
}

// The body is not checked against the reply type, so the caller must pair them.
ByteVector BuildTaskReply(const STaskReplyHead& head, std::uint8_t nReplyType, const ByteVector& body)
{
    ByteVector bytes(kTaskReplyHeadSize, 0);
    CByteWriter w = At(bytes, 0);
    w.I16(head.nResult);
    w.U8(head.nFlag);
    w.U8(nReplyType);
    w.I32(head.nTaskId);
    return Concat(std::move(bytes), body);
}

ByteVector BuildAcceptedReply(const STaskReplyHead& head, const STaskStateFields& state, const STaskCycleFields& cycle)
{
    // The cycle record follows even when the caller leaves it out, then all zero; it starts at
    // payload byte 8 + 93 = 101.
    return BuildTaskReply(head, kTaskReplyAccepted, Concat(BuildTaskStateRec(state), BuildTaskCycleRec(cycle)));
}

ByteVector BuildCompletedReply(const STaskReplyHead& head)
{
    return BuildTaskReply(head, kTaskReplyCompleted);
}

ByteVector BuildProgressReply(const STaskReplyHead& head, const STaskProgressFields& progress)
{
    ByteVector body(kTaskProgressBodySize, 0);
    CByteWriter w = At(body, 0);
    w.U8(progress.nSubType);
    w.I8(progress.nList);
    w.I8(progress.nIndex);
    w.I32(progress.nValue);
    return BuildTaskReply(head, kTaskReplyProgress, body);
}

ByteVector BuildRemovedReply(const STaskReplyHead& head)
{
    return BuildTaskReply(head, kTaskReplyRemoved);
}

ByteVector BuildTaskListReply(const STaskReplyHead& head, const STaskListFields& list)
{
    return BuildTaskReply(head, kTaskReplyTaskList, BuildTaskListBody(list));
}

ByteVector BuildCycleReply(const STaskReplyHead& head, const STaskCycleFields& cycle)
{
    return BuildTaskReply(head, kTaskReplyCycle, BuildTaskCycleRec(cycle));
}

ByteVector BuildActorTipReply(const STaskReplyHead& head, const STaskActorTipFields& tip)
{
    ByteVector body(kTaskActorTipBodySize, 0);
    CByteWriter w = At(body, 0);
    w.U8(tip.nSubType);
    w.I32(tip.nTipCode);
    w.I32(tip.nActorLow);
    w.I32(tip.nActorHigh);
    return BuildTaskReply(head, kTaskReplyActorTip, body);
}

ByteVector BuildPracticeStateReply(const STaskReplyHead& head, std::int8_t nValue)
{
    // The braces make a vector holding this one byte; parentheses would make one of that many
    // zeros. A value of -1 is sent as 0xFF.
    return BuildTaskReply(head, kTaskReplyPracticeState, ByteVector{static_cast<std::uint8_t>(nValue)});
}

// The payloads of a chosen size write each field at its own offset: a field that does not fit is
// left out without moving the others.
ByteVector BuildNpcAppearMsg(const SNpcAppearFields& fields)
{
    // Both messages begin with the same twelve bytes, so the appearance starts from the other one
    // and adds its fields from byte 12 on.
    ByteVector bytes = BuildNpcHideMsg(fields.nHandle, fields.nX, fields.nY, fields.nSize);
    At(bytes, 12).U8(fields.nField12);
    At(bytes, 13).U8(fields.nActorKind);
    At(bytes, 14).I32(fields.nTemplateId);
    At(bytes, 18).I16(fields.nField18);
    At(bytes, 20).U8(fields.nField20);
    At(bytes, 21).U8(fields.nField21);
    At(bytes, 637).U8(fields.nField637);
    return bytes;
}

ByteVector BuildNpcHideMsg(std::int32_t nHandle, std::int32_t nX, std::int32_t nY, std::size_t nSize)
{
    ByteVector bytes(nSize, 0);
    At(bytes, 0).I32(nHandle);
    At(bytes, 4).I32(nX);
    At(bytes, 8).I32(nY);
    return bytes;
}

ByteVector BuildBorderTasksMsg(const SBorderTasksFields& fields)
{
    // The default size of 51 ends right after the value (47 + 4); a smaller one loses the value
    // but keeps the code.
    ByteVector bytes(fields.nSize, 0);
    At(bytes, 0).I16(fields.nCode);
    At(bytes, 47).I32(fields.nValue);
    return bytes;
}

ByteVector BuildMsg112(std::uint8_t nSubType, std::int16_t nResult, const ByteVector& body)
{
    ByteVector bytes(kMsg112FrameSize, 0);
    CByteWriter w = At(bytes, 0);
    w.U8(nSubType);
    w.I16(nResult);
    return Concat(std::move(bytes), body);
}

ByteVector BuildRoyalCardReply(const SRoyalCardReplyFields& fields)
{
    ByteVector body{fields.nOperation};
    // Only operation 1 appends the two counters, giving a payload of 3 + 3 bytes; other operations
    // end after the operation byte.
    if (fields.nOperation == 1)
        body.insert(body.end(), {fields.nPrestigeUses, fields.nVipUses});
    return BuildMsg112(18, fields.nResult, body);
}

ByteVector BuildValueListReply(const SValueListReplyFields& fields)
{
    ByteVector body{fields.nOperation};
    // With the list the payload is 3 + 1 + 252 = 256 bytes, however few entries there are; without
    // it, 4.
    if (fields.nOperation == 1)
    {
        ByteVector list(kValueListSize, 0);
        At(list, 0).U8(CountOf(fields.count, fields.entries));
        for (std::size_t i = 0; i < fields.entries.size() && i < kValueListRoom; ++i)
        {
            CByteWriter w = At(list, 1 + kValueEntrySize * i);
            w.I16(fields.entries[i].nConfigId);
            w.U16(fields.entries[i].nValue);
            w.U8(fields.entries[i].nFlag);
        }
        // Fifty entries of 5 bytes after the count end at byte 250, so the flag has a fixed place
        // behind the full room.
        At(list, 251).U8(fields.nListFlag);
        body = Concat(std::move(body), list);
    }
    return BuildMsg112(9, fields.nResult, body);
}

ByteVector BuildActivityInfoReply(const SActivityInfoReplyFields& fields)
{
    ByteVector bytes(fields.nSize, 0);
    At(bytes, 0).U8(fields.nCommand);
    At(bytes, 1).U8(fields.nSubCommand);
    At(bytes, 2).U8(CountOf(fields.count, fields.entries));
    // Entry 49, the last with room, takes bytes 150 to 152, short of the fixed fields from 154 on.
    for (std::size_t i = 0; i < fields.entries.size() && i < kActivityEntryRoom; ++i)
    {
        At(bytes, 3 + 3 * i).U8(fields.entries[i].nKey);
        At(bytes, 4 + 3 * i).U8(fields.entries[i].nValue);
        At(bytes, 5 + 3 * i).U8(fields.entries[i].nThird);
    }
    At(bytes, 154).U16(fields.nFirst);
    At(bytes, 156).I32(fields.nSecond);
    At(bytes, 160).U16(fields.nThird);
    At(bytes, 162).U16(fields.nFourth);
    // The result fills the last two bytes of the default size, so a shorter payload loses it
    // first.
    At(bytes, 10251).I16(fields.nResult);
    return bytes;
}
