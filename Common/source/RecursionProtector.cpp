/*
 * Detects re-entry into guarded code and reports it by throwing CRecursionException.
 * CRecursionProtector counts one entry for the whole object, so a second Enter before Leave throws
 * whichever thread makes it. CThreadRecursionProtector instead records entries by thread id under
 * a lock, so different threads may be inside at once but one thread may not enter twice.
 * CRecursionChecker pairs Enter with its construction and Leave with its destruction, so a guarded
 * scope leaves on every exit path.
 */
#include <Ostrel/Common/RecursionProtector.h>
#include <Ostrel/Common/SyncObject.h>

#include <afx.h>

#include <set>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

namespace {

const char kRecursion[] = "Recursion occurred";
const char kLeaveWithoutEnter[] = "Leave() is called without Enter() calling in the recursion protector";
const char kThreadLeaveWithoutEnter[] = "Leave() function is called without enter in the recursion protector";

}  // namespace

CRecursionProtector::CRecursionException::CRecursionException(const char* message)
    : CommonException(message)
{
}

CRecursionProtector::CRecursionException::CRecursionException(const CRecursionException& other) = default;

CRecursionProtector::CRecursionException& CRecursionProtector::CRecursionException::operator=(
    const CRecursionException& other) = default;

CRecursionProtector::CRecursionProtector()
    : m_depth(0)
{
}

CRecursionProtector::~CRecursionProtector() = default;

void CRecursionProtector::Enter()
{
    // The depth only ever takes 0 or 1: a second Enter throws instead of counting deeper.
    if (m_depth >= 1)
        throw CRecursionException(kRecursion);
    m_depth = 1;
}

void CRecursionProtector::Leave()
{
    if (m_depth == 0)
        throw CRecursionException(kLeaveWithoutEnter);
    --m_depth;
}

struct CThreadRecursionProtector::Impl
{
    CSyncObject lock;
    // The ids of the threads inside; it exists only while some thread is inside.
    std::set<unsigned long>* threads = nullptr;
};

CThreadRecursionProtector::CThreadRecursionProtector()
    : m_pImpl(new Impl)
{
}

CThreadRecursionProtector::~CThreadRecursionProtector()
{
    {
        CLock guard(m_pImpl->lock);
        delete m_pImpl->threads;
        m_pImpl->threads = nullptr;
    }
    delete m_pImpl;
}

void CThreadRecursionProtector::Enter()
{
    const unsigned long thread = GetCurrentThreadId();
    CLock guard(m_pImpl->lock);
    if (!m_pImpl->threads)
        m_pImpl->threads = new std::set<unsigned long>;
    // insert answers false when this thread's id is already present, that is, when this thread is
    // already inside.
    if (!m_pImpl->threads->insert(thread).second)
        throw CRecursionException(kRecursion);
}

void CThreadRecursionProtector::Leave()
{
    const unsigned long thread = GetCurrentThreadId();
    CLock guard(m_pImpl->lock);
    if (!m_pImpl->threads || m_pImpl->threads->erase(thread) == 0)
        throw CRecursionException(kThreadLeaveWithoutEnter);
    // The set is freed when the last thread leaves, so an idle protector holds no set and the next
    // Enter makes a new one.
    if (m_pImpl->threads->empty()) {
        delete m_pImpl->threads;
        m_pImpl->threads = nullptr;
    }
}

CRecursionChecker::CRecursionChecker(CRecursionProtector& protector)
    : m_protector(protector)
{
    m_protector.Enter();
}

// Declared noexcept(false) so that the exception Leave throws for an unmatched call can leave the
// destructor.
CRecursionChecker::~CRecursionChecker() noexcept(false)
{
    m_protector.Leave();
}

}  // namespace Ostrel::Common
