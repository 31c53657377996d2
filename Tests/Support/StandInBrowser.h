#pragma once

// A stand-in for the system's browser control, registered in this process under the browser's class
// id for the life of the object, so that hosting code creates it instead of the real control. It
// records what it is asked: in-place activation in a window of its own (a child of the site's
// window), going offline, going home, and the bytes of every document loaded into it from a stream.
// The browser engine itself cannot run on the test machines; this is what HTML tooltips are tested
// against.
//
// Only what the hosting and the tooltips call is served: IOleObject (SetClientSite, DoVerb, Close),
// IOleInPlaceObject (GetWindow, InPlaceDeactivate, SetObjectRects), IWebBrowser2 (put_Offline, GoHome,
// Navigate, get_Document) and the document's IHTMLDocument2 and IPersistStreamInit (InitNew, Load).
#include <windows.h>

#include <string>
#include <vector>

namespace OstrelTest {

class StandInBrowser
{
public:
    enum Behaviour
    {
        Working,           // every call succeeds
        CannotCreate,      // the class object refuses to make a browser
        WithoutDocument    // get_Document answers S_FALSE and no document, as a browser without engine
    };

    // One document loaded through IPersistStreamInit::Load.
    struct Load
    {
        std::vector<BYTE> bytes;   // the stream's whole content
        bool movableMemory;        // the stream's memory block is movable (its handle is no pointer)
    };

    explicit StandInBrowser(Behaviour behaviour = Working);
    ~StandInBrowser();

    bool IsRegistered() const;
    int Created() const;     // browsers made since registration
    int Alive() const;       // browsers not yet released
    HWND Window() const;     // the window of the last in-place activation while it exists, else NULL
    HWND Parent() const;     // the site's window given at that activation
    RECT Place() const;      // the position rectangle of that activation
    bool Offline() const;    // the last put_Offline value
    int GoHomeCalls() const;
    const std::vector<std::wstring>& Navigations() const;   // the addresses given to Navigate
    int InitNewCalls() const;
    const std::vector<Load>& Loads() const;

private:
    StandInBrowser(const StandInBrowser&) = delete;
    StandInBrowser& operator=(const StandInBrowser&) = delete;

    DWORD m_cookie;
};

}  // namespace OstrelTest
