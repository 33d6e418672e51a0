#pragma once
// The ordered, owning list of an instance's controls, reached by 1-based index.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CPluginControl;

class CPluginControlList
{
public:
    CPluginControlList() = default;
    // Deletes every control in order.
    ~CPluginControlList();
    CPluginControlList(const CPluginControlList&) = delete;
    CPluginControlList& operator=(const CPluginControlList&) = delete;

    // Appends and adopts a control; a null control throws CDAEError -7053.
    void Add(CPluginControl* control);
    // The control at a 1-based index; CDAEError -7300 when out of range. Inline, as the next: a
    // parameter's every change reaches its control through both.
    CPluginControl* Get(int32_t index) const
    {
        if (!IsValidIndex(index))
            ThrowBadIndex();
        return m_controls[size_t(index - 1)].get();
    }
    // Whether 1 <= index <= count.
    bool IsValidIndex(int32_t index) const { return index >= 1 && index <= GetCount(); }
    // Number of controls.
    int32_t GetCount() const { return int32_t(m_controls.size()); }

private:
    [[noreturn]] static void ThrowBadIndex();

    std::vector<std::unique_ptr<CPluginControl>> m_controls;
};
