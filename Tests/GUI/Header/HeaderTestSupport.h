#pragma once

// Shared by the column and header tests: listeners that record notices, column makers, a check that a
// call made from another thread inside a notice is not blocked by a lock the caller still holds, and
// the archive byte helpers.
#include "ByteStream.h"

#include <Ostrel/Common/ValueType.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Header.h>

#include <windows.h>

#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace HeaderTest {

using Ostrel::Common::StlString;
using Ostrel::GUI::CColumn;
using Ostrel::GUI::CHeader;

inline CColumn* MakeColumn(long fid, int width, const StlString& name = _T("Column"))
{
    return new CColumn(fid, name, width, CColumn::AlignLeft, false, -1, -1, nullptr, nullptr, nullptr, StlString());
}

struct ColumnRecorder : CColumn::INotify
{
    void OnColumnNotify(CColumn* column, CColumn::NotificationType type) override
    {
        columns.push_back(column);
        codes.push_back(type);
        if (onNotice)
            onNotice(column, type);
    }
    std::vector<CColumn*> columns;
    std::vector<int> codes;
    std::function<void(CColumn*, CColumn::NotificationType)> onNotice;
};

struct HeaderRecorder : CHeader::INotify
{
    void OnHeaderNotify(CHeader* header, CColumn* column, int code) override
    {
        headers.push_back(header);
        columns.push_back(column);
        codes.push_back(code);
        if (onNotice)
            onNotice(header, column, code);
    }
    std::vector<CHeader*> headers;
    std::vector<CColumn*> columns;
    std::vector<int> codes;
    std::function<void(CHeader*, CColumn*, int)> onNotice;
};

// True when the call, run on a second thread, finishes within seconds: a lock still held by the
// calling thread would block it.
inline bool RunsOnAnotherThread(const std::function<void()>& call)
{
    HANDLE done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    std::thread worker([&] {
        call();
        SetEvent(done);
    });
    const bool finished = WaitForSingleObject(done, 20000) == WAIT_OBJECT_0;
    if (finished)
        worker.join();
    else
        worker.detach();   // blocked for good: the test fails rather than hangs
    CloseHandle(done);
    return finished;
}

// A CString as the archive writes it in this build: 8-bit, or tagged UTF-16. Short texts only.
inline OstrelTest::Bytes StoredString(const char* text)
{
    OstrelTest::Bytes bytes;
    const size_t length = strlen(text);
#ifdef _UNICODE
    bytes = {0xFF, 0xFE, 0xFF, static_cast<BYTE>(length)};
    for (size_t i = 0; i < length; ++i) {
        bytes.push_back(static_cast<BYTE>(text[i]));
        bytes.push_back(0);
    }
#else
    bytes.push_back(static_cast<BYTE>(length));
    bytes.insert(bytes.end(), text, text + length);
#endif
    return bytes;
}

}  // namespace HeaderTest
