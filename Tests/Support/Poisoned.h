#pragma once

// Objects whose memory, once they are deleted, stays allocated and filled with a pattern until the
// test frees it: a later use of such an object reads the pattern (a pointer read from it names no
// memory) and fails at once, where the freed memory of an ordinary object often still reads as before
// and hides the fault.
#include <cstddef>
#include <cstring>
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

}  // namespace OstrelTest
