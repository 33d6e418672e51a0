// The deliverable installs every framework load-time unit itself: with no
// set-up call, each registered pair can be created by its identifiers.
#include "framework/audio/CMIDICCSetting.h"
#include "framework/foundation/runtime/CObjectsFactory.h"
#include "framework/foundation/runtime/Identifiers.h"
#include "framework/foundation/runtime/LoadTimeRegistrations.h"
#include "framework/foundation/serialization/CDataBuffer.h"
#include "framework/math/IBinaryFunction.h"
#include "framework/math/IConstant.h"
#include "framework/math/IFunction.h"
#include "host/library/CProcessGroup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace Morvik::Runtime;

namespace {

// The type identifier of an object created under interfaceId, then deletes it;
// null for an interface this test does not know.
const char* TypeIdAndDelete(void* object, const char* interfaceId)
{
    const char* typeId = nullptr;
    if (std::strcmp(interfaceId, InterfaceIds::IFunction) == 0) {
        std::unique_ptr<Morvik::Math::IFunction> function(static_cast<Morvik::Math::IFunction*>(object));
        typeId = function->GetTypeId();
    } else if (std::strcmp(interfaceId, InterfaceIds::IBinaryFunction) == 0) {
        std::unique_ptr<Morvik::Math::IBinaryFunction> function(static_cast<Morvik::Math::IBinaryFunction*>(object));
        typeId = function->GetTypeId();
    } else if (std::strcmp(interfaceId, InterfaceIds::IConstant) == 0) {
        std::unique_ptr<Morvik::Math::IConstant> constant(static_cast<Morvik::Math::IConstant*>(object));
        typeId = constant->GetTypeId();
    } else if (std::strcmp(interfaceId, ClassIds::CDataBuffer) == 0) {
        std::unique_ptr<Morvik::Serialization::CDataBuffer> cell(
            static_cast<Morvik::Serialization::CDataBuffer*>(object));
        typeId = ClassIds::CDataBuffer;
    } else if (std::strcmp(interfaceId, ClassIds::CMIDICCSetting) == 0) {
        std::unique_ptr<Morvik::Audio::Plugin::CMIDICCSetting> setting(
            static_cast<Morvik::Audio::Plugin::CMIDICCSetting*>(object));
        typeId = ClassIds::CMIDICCSetting;
    }
    return typeId;
}

} // namespace

TEST(DeliverableRegistrations, EveryUnitsClassesAreCreatableByIdentifier)
{
    // The group factory is the deliverable's own code: it is linked, so are its units.
    std::unique_ptr<CProcessGroup> group(CProcessGroup::CreateProcessGroup());
    ASSERT_TRUE(group);
    bool unitSeen[kLoadTimeUnitCount] = {};
    for (const SLoadTimeRegistration& entry : kLoadTimeRegistrations) {
        const bool asItself = std::strcmp(entry.classId, entry.interfaceId) == 0;
        // A math class created as itself cannot be deleted here without its
        // type; its interface row, made by the same unit, is checked instead.
        if (asItself && entry.unit == ELoadTimeUnit::MathLibrary)
            continue;
        void* object = CreateObject(entry.classId, entry.interfaceId);
        ASSERT_NE(nullptr, object) << entry.className;
        EXPECT_STREQ(entry.classId, TypeIdAndDelete(object, entry.interfaceId)) << entry.className;
        unitSeen[int(entry.unit)] = true;
    }
    for (int unit = 0; unit < kLoadTimeUnitCount; ++unit)
        EXPECT_TRUE(unitSeen[unit]) << "unit " << unit;
}

TEST(DeliverableRegistrations, UnregisteredPairsAreRefused)
{
    EXPECT_EQ(nullptr, CreateObject(ClassIds::CMIDICCSetting, InterfaceIds::IFunction));
    EXPECT_EQ(nullptr, CreateObject("{00000000-0000-0000-0000-000000000000}", InterfaceIds::IConstant));
}
