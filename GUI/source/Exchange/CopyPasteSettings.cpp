/*
 * Copy, cut and paste options kept in a separately allocated Data. Copies duplicate Data, so each
 * settings object owns its own values. Each getter and setter touches one flag or one enumeration.
 * Serialize writes and reads a version, then every flag in index order, then the three
 * enumerations.
 */
#include <Ostrel/GUI/CopyPasteSettings.h>

#include "Support/ArchiveSupport.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

// The values in their stored order: eleven flags, then three enumerations kept as stored.
struct CCopyPasteSettings::Data
{
    // Each enumerator is both the index into flags and the flag's place in an archive. Reordering
    // or inserting one shifts what existing archives read back; FlagCount sizes the array and the
    // loops.
    enum Flag
    {
        CopyFromFixedContext,
        CopyFromScrollableContext,
        CopyNonSelectedChildren,
        CopyFilteredChildren,
        CutFromFixedContext,
        CutFromScrollableContext,
        PasteToFixedContext,
        PasteToScrollableContext,
        PasteWhenNoFocus,
        PasteWhenNoFocusToEnd,
        ImportDataFromAnotherApplication,
        FlagCount
    };

    // Eleven values in index order: every permission starts on except importing data from another
    // application.
    bool flags[FlagCount] = {true, true, true, true, true, true, true, true, true, true, false};
    // Kept as int; the getters cast the value back without a range check, so any stored number
    // comes back as it was read.
    int pasteType = PasteRootLevel;
    int ensureVisibleMode = EnsureVisibleFocused;
    int focusMode = FocusLast;
};

CCopyPasteSettings::CCopyPasteSettings() : m_data(new Data) {}

// A deep copy: the two objects never share Data, and each destructor deletes only its own.
CCopyPasteSettings::CCopyPasteSettings(const CCopyPasteSettings& other) : m_data(new Data(*other.m_data)) {}

CCopyPasteSettings::~CCopyPasteSettings()
{
    delete m_data;
}

// Copies into the Data already owned, so no allocation happens and assigning an object to itself
// leaves it unchanged.
CCopyPasteSettings& CCopyPasteSettings::operator=(const CCopyPasteSettings& other)
{
    *m_data = *other.m_data;
    return *this;
}

bool CCopyPasteSettings::CanCopyFromFixedContext() const { return m_data->flags[Data::CopyFromFixedContext]; }
bool CCopyPasteSettings::CanCopyFromScrollableContext() const { return m_data->flags[Data::CopyFromScrollableContext]; }
bool CCopyPasteSettings::CanCopyNonSelectedChildren() const { return m_data->flags[Data::CopyNonSelectedChildren]; }
bool CCopyPasteSettings::CanCopyFilteredChildren() const { return m_data->flags[Data::CopyFilteredChildren]; }
bool CCopyPasteSettings::CanCutFromFixedContext() const { return m_data->flags[Data::CutFromFixedContext]; }
bool CCopyPasteSettings::CanCutFromScrollableContext() const { return m_data->flags[Data::CutFromScrollableContext]; }
bool CCopyPasteSettings::CanPasteToFixedContext() const { return m_data->flags[Data::PasteToFixedContext]; }
bool CCopyPasteSettings::CanPasteToScrollableContext() const { return m_data->flags[Data::PasteToScrollableContext]; }
bool CCopyPasteSettings::CanPasteWhenNoFocus() const { return m_data->flags[Data::PasteWhenNoFocus]; }
bool CCopyPasteSettings::CanPasteWhenNoFocusToEnd() const { return m_data->flags[Data::PasteWhenNoFocusToEnd]; }
bool CCopyPasteSettings::CanImportDataFromAnotherApplication() const
{
    return m_data->flags[Data::ImportDataFromAnotherApplication];
}
CCopyPasteSettings::PasteType CCopyPasteSettings::GetPasteType() const
{
    return static_cast<PasteType>(m_data->pasteType);
}
CCopyPasteSettings::EnsureVisibleMode CCopyPasteSettings::GetEnsureVisibleMode() const
{
    return static_cast<EnsureVisibleMode>(m_data->ensureVisibleMode);
}
CCopyPasteSettings::FocusMode CCopyPasteSettings::GetFocusMode() const
{
    return static_cast<FocusMode>(m_data->focusMode);
}

void CCopyPasteSettings::EnableCopyFromFixedContext(bool enable) { m_data->flags[Data::CopyFromFixedContext] = enable; }
void CCopyPasteSettings::EnableCopyFromScrollableContext(bool enable)
{
    m_data->flags[Data::CopyFromScrollableContext] = enable;
}
void CCopyPasteSettings::EnableCopyNonSelectedChildren(bool enable)
{
    m_data->flags[Data::CopyNonSelectedChildren] = enable;
}
void CCopyPasteSettings::EnableCopyFilteredChildren(bool enable) { m_data->flags[Data::CopyFilteredChildren] = enable; }
void CCopyPasteSettings::EnableCutFromFixedContext(bool enable) { m_data->flags[Data::CutFromFixedContext] = enable; }
void CCopyPasteSettings::EnableCutFromScrollableContext(bool enable)
{
    m_data->flags[Data::CutFromScrollableContext] = enable;
}
void CCopyPasteSettings::EnablePasteToFixedContext(bool enable) { m_data->flags[Data::PasteToFixedContext] = enable; }
void CCopyPasteSettings::EnablePasteToScrollableContext(bool enable)
{
    m_data->flags[Data::PasteToScrollableContext] = enable;
}
void CCopyPasteSettings::EnablePasteWhenNoFocus(bool enable) { m_data->flags[Data::PasteWhenNoFocus] = enable; }
void CCopyPasteSettings::EnablePasteWhenNoFocusToEnd(bool enable)
{
    m_data->flags[Data::PasteWhenNoFocusToEnd] = enable;
}
void CCopyPasteSettings::EnableImportDataFromAnotherApplication(bool enable)
{
    m_data->flags[Data::ImportDataFromAnotherApplication] = enable;
}
// The enumerations are stored as their integer values, which Serialize writes as they are.
void CCopyPasteSettings::SetPasteType(PasteType type) { m_data->pasteType = type; }
void CCopyPasteSettings::SetEnsureVisibleMode(EnsureVisibleMode mode) { m_data->ensureVisibleMode = mode; }
void CCopyPasteSettings::SetFocusMode(FocusMode mode) { m_data->focusMode = mode; }

int CCopyPasteSettings::GetSerializeVertion() { return 1; }

void CCopyPasteSettings::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The stored layout is the version int, one byte per flag (1 on, 0 off), then three ints:
        // 4 + 11 + 12 = 27 bytes.
        ar << GetSerializeVertion();
        for (bool flag : m_data->flags)
            ar << static_cast<BYTE>(flag ? 1 : 0);
        ar << m_data->pasteType << m_data->ensureVisibleMode << m_data->focusMode;
        return;
    }
    // When the version read is below 1, nothing further is read and the current settings stay as
    // they are.
    if (ArchiveSupport::ReadVersion(ar, GetSerializeVertion()) < 1)
        return;
    // Read into a copy, so that a short archive leaves the settings as they were.
    Data read;
    // Flags are read in the same index order they were written.
    for (bool& flag : read.flags)
        flag = ArchiveSupport::ReadFlag(ar);
    // The three enumerations follow in the order they were stored: paste type, ensure-visible
    // mode, focus mode.
    ar >> read.pasteType >> read.ensureVisibleMode >> read.focusMode;
    *m_data = read;
}

}  // namespace Ostrel::GUI
