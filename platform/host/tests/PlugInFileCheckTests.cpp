// The look at a plug-in file before loading: a cut anywhere is refused with
// one line, the whole file passes.
#include "PlugHostRunner.h"
#include "platform/host/CPlugHostError.h"
#include "platform/host/PlugInFileCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace PlugHost {
namespace {

#ifdef PLUGHOST_ZANDOR_MONO
const char* const kPlugIn = PLUGHOST_ZANDOR_MONO;
#else
const char* const kPlugIn = nullptr;
#endif

TEST(PlugInFileCheckTest, CutFilesAreRefusedWholeFilesPass)
{
    if (!kPlugIn)
        GTEST_SKIP() << "the deliverables are not part of this build";
    std::ifstream in(kPlugIn, std::ios::binary);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NO_THROW(CheckPlugInFile(kPlugIn));
    CScratchFolder scratch;
    const std::string path = scratch.Path("cut.so");
    // The fixed lengths need a plug-in longer than 5000 bytes, since substr stops at the end and a
    // shorter file would be written whole. The last length drops a single byte.
    for (size_t length :
        {size_t(0), size_t(4), size_t(63), size_t(64), size_t(5000), whole.size() / 2, whole.size() - 1}) {
        // The temporary stream closes at the end of the statement, so the cut is written out
        // before the check reads it; opening it again truncates the previous cut.
        std::ofstream(path, std::ios::binary) << whole.substr(0, length);
        try {
            CheckPlugInFile(path);
            ADD_FAILURE() << "a file cut at " << length << " bytes passed";
        } catch (const CPlugHostError& error) {
            EXPECT_NE(std::string::npos, std::string(error.what()).find(path)) << error.what();
        }
    }
}

} // namespace
} // namespace PlugHost
