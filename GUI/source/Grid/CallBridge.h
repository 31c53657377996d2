#pragma once

// The machinery of the grid's call bridge: the table of codes, the records that carry a call to the
// grid's thread and back, and the registered message they travel with.
//
// How a public method crosses (the runners are members of CGrid::CGridImpl, defined in
// CallBridgeRunners.h):
//
//   CGrid::Method(args)  one line: runner(code, [empty answer,] step, args), the step a member of the
//                        component that carries it out (&CRowModel::GetRowCount), or of CGridImpl
//                        where the step coordinates components (RunStep below)
//     on the grid's thread (or before the grid has one)   -> the step runs at once
//     on another thread, the window exists               -> a TSSentCall on the caller's stack holds
//                                                           references to the arguments, a result
//                                                           slot and the number of the last data
//                                                           report; it is registered as pending and
//                                                           sent
//     on another thread, no window                       -> the empty answer (Ask, Tell), or the step
//                                                           on the calling thread (Reach)
//   posted calls (Post, Defer)                           -> a TSPostedCall on the heap holds copies of
//                                                           the arguments and owns itself through the
//                                                           pending-record registry; from another
//                                                           thread it is queued with the dispatcher,
//                                                           behind the data reports made before it
//
//   receiver: OnDispatchTSMessage(code, parameter)
//     code not assigned in the list          -> 0, the parameter untouched
//     parameter not a pending record of this grid and code -> 0 (anything from outside the process)
//     otherwise                              -> the reports made before a sent call are applied,
//                                               then the record runs its step; a posted record is
//                                               freed
//
// A step that throws on the grid's thread has its exception carried back and thrown again on the
// caller's thread; a posted step has nobody to report to, so its exception ends with the step.
#include "Support/PendingRecords.h"

#include <Ostrel/GUI/Grid.h>

#include <array>
#include <exception>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Ostrel::GUI {

// The registered message "Ostrel.Grid.SyncMessage", registered when the library loads. The grid's
// message map reads it through its address.
extern const UINT g_gridSyncMessage;

namespace CallBridge {

// How the records of a code travel.
enum class Delivery
{
    Unassigned,
    Sent,
    Posted,
    Both
};

constexpr size_t kCodeCount = 192;   // codes 0 to 191

constexpr std::array<Delivery, kCodeCount> MakeDeliveries()
{
    std::array<Delivery, kCodeCount> table{};
    struct Line
    {
        size_t code;
        Delivery delivery;
    };
    constexpr Line lines[] = {
#define TS_CODE(code, name, delivery) {code, Delivery::delivery},
#include "CallBridgeCodes.h"
#undef TS_CODE
    };
    for (const Line& line : lines)
        table[line.code] = line.delivery;
    return table;
}

// The receiver's table: the delivery of every code, Unassigned where the list has no line.
constexpr std::array<Delivery, kCodeCount> kDeliveries = MakeDeliveries();

constexpr Delivery DeliveryOf(WPARAM code)
{
    return code < kCodeCount ? kDeliveries[code] : Delivery::Unassigned;
}

constexpr bool CanSend(WPARAM code)
{
    return DeliveryOf(code) == Delivery::Sent || DeliveryOf(code) == Delivery::Both;
}

constexpr bool CanPost(WPARAM code)
{
    return DeliveryOf(code) == Delivery::Posted || DeliveryOf(code) == Delivery::Both;
}

// The result type of an implementation step (a pointer to a member function).
template <typename Step>
struct StepTraits;

template <typename R, typename C, typename... P>
struct StepTraits<R (C::*)(P...)>
{
    using Result = R;
    using Class = C;
};

template <typename R, typename C, typename... P>
struct StepTraits<R (C::*)(P...) const>
{
    using Result = R;
    using Class = C;
};

template <typename Step>
using StepResult = typename StepTraits<Step>::Result;

// Runs a step on the object it belongs to: a member of the implementation runs on the implementation,
// a member of one of its components on that component, which the implementation hands out through
// StepTarget<Component>(). So a public method names the component's own member, and no forwarding
// step is written for it.
template <typename Impl, typename Step, typename... Args>
StepResult<Step> RunStep(Impl& impl, Step step, Args&... args)
{
    using Class = typename StepTraits<Step>::Class;
    if constexpr (std::is_same_v<Class, Impl>)
        return (impl.*step)(args...);
    else
        return (impl.template StepTarget<Class>().*step)(args...);
}

// Names one member of an overloaded set as a step, by its signature as the member declares it (a
// constant member with const): Overload<bool(int, ContextType) const>(&CRowSelection::IsSelected).
template <typename Signature, typename Class>
constexpr Signature Class::*Overload(Signature Class::*step)
{
    return step;
}

// Keeps the empty answer from taking part in the deduction of the step's type.
template <typename T>
struct Identity
{
    using Type = T;
};

template <typename T>
using Exactly = typename Identity<T>::Type;

// Where a record keeps its result: a value as itself, a reference as the address of the object it
// refers to, nothing as a flag.
template <typename R>
struct ResultSlot
{
    using Type = R;
    template <typename Call>
    static Type Fill(Call&& call) { return call(); }
    static R Take(Type& slot) { return std::move(slot); }
};

template <typename R>
struct ResultSlot<R&>
{
    using Type = R*;
    template <typename Call>
    static Type Fill(Call&& call) { return &call(); }
    static R& Take(Type& slot) { return *slot; }
};

template <>
struct ResultSlot<void>
{
    using Type = bool;
    template <typename Call>
    static Type Fill(Call&& call)
    {
        call();
        return true;
    }
    static void Take(Type&) {}
};

// Scalars and pointers also come back as the message result; other results only in the record.
template <typename T>
LRESULT AsMessageResult(const T& value)
{
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<LRESULT>(value);
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return static_cast<LRESULT>(value);
    else
        return 0;
}

// A call carried to the grid's thread.
class TSRecord : public CPendingRecord
{
public:
    // Runs the step; answers what the message answers.
    virtual LRESULT Run(CGrid::CGridImpl& impl) = 0;

