/*
 * Tests how CCodeModule turns an address into a base address, a path and a file name of a loaded
 * image. A null address gives the image that holds the framework's own code. ExecutablePath asks
 * /proc/self/exe for an independent answer, so the tests need Linux, and they expect the program
 * to be called foundation_tests.
 */
#include "framework/foundation/system/CCodeModule.h"

#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>

#include "testsupport/core/CTempFolder.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using Morvik::System::CCodeModule;

namespace {

std::string ExecutablePath()
{
    char path[PATH_MAX + 1];
    // readlink adds no NUL, so the string is built from the length returned; a failure gives "".
    const ssize_t n = readlink("/proc/self/exe", path, PATH_MAX);
    return n > 0 ? std::string(path, size_t(n)) : std::string();
}

// Does nothing: just its address is used, as a place inside the test program.
void FunctionOfThisImage()
{
}

TEST(CodeModule, FindsTheImageThatHoldsThisCode)
{
    const CCodeModule own = CCodeModule::FromAddress(nullptr);
    const CCodeModule test = CCodeModule::FromAddress(reinterpret_cast<const void*>(&FunctionOfThisImage));
    // The framework is linked statically into the test program: one image.
    EXPECT_NE(own.GetBaseAddress(), nullptr);
    EXPECT_EQ(own.GetBaseAddress(), test.GetBaseAddress());
    EXPECT_STREQ(own.GetPath(), test.GetPath());
    EXPECT_STREQ(own.GetFileName(), "foundation_tests");
    // The main program's path is absolute whatever it was started as.
    EXPECT_EQ(std::string(own.GetPath()), ExecutablePath());
}

TEST(CodeModule, FindsASharedLibraryByAnAddressInIt)
{
    const CCodeModule library
        = CCodeModule::FromAddress(reinterpret_cast<const void*>(&xercesc::XMLPlatformUtils::Terminate));
    const CCodeModule own = CCodeModule::FromAddress(nullptr);
    EXPECT_NE(library.GetBaseAddress(), own.GetBaseAddress());
    // rfind with position 0 can match at the start alone, so this tests the prefix and lets the
    // rest of the file name vary.
    EXPECT_EQ(std::string(library.GetFileName()).rfind("libxerces-c", 0), 0u) << library.GetPath();
}

// A library loaded by a relative path (here one that begins with "-") is known by its absolute path.
TEST(CodeModule, ALibraryLoadedByARelativePathHasAnAbsolutePath)
{
    const CTempFolder folder("codemodule");
    ASSERT_EQ(0, mkdir(folder.Path("-lib").c_str(), 0755));
    std::filesystem::copy_file("/usr/lib/x86_64-linux-gnu/libz.so.1", folder.Path("-lib/libcopy.so"));
    char* previous = getcwd(nullptr, 0);
    ASSERT_EQ(0, chdir(folder.Path().c_str()));
    void* library = dlopen("-lib/libcopy.so", RTLD_NOW | RTLD_LOCAL);
    // The old directory is restored before the lookup, so joining the relative name to the current
    // directory at that point would give a wrong path.
    EXPECT_EQ(0, chdir(previous));
    std::free(previous);
    ASSERT_NE(nullptr, library) << dlerror();
    // The lookup has to come before dlclose, while the address still belongs to a loaded image.
    const CCodeModule module = CCodeModule::FromAddress(dlsym(library, "zlibVersion"));
    EXPECT_EQ(folder.Path("-lib/libcopy.so"), module.GetPath());
    EXPECT_STREQ("libcopy.so", module.GetFileName());
    dlclose(library);
}

TEST(CodeModule, FileNameIsTheTextAfterTheLastSeparator)
{
    const CCodeModule module = CCodeModule::FromAddress(nullptr);
    const std::string path = module.GetPath();
    ASSERT_FALSE(path.empty());
    // Without a separator rfind gives npos, and npos + 1 wraps to 0, which would keep the whole
    // path.
    EXPECT_EQ(std::string(module.GetFileName()), path.substr(path.rfind('/') + 1));
}

TEST(CodeModule, AddressOutsideEveryImageFallsBackToTheExecutable)
{
    int onTheStack = 0;
    const CCodeModule module(&onTheStack);
    // The base address stays the address passed in, though the path falls back to the
    // executable's.
    EXPECT_EQ(module.GetBaseAddress(), &onTheStack);
    EXPECT_EQ(std::string(module.GetPath()), ExecutablePath());
    EXPECT_STREQ(module.GetFileName(), "foundation_tests");
}

TEST(CodeModule, DestroyForgetsThePath)
{
    CCodeModule module(nullptr);
    EXPECT_STRNE(module.GetPath(), "");
    module.Destroy();
    EXPECT_STREQ(module.GetPath(), "");
    EXPECT_STREQ(module.GetFileName(), "");
    module.Destroy();
}

} // namespace
