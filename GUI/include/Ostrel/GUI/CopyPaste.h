#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/AutoDelete.h>
#include <Ostrel/GUI/ClipboardFormat.h>
#include <Ostrel/GUI/ObjectImporter.h>

#include <vector>

namespace Ostrel::GUI {

class CCutCopySource;
class CGrid;
class CPasteTarget;

// The copy, cut and paste handler of a grid. A grid asks the one plugged into it, else the shared
// default of the GUI preferences.
//
// The order of the virtual operations is part of the interface.
class OSTREL_API ICopyPaste : public virtual IAutoDelete
{
public:
    enum OperationType
    {
        OperationCopy = 1,
        OperationCut = 2
    };

    ICopyPaste() {}
    ICopyPaste(const ICopyPaste& other) : IAutoDelete(other) {}
    ICopyPaste& operator=(const ICopyPaste& other)
    {
        IAutoDelete::operator=(other);
        return *this;
    }
    ~ICopyPaste() override;

    virtual bool Copy(CGrid& grid) = 0;
    virtual bool Cut(CGrid& grid) = 0;
    virtual bool Paste(CPasteTarget& target) = 0;
};

// The library's copy-and-paste handler. Copy and cut write the selected rows through every
// registered format to the clipboard; paste reads the first registered format that the clipboard
// offers and that accepts the block. Rows of another process are rebuilt only while the target
// grid's settings allow importing; their objects stay in the imported list until the host takes them.
//
// The handler owns its formats; it does not delete the imported objects when it goes.
class OSTREL_API CCopyPaste : public ICopyPaste, public IObjectImporter
{
public:
    explicit CCopyPaste(bool autoDelete);
    ~CCopyPaste() override;

    bool AutoDelete() const override;

    bool Copy(CGrid& grid) override;
    bool Cut(CGrid& grid) override;
    bool Paste(CPasteTarget& target) override;

    // Appends a format, which the handler owns from then on; null is ignored.
    virtual void RegisterFormat(IClipboardFormat* format);
    virtual std::vector<IClipboardFormat*>& GetFormats();
    virtual bool DoCustomCutCopy(CCutCopySource& source);
    virtual bool DoCustomPaste(CPasteTarget& target, IClipboardFormat::RestoredInfo& info, long operation);

    Common::CDataObject* ImportObject(const Common::StlString& typeName) const override;
    void GetImportedObjects(std::vector<Common::CDataObject*>& objects) const override;
    void RemoveImportedObjects(bool deleteObjects) override;

private:
    CCopyPaste(const CCopyPaste&);
    CCopyPaste& operator=(const CCopyPaste&);

    struct Impl;
    Impl* m_pImpl;
};

}  // namespace Ostrel::GUI