    // A sent call runs after the data reports made before it (up to the number of the last one then);
    // 0 for a call that waits for none (a posted one is queued behind them instead).
    void FollowReports(unsigned long long lastReport) { m_lastReport = lastReport; }
    unsigned long long LastReportBefore() const { return m_lastReport; }

private:
    unsigned long long m_lastReport = 0;
};

// A sent call: lives on the caller's stack while the caller waits, so it keeps references to the
// caller's arguments rather than copies.
template <typename Step, typename... Args>
class TSSentCall final : public TSRecord
{
public:
    using Result = StepResult<Step>;
    using Slot = ResultSlot<Result>;

    TSSentCall(Step step, typename Slot::Type empty, Args&&... args)
        : m_step(step)
        , m_args(std::forward<Args>(args)...)
        , m_result(empty)
    {
    }

    LRESULT Run(CGrid::CGridImpl& impl) override
    {
        try {
            m_result = Slot::Fill([&]() -> Result {
                return std::apply([&](auto&... arg) -> Result { return RunStep(impl, m_step, arg...); }, m_args);
            });
            m_ran = true;
        } catch (...) {
            m_error = std::current_exception();
        }
        return AsMessageResult(m_result);
    }

    // True once the grid's thread ran the step (with or without an exception).
    bool Ran() const { return m_ran || m_error; }

    Result Take()
    {
        if (m_error)
            std::rethrow_exception(m_error);
        return Slot::Take(m_result);
    }

private:
    Step m_step;
    std::tuple<Args&&...> m_args;
    typename Slot::Type m_result;
    bool m_ran = false;
    std::exception_ptr m_error;
};

// A posted call: lives on the heap and keeps copies of the arguments; nobody waits for its result.
template <typename Step, typename... Values>
class TSPostedCall final : public TSRecord
{
public:
    explicit TSPostedCall(Step step, Values... values)
        : m_step(step)
        , m_values(std::move(values)...)
    {
    }

    LRESULT Run(CGrid::CGridImpl& impl) override
    {
        try {
            std::apply([&](auto&... value) { RunStep(impl, m_step, value...); }, m_values);
        } catch (CException* e) {
            e->Delete();
        } catch (...) {
        }
        return 0;
    }

private:
    Step m_step;
    std::tuple<Values...> m_values;
};

}  // namespace CallBridge

}  // namespace Ostrel::GUI
