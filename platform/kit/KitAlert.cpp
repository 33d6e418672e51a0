#include "platform/kit/KitAlert.h"

#include "platform/desktop/Desktop.h"

#include <string>

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

namespace {

class CAlertData : public CKitData
{
public:
    std::string message;
    std::string informative;
    int style = 0;
};

CAlertData& AlertData(id self)
{
    return EnsureData<CAlertData>(self);
}

void AlertSetInformative(id self, SEL, id text)
{
    AlertData(self).informative = Utf8Of(text);
}

void AlertSetMessage(id self, SEL, id text)
{
    AlertData(self).message = Utf8Of(text);
}

void AlertSetStyle(id self, SEL, int style)
{
    AlertData(self).style = style;
}

int AlertRunModal(id self, SEL)
{
    const CAlertData& data = AlertData(self);
    return 1000 + D::Desktop::Get().RunAlert(data.style, data.message, data.informative);
}

} // namespace

void RegisterAlert()
{
    const Class alert = DefineClass("NSAlert", nullptr, true);
    AddMethod(alert, "init", InitWithData<CAlertData>, "@@:");
    AddMethod(alert, "setInformativeText:", AlertSetInformative, "v@:@");
    AddMethod(alert, "setMessageText:", AlertSetMessage, "v@:@");
    AddMethod(alert, "setAlertStyle:", AlertSetStyle, "v@:i");
    AddMethod(alert, "runModal", AlertRunModal, "i@:");
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
