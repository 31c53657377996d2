/*
 * Keeps one table, keyed by record address, of the records pending for receivers, behind a single
 * lock. Sent records enter through a CSent guard and leave when it ends. Posted records enter
 * through AddPosted, which the table then owns, and leave through Claim, Withdraw, Close or
 * DropAll. Every path that frees records moves them out while the lock is held and destroys them
 * once it is released. Claim checks receiver, code and the claimed flag before it turns a
 * parameter into a pointer.
 */
#include "PendingRecords.h"

#include <algorithm>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CLock;

CPendingRecord::~CPendingRecord() = default;

CPendingRecords& CPendingRecords::Instance()
{
    static CPendingRecords registry;
    return registry;
}

CPendingRecords::~CPendingRecords() = default;

CPendingRecords::CSent::CSent(CPendingRecord& record, const void* receiver, UINT_PTR code)
    : m_record(record)
{
    CPendingRecords& registry = Instance();
    CLock lock(registry.m_lock);
    // A sent record gets posting 0 and records the calling thread as its blocked sender; the
    // assert catches a second registration at the same address.
    const bool added =
        registry.m_records
            .emplace(Key(&record), Entry{receiver, code, false, nullptr, Common::Detail::CServedCall::ThisThread(), 0})
            .second;
    ASSERT(added);
    (void)added;
}

CPendingRecords::CSent::~CSent()
{
    // Unregisters the record whether or not it was claimed.
    Instance().Remove(&m_record);
}

CPendingRecords::CClaim::CClaim(CPendingRecord* record, std::unique_ptr<CPendingRecord> owned)
    : m_record(record)
    , m_owned(std::move(owned))
{
}

CPendingRecords::CClaim::CClaim(CPendingRecord* record, const Common::Detail::CServedCall::Sender& sender)
    : m_record(record)
{
    m_served.emplace(sender);
}

CPendingRecords::CTicket CPendingRecords::AddPosted(std::unique_ptr<CPendingRecord> record, const void* receiver,
                                                    UINT_PTR code)
{
    ASSERT(record);
    const std::uintptr_t key = Key(record.get());
    {
        CLock lock(m_lock);
        if (std::find(m_closed.begin(), m_closed.end(), receiver) == m_closed.end()) {
            // Pre-increment makes the first posting 1, so 0 stays free to mark an empty ticket.
            const std::uint64_t posting = ++m_postings;
            const bool added =
                m_records.emplace(key, Entry{receiver, code, false, std::move(record), {0, nullptr}, posting}).second;
            ASSERT(added);
            (void)added;
            return CTicket(key, posting);
        }
    }
    // Refused: the record dies after the lock is released, as a dropped one does.
    return CTicket();
}

std::unique_ptr<CPendingRecord> CPendingRecords::Withdraw(const CTicket& ticket)
{
    CLock lock(m_lock);
    auto found = m_records.find(ticket.m_key);
    // Address reuse: if a record at X posted as 3 was claimed and a new one at X posted as 7, the
    // ticket (X, 3) finds posting 7 and gets null. A sent entry has no owned record and is refused
    // too.
    if (found == m_records.end() || !found->second.owned || found->second.posting != ticket.m_posting)
        return nullptr;
    std::unique_ptr<CPendingRecord> owned = std::move(found->second.owned);
    m_records.erase(found);
    return owned;
}

CPendingRecords::CClaim CPendingRecords::Claim(LPARAM parameter, const void* receiver, UINT_PTR code)
{
    // The parameter is compared as a number; it becomes a pointer only once it was found.
    CLock lock(m_lock);
    auto found = m_records.find(static_cast<std::uintptr_t>(parameter));
    if (found == m_records.end() || found->second.receiver != receiver || found->second.code != code ||
        found->second.claimed)
        return CClaim();
    if (!found->second.owned) {
        // The sender is blocked in its send while its record is registered, so what it named of
        // itself is still there to be read.
        found->second.claimed = true;
        // A sent entry stays in the table, marked claimed, so any later claim of it is refused
        // until its CSent removes it.
        return CClaim(reinterpret_cast<CPendingRecord*>(found->first), found->second.sender);
    }
    // A posted record leaves the table here; the claim owns it, and it is freed when the claim
    // goes.
    std::unique_ptr<CPendingRecord> owned = std::move(found->second.owned);
    m_records.erase(found);
    CPendingRecord* record = owned.get();
    return CClaim(record, std::move(owned));
}

void CPendingRecords::DropAll(const void* receiver) { Drop(receiver, false); }
void CPendingRecords::Close(const void* receiver) { Drop(receiver, true); }

void CPendingRecords::Open(const void* receiver)
{
    CLock lock(m_lock);
    m_closed.erase(std::remove(m_closed.begin(), m_closed.end(), receiver), m_closed.end());
}

void CPendingRecords::Drop(const void* receiver, bool close)
{
    // The records die after the lock is released: a record's destructor may do anything.
    std::vector<std::unique_ptr<CPendingRecord>> dropped;
    {
        CLock lock(m_lock);
        // Erasing first keeps each receiver in the list at most once, and DropAll also reopens a
        // closed receiver.
        m_closed.erase(std::remove(m_closed.begin(), m_closed.end(), receiver), m_closed.end());
        if (close)
            m_closed.push_back(receiver);
        for (auto entry = m_records.begin(); entry != m_records.end();) {
            // Sent records are left alone, since their own guards remove them.
            if (entry->second.receiver == receiver && entry->second.owned) {
                dropped.push_back(std::move(entry->second.owned));
                entry = m_records.erase(entry);
            } else {
                ++entry;
            }
        }
    }
}

size_t CPendingRecords::CountPending(const void* receiver)
{
    CLock lock(m_lock);
    size_t count = 0;
    for (const auto& entry : m_records)
        count += entry.second.receiver == receiver ? 1 : 0;
    return count;
}

void CPendingRecords::Remove(const CPendingRecord* record)
{
    CLock lock(m_lock);
    m_records.erase(Key(record));
}

}  // namespace Ostrel::GUI
