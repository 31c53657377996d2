#pragma once

#include <windows.h>

#include <atomic>

namespace Ostrel::GUI {

// A pointer of each thread, kept in a slot of the system's thread storage and read straight from the
// thread's environment block. A thread_local variable is the run-time's emulated thread storage here:
// every reach of one is a call that takes a lock and saves and restores the thread's last error (tens
// of nanoseconds), and the row watches and the steps under way are reached several times for every
// applied change. The slot is taken on the first write (a slot never written reads null on every
// thread), so that a use from another file's static initialiser finds it working; it goes when the
// library unloads.
//
// Where there is no slot to use, the values live in the emulated storage instead, in a spare of the
// type's (so a type has one slot): when the system has none left to give (a value written must be
// read back: a row watch or a list of steps lost would read freed rows or lose changes), and once the
// destructor gave the slot back, for a use from a static destructor that runs later, which must not
// read or write a slot that the system may have handed to somebody else since.
template <typename T>
class CThreadSlot
{
public:
    constexpr CThreadSlot() = default;
    ~CThreadSlot()
    {
        const DWORD index = m_index.exchange(kSpare, std::memory_order_acq_rel);
        if (index == kNone || index == kSpare)
            return;
        s_spare = static_cast<T*>(Read(index));   // this thread's value stays its own
        ::TlsFree(index);
    }
    CThreadSlot(const CThreadSlot&) = delete;
    CThreadSlot& operator=(const CThreadSlot&) = delete;

    T* Get() const { return static_cast<T*>(Read(m_index.load(std::memory_order_acquire))); }
    void Set(T* value) { Write(Index(), value); }

private:
    // No slot taken yet; the values are in the spare. Neither is an index the system gives.
    static constexpr DWORD kNone = TLS_OUT_OF_INDEXES;
    static constexpr DWORD kSpare = TLS_OUT_OF_INDEXES - 1;
    // The environment block's own slots (the first 64); the system's calls for the others, keeping the
    // thread's last error, which TlsGetValue clears.
    static constexpr DWORD kDirectSlots = 64;

    static void* Read(DWORD index)
    {
#if defined(__x86_64__)
        if (index < kDirectSlots) {
            void* value;
            __asm__ volatile("movq %%gs:0x1480(,%1,8), %0" : "=r"(value) : "r"(static_cast<ULONG_PTR>(index)));
            return value;
        }
#elif defined(__i386__)
        if (index < kDirectSlots) {
            void* value;
            __asm__ volatile("movl %%fs:0xe10(,%1,4), %0" : "=r"(value) : "r"(static_cast<ULONG_PTR>(index)));
            return value;
        }
#endif
        if (index == kNone)
            return nullptr;
        if (index == kSpare)
            return s_spare;
        const DWORD error = ::GetLastError();
        void* value = ::TlsGetValue(index);
        ::SetLastError(error);
        return value;
    }
    static void Write(DWORD index, void* value)
    {
#if defined(__x86_64__)
        if (index < kDirectSlots) {
            __asm__ volatile("movq %0, %%gs:0x1480(,%1,8)" : : "r"(value), "r"(static_cast<ULONG_PTR>(index)) : "memory");
            return;
        }
#elif defined(__i386__)
        if (index < kDirectSlots) {
            __asm__ volatile("movl %0, %%fs:0xe10(,%1,4)" : : "r"(value), "r"(static_cast<ULONG_PTR>(index)) : "memory");
            return;
        }
#endif
        if (index == kSpare) {
            s_spare = static_cast<T*>(value);
            return;
        }
        const DWORD error = ::GetLastError();
        ::TlsSetValue(index, value);
        ::SetLastError(error);
    }
    DWORD Index()
    {
        DWORD index = m_index.load(std::memory_order_acquire);
        if (index != kNone)
            return index;
        DWORD taken = ::TlsAlloc();
        if (taken == TLS_OUT_OF_INDEXES)
            taken = kSpare;
        if (m_index.compare_exchange_strong(index, taken, std::memory_order_acq_rel))
            return taken;
        if (taken != kSpare)
            ::TlsFree(taken);
        return index;   // another thread's, which the exchange answered
    }

    static inline thread_local T* s_spare = nullptr;
    std::atomic<DWORD> m_index{kNone};
};

}  // namespace Ostrel::GUI
