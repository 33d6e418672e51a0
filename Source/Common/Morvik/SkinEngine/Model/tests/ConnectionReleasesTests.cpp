#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Source/Common/Morvik/SkinEngine/Core/CDynamicObjectsDictionary.h"
#include "Source/Common/Morvik/SkinEngine/Model/CConnectionReleases.h"

using namespace Morvik;
using namespace Morvik::SkinEngine;

namespace {

typedef ISkinDynamicObjectsDictionary::Entry Entry;
typedef Core::TIArgCommand<Entry&> Listener;
typedef Core::TIArgEventProvider<Entry&> Event;

class CObject : public Runtime::IDynamicObject
{
public:
    const Runtime::IRTTypeInfo* GetTypeInfo() const override { return nullptr; }
    const void* GetMember(const char*) const override { return nullptr; }
    void* GetMember(const char*) override { return nullptr; }
};

// A listener that counts its calls before it passes them on.
class CCountedListener : public Listener
{
public:
    CCountedListener(Listener* inner, int& calls) : inner(inner), m_calls(calls) { }
    void Execute(Entry& entry) override
    {
        ++m_calls;
        inner->Execute(entry);
    }
    Listener* const inner;

private:
    int& m_calls;
};

// An event of the dictionary whose listeners are counted when they run.
class CCountedEvent : public Event
{
public:
    CCountedEvent(Event& event, int& calls) : m_event(event), m_calls(calls) { }
    void AddListener(Listener* listener) override
    {
        m_counted.emplace_back(new CCountedListener(listener, m_calls));
        m_event.AddListener(m_counted.back().get());
    }
    void AddListener(Listener& listener) override { AddListener(&listener); }
    void RemoveListener(Listener*& listener, bool) override { RemoveListener(listener); }
    void RemoveListener(Listener* listener) override
    {
        // The counted ones are kept until the end: one may be running.
        for (const std::unique_ptr<CCountedListener>& counted : m_counted)
            if (counted->inner == listener)
                m_event.RemoveListener(counted.get());
    }

private:
    Event& m_event;
    int& m_calls;
    std::vector<std::unique_ptr<CCountedListener>> m_counted;
};

// A dictionary that counts the calls of the listeners of all its events.
class CCountingDictionary : public CDynamicObjectsDictionary
{
public:
    Event* GetObjectAddedEventProvider() override
    {
        return Counted(CDynamicObjectsDictionary::GetObjectAddedEventProvider());
    }
    Event* GetObjectRemovedEventProvider() override
    {
        return Counted(CDynamicObjectsDictionary::GetObjectRemovedEventProvider());
    }
    Event* GetIdAddedEventProvider(const char* id) override
    {
        return Counted(CDynamicObjectsDictionary::GetIdAddedEventProvider(id));
    }
    Event* GetIdRemovedEventProvider(const char* id) override
    {
        return Counted(CDynamicObjectsDictionary::GetIdRemovedEventProvider(id));
    }

    int calls = 0;

private:
    Event* Counted(Event* event)
    {
        std::unique_ptr<CCountedEvent>& counted = m_counted[event];
        if (!counted)
            counted.reset(new CCountedEvent(*event, calls));
        return counted.get();
    }

    std::map<Event*, std::unique_ptr<CCountedEvent>> m_counted;
};

// A connection that counts its undoings and redoings.
class CBinding : public CConnectionReleases::IBinding
{
public:
    explicit CBinding(int& undone, int& redone) : m_undone(undone), m_redone(redone) { }
    void Undo() override { ++m_undone; }
    bool Redo() override
    {
        ++m_redone;
        return true;
    }

private:
    int& m_undone;
    int& m_redone;
};

} // namespace

// A skin's collection items each keep the releases of their own connections: an object that leaves or comes
// back is told to the releases of its identifier only, not to every item's (which made a skin of 1,024 bound
// rows walk a million listeners while it closed).
TEST(ConnectionReleases, AnObjectLeavingOrComingBackIsToldToItsOwnReleasesOnly)
{
    const int kItems = 300;
    CObject objects[kItems];
    int undone = 0, redone = 0;
    {
        CCountingDictionary dictionary;
        std::vector<std::unique_ptr<CConnectionReleases>> items;
        for (int i = 0; i < kItems; ++i) {
            const std::string id = "item" + std::to_string(i) + ".p";
            dictionary.Add(id.c_str(), &objects[i], false);
            items.emplace_back(new CConnectionReleases(dictionary));
            items.back()->Add(id.c_str(), std::make_shared<CBinding>(undone, redone));
        }
        for (int i = 0; i < kItems; ++i)
            dictionary.Remove(("item" + std::to_string(i) + ".p").c_str());
        EXPECT_EQ(undone, kItems);
        EXPECT_LE(dictionary.calls, 2 * kItems) << "a removal was told to every item's releases";
        dictionary.calls = 0;
        for (int i = 0; i < kItems; ++i)
            dictionary.Add(("item" + std::to_string(i) + ".p").c_str(), &objects[i], false);
        EXPECT_EQ(redone, kItems);
        EXPECT_LE(dictionary.calls, 2 * kItems) << "an addition was told to every item's releases";
        // Released again once back; none after they are disconnected.
        dictionary.Remove("item0.p");
        EXPECT_EQ(undone, kItems + 1);
        for (const std::unique_ptr<CConnectionReleases>& item : items)
            item->Disconnect();
        dictionary.Remove("item1.p");
        dictionary.Add("item0.p", &objects[0], false);
    }
    EXPECT_EQ(undone, kItems + 1);
    EXPECT_EQ(redone, kItems);
}
