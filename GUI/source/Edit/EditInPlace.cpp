#include <Ostrel/GUI/EditInPlace.h>

#include <afx.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

IEditInPlace::~IEditInPlace() {}

struct CEditInPlace::Data
{
    bool autoDelete;
    IControlReflector* activeReflector;  // not owned; set while an edit runs through this object
};

CEditInPlace::CEditInPlace(bool autoDelete) : m_data(new Data{autoDelete, NULL}) {}

CEditInPlace::~CEditInPlace()
{
    delete m_data;
}

bool CEditInPlace::AutoDelete() const
{
    return m_data->autoDelete;
}

bool CEditInPlace::CanBeginEdit(const CEditInPlaceContext&, StartReason) const
{
    return false;  // no value editors yet
}

bool CEditInPlace::AttachControl(CEditInPlaceContext&, StartReason, const Common::CFormat*)
{
    return false;
}

bool CEditInPlace::CanStopEdit(const CEditInPlaceContext&, StopReason) const
{
    return false;  // nothing is ever being edited
}

void CEditInPlace::OnBeginEdit(const CEditInPlaceContext&, CWnd*) {}

void CEditInPlace::OnEndEdit(CEditInPlaceContext&, StopReason, CWnd*, const Common::CFormat*) {}

bool CEditInPlace::Navigate(CEditInPlaceContext&, StopReason)
{
    return false;
}

unsigned int CEditInPlace::PrePaintCell(CGridCell&, const CPaintContext&, unsigned int flags)
{
    return flags;  // a cell without a value editor is painted as asked
}

void CEditInPlace::PostPaintCell(CGridCell&, const CPaintContext&, unsigned int) {}

bool CEditInPlace::CanApply(StopReason reason) const
{
    switch (reason) {
    case StopOnReturn:
    case StopOnKeyUp:
    case StopOnKeyDown:
    case StopOnKeyLeft:
    case StopOnKeyRight:
    case StopOnTab:
    case StopOnShiftTab:
    case StopOnCtrlTab:
    case StopOnLButtonDblClk:
    case StopOnSelEndOk:
    case StopOnKillFocus:
    case StopOnCommit:
        return true;
    default:
        return false;
    }
}

IControlReflector* CEditInPlace::GetReflector(const CGrid&, CGridItem*, const Common::CDataObject*, const CColumn*,
                                              const Common::CFormat*)
{
    return NULL;
}

}  // namespace Ostrel::GUI
