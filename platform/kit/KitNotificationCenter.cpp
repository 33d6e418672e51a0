#include "platform/kit/KitNotificationCenter.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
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
    // Tells the registrations apart, also an equal one added again.
    uint64_t serial;
};

// Observers by the object they watch (nil: any object), each list in the order of registration: a post
// looks at those of its object and of any object only, not at every view's observer of its own frame.
class CCenterData : public CKitData
{
public:
    std::unordered_map<id, std::vector<CObserver>> byObject;
    // The objects each observer watches, for a removal that names no object.
    std::unordered_map<id, std::unordered_set<id>> objectsOf;
    std::unordered_set<uint64_t> live;
    uint64_t nextSerial = 0;
    size_t weighed = 0;
};

CCenterData& CenterOf(id center)
{
    return *Data<CCenterData>(center);
}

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
    CCenterData& center = CenterOf(self);
    const uint64_t serial = center.nextSerial++;
    center.byObject[object].push_back(CObserver{observer, selector, name ? Utf8Of(name) : "", serial});
    center.objectsOf[observer].insert(object);
    center.live.insert(serial);
}

void CenterRemoveObserverNameObject(id self, SEL, id observer, id name, id object)
{
    CCenterData& center = CenterOf(self);
    const auto watched = center.objectsOf.find(observer);
    if (watched == center.objectsOf.end())
        return;
    const std::string text = name ? Utf8Of(name) : "";
    // Without an object the observer goes from every object it watches.
    std::vector<id> objects;
    if (object) {
        if (watched->second.count(object))
            objects.push_back(object);
    } else {
        objects.assign(watched->second.begin(), watched->second.end());
    }
    for (const id watchedObject : objects) {
        std::vector<CObserver>& list = center.byObject[watchedObject];
        bool kept = false;
        list.erase(std::remove_if(list.begin(), list.end(),
                       [&](const CObserver& o) {
                           if (o.observer != observer)
                               return false;
                           if (name && o.name != text) {
                               kept = true;
                               return false;
                           }
                           center.live.erase(o.serial);
                           return true;
                       }),
            list.end());
        if (list.empty())
            center.byObject.erase(watchedObject);
        if (!kept)
            watched->second.erase(watchedObject);
    }
    if (watched->second.empty())
        center.objectsOf.erase(watched);
}

void CenterRemoveObserver(id self, SEL selector, id observer)
{
    CenterRemoveObserverNameObject(self, selector, observer, nil, nil);
}

// Adds to calls the observers of list that take the notification named text.
void CollectObservers(CCenterData& center, id object, const std::string& text, std::vector<CObserver>& calls)
{
    const auto found = center.byObject.find(object);
    if (found == center.byObject.end())
        return;
    for (const CObserver& o : found->second) {
        ++center.weighed;
        if (o.name.empty() || o.name == text)
            calls.push_back(CObserver{o.observer, o.selector, std::string(), o.serial});
    }
}

void CenterPost(id self, SEL, id name, id object)
{
    CCenterData& center = CenterOf(self);
    const std::string text = Utf8Of(name);
    std::vector<CObserver> calls;
    CollectObservers(center, nil, text, calls);
    if (object) {
        const size_t anyObject = calls.size();
        CollectObservers(center, object, text, calls);
        // Called in the order they were added, whichever object they watch.
        std::inplace_merge(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(anyObject), calls.end(),
            [](const CObserver& a, const CObserver& b) { return a.serial < b.serial; });
    }
    if (calls.empty())
        return;
    const id notification = AllocInit(objc_getClass("NSNotification"));
    CNotificationData* data = new CNotificationData;
    data->name = name;
    data->object = object;
    SetData(notification, data);
    for (const CObserver& o : calls)
        // Skip an observer removed by an earlier one.
        if (center.live.count(o.serial))
            objc_msgSend(o.observer, o.selector, notification);
    Release(notification);
}

} // namespace

void Post(const char* name, id object)
{
    objc_msgSend(CenterDefault(nil, nullptr), S("postNotificationName:object:"), ConstantString(name), object);
}

size_t ObserversWeighed()
{
    return CenterOf(CenterDefault(nil, nullptr)).weighed;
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
