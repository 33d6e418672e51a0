/*
 * Times two costs of the Objective-C runtime: a message whose method is found in the superclass,
 * and a retain followed by a release. Both benchmarks take their receiver from one lazily built
 * class pair, look their selectors up before the timed loop and dispose of the object after it, so
 * the loop holds only the sends.
 */
#include "platform/objcruntime/ObjCEncoding.h"
#include "platform/objcruntime/ObjCRuntime.h"

#include <benchmark/benchmark.h>

using namespace Platform::ObjC;

namespace {

int Answer(id, SEL, int value)
{
    return value + 1;
}

Class BenchClass()
{
    // Built once and shared by both benchmarks, because allocating a class under a name already in
    // use yields Nil.
    static const Class cls = [] {
        const Class base = objc_allocateClassPair(RootClass(), "BenchBase", 0);
        AddMethod(base, sel_registerName("answer:"), Answer);
        objc_registerClassPair(base);
        const Class derived = objc_allocateClassPair(base, "BenchDerived", 0);
        objc_registerClassPair(derived);
        return derived;
    }();
    return cls;
}

// One message to a method the receiver's superclass implements.
void BM_MessageSend(benchmark::State& state)
{
    const id object = class_createInstance(BenchClass(), 0);
    const SEL answer = sel_registerName("answer:");
    int value = 0;
    for (auto _ : state) {
        // Each result is the next argument, so the sends form a chain and value goes 0, 1, 2 and
        // on.
        value = objc_msgSend<int>(object, answer, value);
        benchmark::DoNotOptimize(value);
    }
    object_dispose(object);
}
BENCHMARK(BM_MessageSend);

// A retain and a release of one object.
void BM_RetainRelease(benchmark::State& state)
{
    const id object = class_createInstance(BenchClass(), 0);
    const SEL retain = sel_registerName("retain");
    const SEL release = sel_registerName("release");
    for (auto _ : state) {
        // The retain comes first, taking the count from 1 to 2 and back; a release alone would
        // deallocate the object.
        objc_msgSend<id>(object, retain);
        objc_msgSend(object, release);
    }
    object_dispose(object);
}
BENCHMARK(BM_RetainRelease);

} // namespace
