#pragma once
// The task list of one NPC and the mark the host shows over it (IQuestor::GetNpcRecord).

// The mark over an NPC.
enum ENpcTaskMark : int
{
    NM_NOT_COMPUTED = -1,
    NM_NONE = 0,
    NM_HAND_IN = 1,             // a task can be handed in
    NM_HAND_IN_REPEATABLE = 2,  // a repeatable task can be handed in
    NM_ACCEPT = 3,              // a task can be accepted
    NM_ACCEPT_REPEATABLE = 4,   // a repeatable task can be accepted
    NM_IN_PROGRESS = 5,         // a task is in progress
};

class ITaskNpc
{
public:
    // the number of tasks the NPC gives or takes in.
    virtual int GetTaskCount() const = 0;
    // (index) the task id at that index, -1 outside 0..count-1.
    virtual int GetTaskIdAt(int nIndex) const = 0;
    // the ENpcTaskMark.
    virtual int GetTaskMark() const = 0;

protected:
    ~ITaskNpc() = default;
};
