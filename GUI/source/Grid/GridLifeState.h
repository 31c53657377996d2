#pragma once

#include <Ostrel/GUI/Grid.h>

#include <atomic>

namespace Ostrel::GUI {

// The grid's binding to its window and its thread.
struct CGridLifeState
{
    explicit CGridLifeState(CGrid* owner) : grid(owner) {}

    bool initialized = false;                  // the one-time initialisation has run
    CGrid* grid;                               // the owning window object
    std::atomic<DWORD> guiThreadId{0};         // the window's thread; 0 until known
    // The same thread as its environment block, which every public call compares with its own: the
    // block is read without a call into the system, the id is not.
    std::atomic<const void*> guiThreadBlock{nullptr};
    bool registeredAsDropTarget = false;       // the initialisation registered the OLE drop target
    // The implementation's destructor has begun: its components go, and the grid answers no paint
    // record any more (Support/GridPaintRecord.h).
    bool going = false;

    // Its steps running on its thread (CGridImpl::CStep), and a destruction from another thread that
    // waits until none of them, nor a shared step (Support/SharedGridStep.h), runs: then the window is
    // destroyed, the grid leaves the live grids and the event is set. Only the grid's thread changes
    // the count; a deleting thread reads it to learn whether it must wait at all once the window is
    // gone. The count also holds one step for the shared step under way when the window went, until
    // that shared step ends: it may still be in the grid's code.
    std::atomic<int> steps{0};
    bool destroyPending = false;
    // A message posted to the window that carries the pending destruction out when the window handles
    // it; none other is posted meanwhile.
    bool destroyPosted = false;
    HANDLE destroyedEvent = NULL;              // the waiting thread's; set last
    bool leftLiveGrids = false;                // it is no live grid any more (Support/LiveGrids.h)
    CGrid::CGridImpl* nextPending = nullptr;   // the thread's next grid with a destruction pending
    bool heldBySharedStep = false;             // the step held for the shared step under way
    CGrid::CGridImpl* nextHeld = nullptr;      // the thread's next grid so held
    // A row entered the grid on its thread after the window went (a call there still adds): the
    // registry's shared steps on that thread reach it, and a deletion from another thread waits for
    // that thread from then on.
    std::atomic<bool> rowsAfterWindow{false};
};

}  // namespace Ostrel::GUI
