#pragma once

#include <Ostrel/Common/CommonException.h>
#include <Ostrel/Common/Export.h>

namespace Ostrel::Common {

// A guard that notices when a call chain comes back into a section it is already inside, and throws
// instead of letting it recurse without end. A section holds a CRecursionChecker on its guard inside
// a try block around the call that may come back, and catches CRecursionException.
//
// The plain guard tells no threads apart (two threads inside at once count as recursion) and takes no
// lock: it serves a section that one thread runs at a time.
class OSTREL_API CRecursionProtector
{
public:
    struct OSTREL_API CRecursionException : public CommonException
    {
        explicit CRecursionException(const char* message);
        CRecursionException(const CRecursionException& other);
        CRecursionException& operator=(const CRecursionException& other);
    };

    CRecursionProtector();
    virtual ~CRecursionProtector();

    // Throws "Recursion occurred" when inside already; the state then stays as it was.
    virtual void Enter();
    // Throws when not inside; the state then stays as it was.
    virtual void Leave();

private:
    CRecursionProtector(const CRecursionProtector&) = delete;
    CRecursionProtector& operator=(const CRecursionProtector&) = delete;

    int m_depth;
};

// A guard with one entry per thread: the section may run on several threads at once, and only a
// thread that comes back into it while inside is stopped. Its own lock guards the set of threads
// inside; it never calls out while holding it.
class OSTREL_API CThreadRecursionProtector : public CRecursionProtector
{
public:
    CThreadRecursionProtector();
    ~CThreadRecursionProtector() override;

    void Enter() override;
    void Leave() override;

private:
    CThreadRecursionProtector(const CThreadRecursionProtector&) = delete;
    CThreadRecursionProtector& operator=(const CThreadRecursionProtector&) = delete;

    struct Impl;
    Impl* m_pImpl;
};

// Enters a guard for the extent of a scope. When Enter throws, the checker does not exist and nothing
// is left; the destructor leaves the guard and passes on what Leave throws.
class OSTREL_API CRecursionChecker
{
public:
    explicit CRecursionChecker(CRecursionProtector& protector);
    ~CRecursionChecker() noexcept(false);

private:
    CRecursionChecker(const CRecursionChecker&) = delete;
    CRecursionChecker& operator=(const CRecursionChecker&) = delete;

    CRecursionProtector& m_protector;
};

}  // namespace Ostrel::Common
