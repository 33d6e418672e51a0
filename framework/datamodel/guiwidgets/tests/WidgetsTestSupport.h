#pragma once

#include "framework/datamodel/CCaptureParam.h"
#include "framework/foundation/core/IEventProvider.h"
#include "framework/foundation/core/TCommand.h"

#include <string>

namespace WidgetsTest {

// Counts the notifications of one event while registered on it.
class CCounter
{
public:
    explicit CCounter(Morvik::Core::IEventProvider& event) : m_event(event), m_command(this, &CCounter::Hit)
    {
        m_event.AddListener(&m_command);
    }
    ~CCounter() { m_event.RemoveListener(&m_command); }
    CCounter(const CCounter&) = delete;
    CCounter& operator=(const CCounter&) = delete;
    void Hit() { ++count; }
    int count = 0;

private:
    Morvik::Core::IEventProvider& m_event;
    Morvik::Core::TCommand<CCounter> m_command;
};

// A parameter of the data model with a given type, range, default and value,
// counting the begins and ends of its edits.
class CTestParam : public Morvik::DataModel::Objects::CCaptureParam
{
public:
    CTestParam(int type, float min, float max, float defaultValue, float value)
        : begins(GetBeginCaptureEvent()), ends(GetEndCaptureEvent())
    {
        Morvik::DataModel::Objects::CParamInfo& info = GetParamInfo();
        info.SetType(type);
        info.SetMin(min);
        info.SetMax(max);
        info.SetDefault(defaultValue);
        SetValue(value);
    }
    // True when every begun edit has ended.
    bool Balanced() const { return !IsCapturing() && begins.count == ends.count; }

    CCounter begins;
    CCounter ends;
};

} // namespace WidgetsTest

namespace WidgetsTest {

// Switches LC_NUMERIC to a locale whose decimal separator is a comma for the
// life of the object: an installed one, else one built once with localedef
// into a private folder. IsActive is false when neither is possible.
class CCommaLocale
{
public:
    CCommaLocale();
    ~CCommaLocale();
    CCommaLocale(const CCommaLocale&) = delete;
    CCommaLocale& operator=(const CCommaLocale&) = delete;
    bool IsActive() const { return m_active; }

private:
    std::string m_previous;
    bool m_active = false;
};

} // namespace WidgetsTest
