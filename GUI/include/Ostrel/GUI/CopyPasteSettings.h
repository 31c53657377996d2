#pragma once

#include <Ostrel/Common/Export.h>

#include <afx.h>

namespace Ostrel::GUI {

// The copy, cut and paste options of one grid: which contexts rows are copied or cut from, which
// children go with a copied row, where rows may be pasted, where a paste without a position goes,
// whether rows of another process may be rebuilt, and which pasted row gets the focus and is shown.
//
// Stored as: int version (1), the eleven flags in the order of the getters below one byte each, then
// the paste type, the ensure-visible mode and the focus mode as 32-bit values. Values are kept as
// given, also enumeration values outside the named ones.
class OSTREL_API CCopyPasteSettings
{
public:
    // Where CGrid::Paste without arguments puts rows, relative to the focused row.
    enum PasteType
    {
        PasteFirstChild = 0,
        PasteLastChild = 1,
        PasteSibling = 2,
        PasteRootLevel = 3
    };

    // Which pasted row is scrolled into view.
    enum EnsureVisibleMode
    {
        EnsureVisibleNone = 0,
        EnsureVisibleFirst = 1,
        EnsureVisibleLastDescendant = 2,
        EnsureVisibleFocused = 3
    };

    // Which pasted row gets the focus.
    enum FocusMode
    {
        FocusNone = 0,
        FocusFirst = 1,
        FocusLastDescendant = 2,
        FocusLast = 3
    };

    CCopyPasteSettings();
    CCopyPasteSettings(const CCopyPasteSettings& other);
    ~CCopyPasteSettings();
    CCopyPasteSettings& operator=(const CCopyPasteSettings& other);

    bool CanCopyFromFixedContext() const;
    bool CanCopyFromScrollableContext() const;
    bool CanCopyNonSelectedChildren() const;
    bool CanCopyFilteredChildren() const;
    bool CanCutFromFixedContext() const;
    bool CanCutFromScrollableContext() const;
    bool CanPasteToFixedContext() const;
    bool CanPasteToScrollableContext() const;
    bool CanPasteWhenNoFocus() const;
    bool CanPasteWhenNoFocusToEnd() const;
    bool CanImportDataFromAnotherApplication() const;
    PasteType GetPasteType() const;
    EnsureVisibleMode GetEnsureVisibleMode() const;
    FocusMode GetFocusMode() const;

    void EnableCopyFromFixedContext(bool enable);
    void EnableCopyFromScrollableContext(bool enable);
    void EnableCopyNonSelectedChildren(bool enable);
    void EnableCopyFilteredChildren(bool enable);
    void EnableCutFromFixedContext(bool enable);
    void EnableCutFromScrollableContext(bool enable);
    void EnablePasteToFixedContext(bool enable);
    void EnablePasteToScrollableContext(bool enable);
    void EnablePasteWhenNoFocus(bool enable);
    void EnablePasteWhenNoFocusToEnd(bool enable);
    void EnableImportDataFromAnotherApplication(bool enable);
    void SetPasteType(PasteType type);
    void SetEnsureVisibleMode(EnsureVisibleMode mode);
    void SetFocusMode(FocusMode mode);

    static int GetSerializeVertion();
    // Loading a newer version throws the bad-schema archive exception; a version below 1 reads
    // nothing more and changes nothing.
    void Serialize(CArchive& ar);

private:
    struct Data;
    Data* m_data;
};

}  // namespace Ostrel::GUI
