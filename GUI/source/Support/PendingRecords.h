#pragma once

// The records that the library hands to its own windows through registered window messages, and the
// rule by which a receiver trusts a message parameter.
//
// A registered message name is known to every process of the desktop, so anybody can send or post
// it with any parameter. A receiver therefore never follows a message parameter on its own: it asks
// this registry whether the value is the address of a record that this process made for that very
// receiver and code and that is still pending. Only then is the record used; any other value is
// ignored.
//
// Ownership:
//   - a sent record lives on the sender's stack; CSent registers it for the time of the send, and a
//     receiver may claim it once;
//   - a posted record lives on the heap and belongs to the registry from AddPosted on; exactly one of
//     these frees it: the receiver that claims it (after running it), the sender when posting fails
//     (Withdraw), Close when the receiver's window goes away, DropAll when the receiver goes, or the
//     registry itself when the library unloads.
//
// A sender may have found the receiver's window just before it went and post after Close: a closed
// receiver takes no posted record (AddPosted refuses it) until it is opened again, so that nothing
// runs on a receiver whose window went, which another thread may then free without waiting for it.
//
// The registry takes its own lock only around its table; it never calls a record while holding it.
//
// While a receiver holds the claim of a sent record, the sender is blocked on it: the claim records
// that (CServedCall), so that a wait on the receiver's thread does not wait for the sender.
#include <Ostrel/Common/SyncObject.h>

#include "SentMessageWait.h"

#include <afxwin.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Ostrel::GUI {

// The base of every record that crosses a registered message.
class CPendingRecord
{
public:
    CPendingRecord() = default;
    virtual ~CPendingRecord();

private:
    CPendingRecord(const CPendingRecord&) = delete;
    CPendingRecord& operator=(const CPendingRecord&) = delete;
};

class CPendingRecords
{
public:
    // The process-wide registry, made on first use and freed, with the records it still owns, when
    // the library unloads.
    static CPendingRecords& Instance();

    // A record on the sender's stack, pending while this guard lives.
    class CSent
    {
    public:
        CSent(CPendingRecord& record, const void* receiver, UINT_PTR code);
        ~CSent();

    private:
        CSent(const CSent&) = delete;
        CSent& operator=(const CSent&) = delete;

        CPendingRecord& m_record;
    };

    // What a receiver gets for a message parameter: the record, and for a posted one its ownership,
    // so that it is freed when the claim goes. Empty for anything that is not a pending record. The
    // claim of a sent record marks its sender as blocked on the receiving thread while it lives; it
    // is therefore made where it is used and never moved.
    class CClaim
    {
    public:
        CClaim() = default;
        CClaim(CPendingRecord* record, std::unique_ptr<CPendingRecord> owned);
        CClaim(CPendingRecord* record, const Common::Detail::CServedCall::Sender& sender);
        CClaim(const CClaim&) = delete;
        CClaim& operator=(const CClaim&) = delete;
        explicit operator bool() const { return m_record != nullptr; }
        CPendingRecord* Get() const { return m_record; }

    private:
        CPendingRecord* m_record = nullptr;
        std::unique_ptr<CPendingRecord> m_owned;
        std::optional<Common::Detail::CServedCall> m_served;
    };

    // What AddPosted gives the sender of a posted record for its Withdraw: the record's address and the
    // number of its posting. Once the record went (claimed, or dropped with its receiver's window), the
    // heap may place a new record at that address, which another sender posts: the number tells the two
    // apart. Empty when the record was refused.
    class CTicket
    {
    public:
        CTicket() = default;
        explicit operator bool() const { return m_posting != 0; }

    private:
        friend class CPendingRecords;
        CTicket(std::uintptr_t key, std::uint64_t posting) : m_key(key), m_posting(posting) {}

        std::uintptr_t m_key = 0;
        std::uint64_t m_posting = 0;
    };

    // Takes a heap record over; it stays pending until it is claimed, withdrawn or dropped. Empty, with
    // the record freed, when the receiver is closed.
    CTicket AddPosted(std::unique_ptr<CPendingRecord> record, const void* receiver, UINT_PTR code);
    // The sender's way back when posting failed: the record, or null when it is no longer pending.
    std::unique_ptr<CPendingRecord> Withdraw(const CTicket& ticket);
    // The receiver's question: the record at that address when it is pending for this receiver and
    // code and not claimed yet. A sent record stays registered (its sender withdraws it); a posted one
    // leaves the registry with the claim.
    CClaim Claim(LPARAM parameter, const void* receiver, UINT_PTR code);
    // Frees every posted record still pending for the receiver, which goes: a receiver made at its
    // address later takes records again.
    void DropAll(const void* receiver);
    // Its window went: frees every posted record still pending for the receiver and refuses the
    // receiver's new ones until Open (a new window).
    void Close(const void* receiver);
    void Open(const void* receiver);
    // The number of records pending for the receiver (sent and posted).
    size_t CountPending(const void* receiver);

    ~CPendingRecords();

private:
    CPendingRecords() = default;
    CPendingRecords(const CPendingRecords&) = delete;
    CPendingRecords& operator=(const CPendingRecords&) = delete;

    struct Entry
    {
        const void* receiver;
        UINT_PTR code;
        bool claimed;
        std::unique_ptr<CPendingRecord> owned;   // null for a sent record
        Common::Detail::CServedCall::Sender sender;   // of a sent record
        std::uint64_t posting;   // of a posted record, counted from 1; 0 for a sent one
    };

    static std::uintptr_t Key(const CPendingRecord* record) { return reinterpret_cast<std::uintptr_t>(record); }

    void Remove(const CPendingRecord* record);
    void Drop(const void* receiver, bool close);

    Common::CSyncObject m_lock;
    std::unordered_map<std::uintptr_t, Entry> m_records;
    std::vector<const void*> m_closed;   // the receivers whose windows went (few at any time)
    std::uint64_t m_postings = 0;
};

}  // namespace Ostrel::GUI
