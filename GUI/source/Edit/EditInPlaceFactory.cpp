#include <Ostrel/GUI/EditInPlaceFactory.h>

#include <Ostrel/GUI/CheckBoxReflector.h>
#include <Ostrel/GUI/DateReflectors.h>
#include <Ostrel/GUI/DropDownReflectors.h>
#include <Ostrel/GUI/EditBoxReflectors.h>


#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

IControlReflector::~IControlReflector() {}

unsigned int IControlReflector::PrePaintCell(CGridCell&, const CPaintContext&, unsigned int flags) const
{
    return flags;
}

namespace {

// The list, built with the defaults on first use; the reflectors still in it go when the library
// unloads.
struct ReflectorList
{
    // The order carries meaning: the first reflector that accepts a format wins, so the special
    // formats of a value type come before the type's plain reflector (the enumerations, dates and
    // durations of TypeLong before CLongReflector, the duration format, which also counts as a date,
    // before the dates of TypeLong), and the default reflector, which accepts everything, comes last.
    ReflectorList()
        : reflectors{
              new CCheckBoxReflector(CCheckBoxReflector::CheckBoxLeft),
              new CLongEnumReflector,
              new CInt64DateReflector,
              new CLongMsecTimeReflector,
              new CLongDateTimeReflector,
              new CCharReflector,
              new CUCharReflector,
              new CShortReflector,
              new CUShortReflector,
              new CLongReflector,
              new CULongReflector,
              new CInt64Reflector,
              new CFloatReflector,
              new CDoubleReflector,
              new CDefaultReflector,
          }
    {
    }
    ~ReflectorList() { DeleteAll(); }

    void DeleteAll()
    {
        for (IControlReflector* reflector : reflectors)
            delete reflector;
        reflectors.clear();
    }

    std::vector<IControlReflector*> reflectors;
};

ReflectorList& List()
{
    static ReflectorList list;
    return list;
}

}  // namespace

IControlReflector* CEditInPlaceFactory::GetReflector(const Common::CFormat* format)
{
    for (IControlReflector* reflector : List().reflectors) {
        if (reflector != nullptr && reflector->Match(format))
            return reflector;
    }
    return nullptr;
}

void CEditInPlaceFactory::AddReflector(IControlReflector* reflector)
{
    if (reflector != nullptr)
        List().reflectors.push_back(reflector);
}

std::vector<IControlReflector*>& CEditInPlaceFactory::GetReflectors() { return List().reflectors; }

void CEditInPlaceFactory::DeleteReflector(const Common::CFormat* format)
{
    std::vector<IControlReflector*>& reflectors = List().reflectors;
    for (auto it = reflectors.begin(); it != reflectors.end();) {
        if (*it != nullptr && (*it)->Match(format)) {
            delete *it;
            it = reflectors.erase(it);
        } else {
            ++it;
        }
    }
}

void CEditInPlaceFactory::DeleteAllReflectors() { List().DeleteAll(); }

}  // namespace Ostrel::GUI
