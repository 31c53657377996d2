#pragma once

// Objects whose memory, once they are deleted, stays allocated and filled with a pattern until the
// test frees it: a later use of such an object reads the pattern (a pointer read from it names no
// memory) and fails at once, where the freed memory of an ordinary object often still reads as before
// and hides the fault. Where a read of the pattern would go unnoticed (a window handle read from it
// names no window, which the reader takes for a window gone), the memory of a deleted object can be
// made unreadable instead: any later read of it faults.
#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <new>
#include <vector>

namespace OstrelTest {

// An object of Base, made with new, with Base's constructors. The library may delete it (through a
// virtual destructor of Base); FreePoisoned frees the blocks of those deleted so far, once nothing can
// use them any more (the end of the test).
template <typename Base>
class CPoisoned : public Base
{
public:
    using Base::Base;

    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* memory, std::size_t size)
    {
        std::memset(memory, 0xDD, size);
        Blocks().push_back(memory);
    }

    static void FreePoisoned()
    {
        for (void* memory : Blocks())
            ::operator delete(memory);
        Blocks().clear();
    }

private:
    static std::vector<void*>& Blocks()
    {
        static std::vector<void*> blocks;
        return blocks;
    }
};

// An object of Base, made with new on pages of its own, which can no longer be read or written once
// it is deleted (through a virtual destructor of Base): any use of it afterwards faults at once. The
// system swallows a fault raised inside some window procedures (a paint of a control, say) and the
// program goes on; so each fault on the pages of a deleted object is counted as well, and Faults tells
// a test how many there were. FreeUnreadable gives the pages of those deleted so far back (the end of
// the test) and starts the count again.
template <typename Base>
class CUnreadableOnceDeleted : public Base
{
public:
    using Base::Base;

    static void* operator new(std::size_t size)
    {
        void* memory = ::VirtualAlloc(NULL, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (memory == NULL)
            throw std::bad_alloc();
        return memory;
    }
    static void operator delete(void* memory, std::size_t size)
    {
        if (Watch().handler == NULL)
            Watch().handler = ::AddVectoredExceptionHandler(1, &CountFault);
        DWORD previous = 0;
        ::VirtualProtect(memory, size, PAGE_NOACCESS, &previous);
        Watch().deleted.push_back(Block{static_cast<char*>(memory), size});
    }

    static int Faults() { return Watch().faults; }

    static void FreeUnreadable()
    {
        CWatch& watch = Watch();
        if (watch.handler != NULL)
            ::RemoveVectoredExceptionHandler(watch.handler);
        watch.handler = NULL;
        for (const Block& block : watch.deleted)
            ::VirtualFree(block.memory, 0, MEM_RELEASE);
        watch.deleted.clear();
        watch.faults = 0;
    }

private:
    struct Block
    {
        char* memory;
        std::size_t size;
    };
    struct CWatch
    {
        std::vector<Block> deleted;
        PVOID handler = NULL;
        std::atomic<int> faults{0};
    };

    static CWatch& Watch()
    {
        static CWatch watch;
        return watch;
    }

    // Counts an access to a deleted object and lets the fault take its course.
    static LONG CALLBACK CountFault(EXCEPTION_POINTERS* info)
    {
        const EXCEPTION_RECORD& record = *info->ExceptionRecord;
        if (record.ExceptionCode != EXCEPTION_ACCESS_VIOLATION || record.NumberParameters < 2)
            return EXCEPTION_CONTINUE_SEARCH;
        const char* address = reinterpret_cast<const char*>(record.ExceptionInformation[1]);
        for (const Block& block : Watch().deleted) {
            if (address >= block.memory && address < block.memory + block.size) {
                ++Watch().faults;
                break;
            }
        }
        return EXCEPTION_CONTINUE_SEARCH;
    }
};

}  // namespace OstrelTest
