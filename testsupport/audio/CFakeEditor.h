/*
 * Stands in for a plug-in's editor and appends a word to the caller's log when it is attached,
 * detached, read from or deleted. A test sets valueCount before the state is read, then looks at
 * the log and the public fields. The window calls do nothing or give fixed answers, and Open
 * depends only on having a parent.
 */
#pragma once

#include "framework/audio/IPluginGUI.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/IWriteDataStream.h"

#include <string>
#include <vector>

namespace PluginTestSupport {

// An editor that records what the core does with it. Its state is "useDefault" and, when valueCount is set, that
// many numbers "v0", "v1", ... it reads (counting those found in valuesRead): a skin's state of many values.
class CFakeEditor : public virtual Morvik::Audio::Plugin::IPluginGUI
{
public:
    // The log is held by reference and written to by the destructor as well, so it must outlive
    // the editor.
    explicit CFakeEditor(std::vector<std::string>& log) : m_log(log) { }
    ~CFakeEditor() override { m_log.push_back("deleted"); }
    void OnIdle() override { }
    void SetPlugin(Morvik::Audio::Plugin::IPluginGUIConnections* connections) override
    {
        m_log.push_back(connections ? "attached" : "detached");
        // Kept without ownership; a null pointer means detached.
        attachedTo = connections;
    }
    bool Open(void* parent, const Morvik::Core::CStopCheck&) override { return parent != nullptr; }
    void Close() override { }
    void Show(bool) override { }
    void SetBounds(int32_t, int32_t, int32_t, int32_t) override { }
    void Redraw() override { }
    Morvik::Core::C2DSize GetSize() const override { return Morvik::Core::C2DSize(); }
    const char* GetTitle() const override { return ""; }
    void* GetNativeView() const override { return nullptr; }
    // Size, content and opacity changes share one provider, so a listener can't tell them apart by
    // their source.
    Morvik::Core::IEventProvider& GetSizeChangedEventProvider() override { return m_event; }
    Morvik::Core::IEventProvider& GetChangedEventProvider() override { return m_event; }
    float GetOpacity() const override { return 1.0f; }
    Morvik::Core::IEventProvider& GetOpacityChangedEventProvider() override { return m_event; }
    void FinishStateRead() override { }
    bool Serialize(Morvik::Serialization::IWriteDataStream& out) const override
    {
        // Only the flag is written, even when valueCount is set, so the numbers have to come from
        // a state built elsewhere.
        return out.WriteBool("useDefault", useDefault);
    }
    bool DeSerialize(const Morvik::Serialization::IReadDataStream& in) override
    {
        m_log.push_back("read");
        // Reset before reading, so neither the flag nor the count below carries over from an
        // earlier read.
        useDefault = true;
        in.ReadBool("useDefault", useDefault);
        valuesRead = 0;
        for (int i = 0; i < valueCount; ++i) {
            float value = 0.0f;
            // The number itself is thrown away and only the result of the read is added. A
            // valueCount of 3 asks for "v0", "v1" and "v2".
            valuesRead += in.ReadFloat(("v" + std::to_string(i)).c_str(), value);
        }
        return true;
    }
    Morvik::Audio::Plugin::IPluginGUIConnections* attachedTo = nullptr;
    bool useDefault = true;
    int valueCount = 0;
    int valuesRead = 0;

private:
    std::vector<std::string>& m_log;
    Morvik::Core::CEventProvider m_event;
};

} // namespace PluginTestSupport
