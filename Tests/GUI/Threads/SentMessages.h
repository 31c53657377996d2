#pragma once

#include <afxwin.h>

namespace OstrelTest {

// Handles only the messages sent to this thread until the event is set, as a thread waiting for
// another that it called would: nothing posted (the dispatcher's wake-ups among them) is handled
// meanwhile. False when the event was not set within 30 seconds.
inline bool ServeSentMessagesUntil(HANDLE event)
{
    const ULONGLONG deadline = ::GetTickCount64() + 30000;
    for (;;) {
        const ULONGLONG now = ::GetTickCount64();
        if (now >= deadline)
            return false;
        const DWORD woke = ::MsgWaitForMultipleObjects(1, &event, FALSE, static_cast<DWORD>(deadline - now), QS_SENDMESSAGE);
        if (woke == WAIT_OBJECT_0)
            return true;
        MSG message;
        ::PeekMessage(&message, NULL, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

}  // namespace OstrelTest
