#include "effects/chorus/plugin/tests/PluginTestFixture.h"

#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Allocations made by this thread while counting is on.
thread_local bool tCounting = false;
thread_local long tAllocations = 0;

long AllocationCount()
{
    return tAllocations;
}

} // namespace

// The replaced new allocates with malloc, so free is the matching release;
// GCC cannot see that through the replacement.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every form of plain new and delete is replaced, so each allocation is released by its partner.
void* operator new(std::size_t size)
{
    if (tCounting)
        ++tAllocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (tCounting)
        ++tAllocations;
    return std::malloc(size ? size : 1);
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

namespace {

// A steady block allocates nothing: not with parameters moving, not with bypass fading.
TEST_F(PluginTest, SteadyBlocksDoNotAllocate)
{
    MorvikExt::RTASPlugin::CRTASEffectProcess* process = NewInstance();
    const int channels = process->GetCore().GetFilter()->GetProcessInfo().GetInputInfos().GetCount();
    for (int n : {32, 512, 4096}) {
        std::vector<std::vector<float>> in(
            static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(n), 0.25f)),
            out(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(n)));
        std::vector<float*> inputs, outputs;
        for (int c = 0; c < channels; ++c) {
            inputs.push_back(in[static_cast<size_t>(c)].data());
            outputs.push_back(out[static_cast<size_t>(c)].data());
        }
        process->Render(inputs.data(), outputs.data(), n); // warm-up: buffers sized for n
        group->SetControlValue(0, indices.back(), 1, INT32_MAX);
        process->Render(inputs.data(), outputs.data(), n);
        group->SetControlValue(0, indices.back(), 1, INT32_MIN);
        process->Render(inputs.data(), outputs.data(), n);
        tCounting = true;
        const long before = AllocationCount();
        for (int block = 0; block < 50; ++block) {
            process->GetInputAdapters().Adapter(1 + block % 8).SetValue(float(block % 3));
            if (block == 20)
                group->SetControlValue(0, indices.back(), 1, INT32_MAX);
            if (block == 30)
                group->SetControlValue(0, indices.back(), 1, INT32_MIN);
            if (block == 40)
                for (auto& channel : in)
                    std::fill(channel.begin(), channel.end(), 0.0f);
            process->Render(inputs.data(), outputs.data(), n);
        }
        tCounting = false;
        EXPECT_EQ(before, AllocationCount()) << "block size " << n;
        for (auto& channel : in)
            std::fill(channel.begin(), channel.end(), 0.25f);
    }
}

} // namespace
