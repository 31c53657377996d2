// A console host of the data layer: it declares a data-object class, watches objects through a sink
// while worker threads change them, streams one through the type factory, and shows a dynamic object
// and a delegate.
#include "Position.h"
#include "Stock.h"

#include <Ostrel/Common/Automat.h>
#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/Common/Field.h>
#include <Ostrel/Common/Serializer.h>
#include <Ostrel/Common/SyncObject.h>
#include <Ostrel/Common/TypeFactory.h>

#include <windows.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Ostrel::Common;

namespace {

std::string Narrow(const StlString& text)
{
    CStringA narrow(text.c_str());
    return std::string(narrow.GetString());
}

// Records what it observes, on whatever thread tells it; prints on the main thread.
class CPrintingSink : public CDataObject::ISink
{
public:
    // Subscribes to object, whose notices are then printed under label.
    void Watch(CDataObject& object, const char* label)
    {
        {
            CLock guard(m_lock);
            m_labels[&object] = label;
        }
        object.AddSink(this);
    }

    void OnUpdate(long fid, const CDataObject* object) override
    {
        std::string line;
        if (fid == FidAll) {
            line = "all fields";
        } else {
            line = "field " + std::to_string(fid) + " " + Narrow(object->GetFieldName(fid)) + " = " +
                   Narrow(object->GetFormattedStlString(fid, nullptr));
        }
        Record(object, line, GetCurrentThreadId());
    }

    void OnDelete(const CDataObject* object) override { Record(object, "deleted", GetCurrentThreadId()); }

    void Flush(const char* title)
    {
        std::vector<std::string> lines;
        {
            CLock guard(m_lock);
            lines.swap(m_lines);
        }
        std::printf("%s\n", title);
        for (const std::string& line : lines)
            std::printf("    %s\n", line.c_str());
        std::fflush(stdout);
    }

private:
    void Record(const CDataObject* object, const std::string& what, unsigned long thread)
    {
        CLock guard(m_lock);
        const std::string prefix = "[" + m_labels[object] + ", " + (thread == m_mainThread ? "main" : "worker") +
                                   " thread] ";
        m_lines.push_back(prefix + what);
    }

    CSyncObject m_lock;
    std::map<const CDataObject*, std::string> m_labels;
    std::vector<std::string> m_lines;
    const unsigned long m_mainThread = GetCurrentThreadId();
};

// One trade or price change, run on a worker's job queue.
class CTradeJob : public CJob
{
public:
    CTradeJob(CStock& stock, long shares, double price)
        : m_stock(stock), m_shares(shares), m_price(price)
    {
    }
    void Execute(CAutomat*) override
    {
        m_stock.Trade(m_shares);
        if (m_price > 0)
            m_stock.SetPrice(m_price);
    }

private:
    CStock& m_stock;
    long m_shares;
    double m_price;
};

class CSignalJob : public CJob
{
public:
    explicit CSignalJob(HANDLE done) : m_done(done) {}
    void Execute(CAutomat*) override { SetEvent(m_done); }

private:
    HANDLE m_done;
};

void PrintFields(const char* title, const CDataObject& object)
{
    std::printf("%s\n", title);
    std::set<long> fids;
    object.GetAllFids(fids);
    for (long fid : fids) {
        std::string name = Narrow(object.GetFieldName(fid));
        if (name.empty())
            name = "(undeclared)";
        std::printf("    %2ld %-12s = %s\n", fid, name.c_str(), Narrow(object.GetFormattedStlString(fid, nullptr)).c_str());
    }
}

}  // namespace

int main()
{
    CStock::Register();
    CPrintingSink sink;

    // A stock changed from three worker threads at once.
    std::unique_ptr<CStock> stock(new CStock);
    stock->SetSymbol(_T("OSTR"));
    stock->SetPrice(12.5);
    stock->SetOpen(true);
    sink.Watch(*stock, "stock");
    {
        std::vector<std::unique_ptr<CAutomat>> workers;
        std::vector<HANDLE> done;
        for (int w = 0; w < 3; ++w) {
            workers.emplace_back(new CAutomat(_T("Demo worker")));
            workers.back()->Start();
            done.push_back(CreateEventW(nullptr, TRUE, FALSE, nullptr));
            for (int trade = 1; trade <= 2; ++trade)
                workers.back()->PushJob(new CTradeJob(*stock, 100 * (w + 1), trade == 2 ? 12.5 + w : 0));
            workers.back()->PushJob(new CSignalJob(done.back()));
        }
        WaitForMultipleObjects(static_cast<DWORD>(done.size()), done.data(), TRUE, INFINITE);
        for (std::unique_ptr<CAutomat>& worker : workers) {
            worker->Stop();
            worker->Wait(-1);
        }
        for (HANDLE event : done)
            CloseHandle(event);
    }
    sink.Flush("Changes seen while three workers traded:");
    PrintFields("The stock now:", *stock);

    // Written to bytes and rebuilt by class name, as a row that travels to another process.
    CSerializer store(CSerializer::ModeStore);
    store << *stock;
    std::vector<unsigned char> bytes(static_cast<size_t>(store.GetSavingSize()));
    store.SaveToBuffer(bytes.data());
    std::unique_ptr<CDataObject> copy(CTypeFactory::CreateObject(stock->GetSerializationName()));
    CSerializer restore(CSerializer::ModeRestore);
    restore.LoadFromBuffer(bytes.data(), static_cast<int>(bytes.size()));
    restore >> *copy;
    const std::string title = "Streamed in " + std::to_string(store.GetSavingSize()) + " bytes and rebuilt as " +
                              Narrow(copy->GetSerializationName()) + ":";
    PrintFields(title.c_str(), *copy);

    // A dynamic object: fields declared at run time, values of any type, changes reported.
    {
        CDynamicObject dynamic(true);
        dynamic.DeclareField(new CField(1, _T("Name"), TypeStlString, nullptr));
        dynamic.DeclareField(new CField(2, _T("Count"), TypeLong, nullptr));
        sink.Watch(dynamic, "dynamic");
        dynamic.SetStlString(1, _T("widgets"));
        dynamic.SetFormattedStlString(2, _T("42"), nullptr);
        dynamic.SetLong(2, 42);   // unchanged: not reported
        dynamic.SetDouble(7, 0.5);   // undeclared: held all the same
        PrintFields("A dynamic object:", dynamic);
    }
    sink.Flush("Seen on the dynamic object:");

    // A delegate: a position in the stock, with fields of its own over the stock's.
    {
        CPosition position(stock.get(), 10);
        sink.Watch(position, "position");
        PrintFields("A position over the stock:", position);
        stock->SetPrice(20);
        position.SetShares(5);
        stock.reset();   // the stock goes: the position lets go of it and refreshes its observers
        std::printf("The position's stock after the stock was deleted: %s\n",
                    position.GetAggregate() ? "still there" : "none");
    }
    sink.Flush("Seen on the stock and the position:");
    return 0;
}
