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
template <typename T>
class CThreadSlot
{
public:
    constexpr CThreadSlot() = default;
    ~CThreadSlot()
    {
        const DWORD index = m_index.load(std::memory_order_relaxed);
        if (index != TLS_OUT_OF_INDEXES)
            ::TlsFree(index);
    }
    CThreadSlot(const CThreadSlot&) = delete;
    CThreadSlot& operator=(const CThreadSlot&) = delete;

    T* Get() const
    {
        const DWORD index = m_index.load(std::memory_order_acquire);
        if (index == TLS_OUT_OF_INDEXES)
            return nullptr;
        return static_cast<T*>(Read(index));
    }
    void Set(T* value) { Write(Index(), value); }

private:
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
        const DWORD error = ::GetLastError();
        ::TlsSetValue(index, value);
        ::SetLastError(error);
    }
    DWORD Index()
    {
        DWORD index = m_index.load(std::memory_order_acquire);
        if (index != TLS_OUT_OF_INDEXES)
            return index;
        const DWORD taken = ::TlsAlloc();
        if (m_index.compare_exchange_strong(index, taken, std::memory_order_acq_rel))
            return taken;
        ::TlsFree(taken);
        return index;   // another thread's, which the exchange answered
    }

    std::atomic<DWORD> m_index{TLS_OUT_OF_INDEXES};
};

}  // namespace Ostrel::GUI
