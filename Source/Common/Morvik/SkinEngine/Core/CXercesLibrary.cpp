#include "Source/Common/Morvik/SkinEngine/Core/CXercesLibrary.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

namespace Morvik {
namespace SkinEngine {

CXercesLibrary::CXercesLibrary()
{
    xercesc::XMLPlatformUtils::Initialize("en_US");
}

CXercesLibrary::~CXercesLibrary()
{
    xercesc::XMLPlatformUtils::Terminate();
}

bool CXercesLibrary::Acquire()
{
    try {
        // Made once, by the first thread to get here; a failure leaves it unmade.
        static const CXercesLibrary library;
        return true;
    } catch (const xercesc::XMLException&) {
        return false;
    }
}

} // namespace SkinEngine
} // namespace Morvik
