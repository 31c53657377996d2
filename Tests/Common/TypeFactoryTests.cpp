/*
 * Tests the global CTypeFactory registry. The first creator registered under a name keeps it,
 * lookups match names exactly including case, a null creator reserves a name without producing
 * objects, and a creator may itself call the factory.
 */
#include "AssertionCheck.h"
#include "DataObjectSupport.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/Common/TypeFactory.h>

#include <gtest/gtest.h>

#include <memory>

using namespace Ostrel::Common;
using namespace OstrelTest;

namespace {

CDataObject* MakeSample()
{
    return new CSample;
}

CDataObject* MakeDynamic()
{
    return new CDynamicObject(false);
}

// A creator that registers and creates on its own thread while the factory holds its lock.
CDataObject* MakeReentrant()
{
    // Runs inside the outer CreateObject call, so the factory is used while that call is under
    // way. The CDynamicObject made here is what the outer call returns.
    CTypeFactory::RegisterClass(_T("TypeFactory.Inner"), &MakeDynamic);
    return CTypeFactory::CreateObject(_T("TypeFactory.Inner"));
}

}  // namespace

// Names are unique to this file: the registry lives as long as the library.
TEST(TypeFactory, TheFirstRegistrationOfANameWins)
{
    EXPECT_TRUE(CTypeFactory::RegisterClass(_T("TypeFactory.Sample"), &MakeSample));
    {
        ExpectAssertions refused(1);
        // The second creator for the name is refused with one assertion report, and CreateObject
        // below still builds a CSample.
        EXPECT_FALSE(CTypeFactory::RegisterClass(_T("TypeFactory.Sample"), &MakeDynamic));
    }
    std::unique_ptr<CDataObject> object(CTypeFactory::CreateObject(_T("TypeFactory.Sample")));
    EXPECT_NE(nullptr, dynamic_cast<CSample*>(object.get()));
    EXPECT_EQ(nullptr, CTypeFactory::CreateObject(_T("typefactory.sample")));   // case counts
    EXPECT_EQ(nullptr, CTypeFactory::CreateObject(_T("TypeFactory.Never")));
}

TEST(TypeFactory, ANullCreatorTakesTheNameAndCreatesNothing)
{
    EXPECT_TRUE(CTypeFactory::RegisterClass(_T("TypeFactory.Null"), nullptr));
    EXPECT_EQ(nullptr, CTypeFactory::CreateObject(_T("TypeFactory.Null")));
    // Declared at test scope so that it covers the refused registration on the next line.
    ExpectAssertions refused(1);
    EXPECT_FALSE(CTypeFactory::RegisterClass(_T("TypeFactory.Null"), &MakeSample));
}

TEST(TypeFactory, ACreatorMayUseTheFactoryOnItsOwnThread)
{
    EXPECT_TRUE(CTypeFactory::RegisterClass(_T("TypeFactory.Reentrant"), &MakeReentrant));
    std::unique_ptr<CDataObject> object(CTypeFactory::CreateObject(_T("TypeFactory.Reentrant")));
    EXPECT_NE(nullptr, dynamic_cast<CDynamicObject*>(object.get()));
}
