#pragma once

namespace Morvik {
namespace DataModel {

// The copies of a thread proxy over a value kept by value (Holder: one float
// or one text): the published one read on the target thread and the latest
// one the source side received.
template <class T, class Holder>
class TMTProxyValueStore
{
public:
    // What the proxy answers.
    typedef T Value;

    // Both copies from the source (source thread).
    template <class C>
    void Connect(C& source)
    {
        m_published.Set(source.GetValue());
        m_latest.TakeFrom(m_published);
    }
    // Nothing to release.
    void Disconnect() { }
    // Records the source's value; true when it differs from the published one.
    template <class C>
    bool Receive(C& source)
    {
        m_latest.Set(source.GetValue());
        return m_published.Differs(m_latest.Get());
    }
    // Takes the latest value; true when the published one changed.
    bool Publish() { return m_published.TakeFrom(m_latest); }
    // The published value.
    T Get() const { return m_published.Get(); }
    // Publishes a written value at once; true when it differed.
    bool BeforeWrite(T value)
    {
        if (!m_published.Differs(value))
            return false;
        m_published.Set(value);
        return true;
    }
    // Nothing more once the source has the value.
    void AfterWrite() { }

private:
    Holder m_published;
    Holder m_latest;
};

} // namespace DataModel
} // namespace Morvik
