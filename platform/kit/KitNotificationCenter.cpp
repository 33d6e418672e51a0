#include "platform/kit/KitNotificationCenter.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

namespace {

class CNotificationData : public CKitData
{
public:
    id name = nil;
    id object = nil;
};

struct CObserver
{
    id observer;
    SEL selector;
    std::string name;
    id object;
};

class CCenterData : public CKitData
{
public:
    std::vector<CObserver> observers;
};

id CenterDefault(id, SEL)
{
    static id center = [] {
        const id c = AllocInit(objc_getClass("NSNotificationCenter"));
        SetData(c, new CCenterData);
        return c;
    }();
    return center;
}

void CenterAddObserver(id self, SEL, id observer, SEL selector, id name, id object)
{
    Data<CCenterData>(self)->observers.push_back(CObserver{observer, selector, name ? Utf8Of(name) : "", object});
}

void CenterRemoveObserverNameObject(id self, SEL, id observer, id name, id object)
{
    std::vector<CObserver>& list = Data<CCenterData>(self)->observers;
    const std::string text = name ? Utf8Of(name) : "";
    list.erase(std::remove_if(list.begin(), list.end(),
                   [&](const CObserver& o) {
                       return o.observer == observer && (!name || o.name == text) && (!object || o.object == object);
                   }),
        list.end());
}

void CenterRemoveObserver(id self, SEL selector, id observer)
{
    CenterRemoveObserverNameObject(self, selector, observer, nil, nil);
}

void CenterPost(id self, SEL, id name, id object)
{
    const std::string text = Utf8Of(name);
    const id notification = AllocInit(objc_getClass("NSNotification"));
    CNotificationData* data = new CNotificationData;
    data->name = name;
    data->object = object;
    SetData(notification, data);
    const std::vector<CObserver> now = Data<CCenterData>(self)->observers;
    for (const CObserver& o : now) {
        if ((!o.name.empty() && o.name != text) || (o.object && o.object != object))
            continue;
        // Skip an observer removed by an earlier one.
        const std::vector<CObserver>& current = Data<CCenterData>(self)->observers;
        const bool still = std::any_of(current.begin(), current.end(), [&](const CObserver& c) {
            return c.observer == o.observer && c.selector == o.selector && c.name == o.name && c.object == o.object;
        });
        if (still)
            objc_msgSend(o.observer, o.selector, notification);
    }
    Release(notification);
}

} // namespace

void Post(const char* name, id object)
{
    objc_msgSend(CenterDefault(nil, nullptr), S("postNotificationName:object:"), ConstantString(name), object);
}

void RegisterNotificationCenter()
{
    const Class notification = DefineClass("NSNotification", nullptr, true);
    AddMethod(notification, "name", DataField<&CNotificationData::name>);
    AddMethod(notification, "object", DataField<&CNotificationData::object>);
    const Class center = DefineClass("NSNotificationCenter", nullptr, true);
    AddClassMethod(center, "defaultCenter", CenterDefault);
    AddMethod(center, "addObserver:selector:name:object:", CenterAddObserver);
    AddMethod(center, "removeObserver:name:object:", CenterRemoveObserverNameObject);
    AddMethod(center, "removeObserver:", CenterRemoveObserver);
    AddMethod(center, "postNotificationName:object:", CenterPost);
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
