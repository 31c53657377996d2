#pragma once

// What the benchmarks of live updates share: a shown grid of bench objects in five columns, sorted on
// the field their writers change, the writers' change, and a host's message loop that serves until
// every change is applied.
#include "BenchObject.h"
#include "Registry/Dispatcher.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/ContextType.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/SortInfo.h>

#include <afxwin.h>

#include <deque>

namespace OstrelBench {

constexpr long kSortedFeedField = 3;   // F3, the field the writers change

// Makes the grid's window (a shown pop-up) and fills it with count objects, sorted on the field. Its
// notices are off: a live-data host does not want one per change.
inline void MakeSortedFeedGrid(Ostrel::GUI::CGrid& grid, std::deque<CBenchObject>& objects, int count)
{
    using Ostrel::GUI::CColumn;
    grid.CreateEx(0, NULL, NULL, WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), NULL, 0);
    Ostrel::GUI::CHeader* header = new Ostrel::GUI::CHeader;
    for (long fid = 0; fid < 5; ++fid)
        header->Add(new CColumn(fid, Ostrel::Common::StlString(1, static_cast<TCHAR>('A' + fid)), 60, CColumn::AlignAuto,
                                false, -1, -1, NULL, NULL, NULL, Ostrel::Common::StlString()));
    header->SetSort(0, Ostrel::GUI::CSortInfo(kSortedFeedField, false));
    grid.SetHeader(header);
    grid.AllowNotifications(false);
    for (int i = 0; i < count; ++i) {
        objects.emplace_back();
        objects.back().SetF3(static_cast<long>((i * 7919) % 100000));
        grid.Add(&objects.back(), Ostrel::GUI::ScrollableRootHandle, Ostrel::GUI::LastPositionHandle);
    }
}

// The n-th change of a writer: the sorted field of one object after another, reported.
inline void ReportSortedFeedChange(std::deque<CBenchObject>& objects, size_t n, int writer)
{
    CBenchObject& object = objects[(n * 7919 + size_t(writer) * 2503) % objects.size()];
    object.SetF3(static_cast<long>((n * 31 + size_t(writer) * 17) % 100000));
    object.NotifyUpdate(kSortedFeedField);
}

// Serves this thread's messages, as a host's loop does, until done() answers true and no change waits.
template <typename Done>
void ServeUntilApplied(Done&& done)
{
    Ostrel::GUI::CDispatcher& dispatcher = Ostrel::GUI::CDispatcher::Instance();
    MSG msg;
    while (!(done() && dispatcher.GetQueuedCount() == 0) && ::GetMessage(&msg, NULL, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

}  // namespace OstrelBench
