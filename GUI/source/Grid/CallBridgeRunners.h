#pragma once

// The runners of the call bridge, members of CGrid::CGridImpl (included at the end of GridImpl.h).
// Arguments are passed to the step as lvalues on every path, so that a step sees the same call
// whether it runs at once or on the grid's thread.

namespace Ostrel::GUI {

// On the grid's own thread a call is one test of the thread, the step counted and the step; the rest
// stays out of line, where its frame and its registers cost this path nothing.
template <bool RunHereWithoutWindow, typename Step, typename... Args>
inline CallBridge::StepResult<Step> CGrid::CGridImpl::Carry(
    TSCommand code, typename CallBridge::ResultSlot<CallBridge::StepResult<Step>>::Type empty, Step step,
    Args&&... args)
{
    if (m_life.guiThreadBlock.load(std::memory_order_relaxed) == CurrentThreadBlock()) {
        const CStep running(*this, CStep::OnItsThread());
        return CallBridge::RunStep(*this, step, args...);
    }
    return CarryOver<RunHereWithoutWindow>(code, std::move(empty), step, std::forward<Args>(args)...);
}

// A grid without a thread yet runs the call here, under its rows lock, unless it got its thread on
// another one meanwhile; from another thread the call is sent.
template <bool RunHereWithoutWindow, typename Step, typename... Args>
[[gnu::noinline]] CallBridge::StepResult<Step> CGrid::CGridImpl::CarryOver(
    TSCommand code, typename CallBridge::ResultSlot<CallBridge::StepResult<Step>>::Type empty, Step step,
    Args&&... args)
{
    using Slot = CallBridge::ResultSlot<CallBridge::StepResult<Step>>;
    if (!IsForeignThread()) {
        const CStep running(*this);
        CUnboundCall call(*this);
        if (call.MayRunHere())
            return CallBridge::RunStep(*this, step, args...);
    }
    ASSERT(CallBridge::CanSend(code));
    if (const HWND window = GetWindow()) {
        CallBridge::TSSentCall<Step, Args...> record(step, empty, std::forward<Args>(args)...);
        FollowReports(code, record);
        {
            CPendingRecords::CSent pending(record, this, code);
            ::SendMessage(window, SyncMessage(), code, reinterpret_cast<LPARAM>(static_cast<CPendingRecord*>(&record)));
        }
        // A window destroyed before the message was handled leaves the record as it was made.
        if (record.Ran() || !RunHereWithoutWindow)
            return record.Take();
    } else if (!RunHereWithoutWindow) {
        return Slot::Take(empty);
    }
    return CallBridge::RunStep(*this, step, args...);
}

template <typename Step, typename... Args>
CallBridge::StepResult<Step> CGrid::CGridImpl::Ask(TSCommand code,
                                                   CallBridge::Exactly<CallBridge::StepResult<Step>> empty,
                                                   Step step, Args&&... args)
{
    return Carry<false>(code, std::move(empty), step, std::forward<Args>(args)...);
}

template <typename Step, typename... Args>
void CGrid::CGridImpl::Tell(TSCommand code, Step step, Args&&... args)
{
    Carry<false>(code, false, step, std::forward<Args>(args)...);
}

template <typename Step, typename... Args>
CallBridge::StepResult<Step> CGrid::CGridImpl::Reach(TSCommand code, Step step, Args&&... args)
{
    return Carry<true>(code, {}, step, std::forward<Args>(args)...);
}

template <typename Step, typename... Args>
void CGrid::CGridImpl::Post(TSCommand code, Step step, Args&&... args)
{
    if (!IsForeignThread()) {
        const CStep running(*this);
        CUnboundCall call(*this);
        if (call.MayRunHere()) {
            CallBridge::RunStep(*this, step, args...);
            return;
        }
    }
    if (GetWindow())
        QueueRecord(code, std::make_unique<CallBridge::TSPostedCall<Step, std::decay_t<Args>...>>(step, args...));
}

template <typename Step, typename... Args>
bool CGrid::CGridImpl::Defer(TSCommand code, Step step, Args&&... args)
{
    if (!GetWindow())
        return false;
    auto record = std::make_unique<CallBridge::TSPostedCall<Step, std::decay_t<Args>...>>(step, args...);
    return IsForeignThread() ? QueueRecord(code, std::move(record)) : PostRecord(code, std::move(record));
}

}  // namespace Ostrel::GUI
