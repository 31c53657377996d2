// The IDropSource that OLE calls during a drag, and the run of a drag (layer-private).
#pragma once

#include <afxole.h>
#include <ostrel_afx_unknown.h>

class COleDropSourceSite final : public OstrelAfx::CUnknownOf<IDropSource>
{
public:
    // A drag of pData from the calling thread: the start detection of pDropSource (a default
    // COleDropSource when NULL) on the window that has the capture, else the focus, else the
    // active window of the thread; then OLE's drag loop. Answers the effect of the drop.
    static DROPEFFECT RunDrag(IDataObject* pData, DWORD dwEffects, LPCRECT lpRectStartDrag,
                              COleDropSource* pDropSource);

    // --- IDropSource
    STDMETHODIMP QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) override;
    STDMETHODIMP GiveFeedback(DWORD dwEffect) override;

private:
    explicit COleDropSourceSite(COleDropSource* pOwner);
    ~COleDropSourceSite() override = default;

    COleDropSource* m_pOwner;  // NULL once the drag has returned
};
