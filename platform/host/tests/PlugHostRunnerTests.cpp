// The program tests' launcher: what a test gives a child wins over what the test process inherited, also through
// a shell (which keeps the last of two variables of one name).
#include "PlugHostRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace PlugHost {
namespace {

TEST(SpawnProgramTest, AGivenVariableReplacesTheInheritedOneAndOthersPassThrough)
{
    setenv("MORVIK_SPAWN_GIVEN", "inherited", 1);
    setenv("MORVIK_SPAWN_KEPT", "inherited", 1);
    const struct
    {
        const char* check;
        int status;
    } kCases[] = {
        {"test \"$MORVIK_SPAWN_GIVEN\" = given", 0},
        {"test \"$MORVIK_SPAWN_KEPT\" = inherited", 0},
        // A name that merely starts like a given one is not replaced.
        {"test \"$MORVIK_SPAWN_GIVEN_LONGER\" = inherited", 0},
    };
    setenv("MORVIK_SPAWN_GIVEN_LONGER", "inherited", 1);
    for (const auto& row : kCases)
        EXPECT_EQ(
            row.status, WaitForProgram(SpawnProgram({"sh", "-c", row.check}, nullptr, {"MORVIK_SPAWN_GIVEN=given"})))
            << row.check;
    unsetenv("MORVIK_SPAWN_GIVEN");
    unsetenv("MORVIK_SPAWN_KEPT");
    unsetenv("MORVIK_SPAWN_GIVEN_LONGER");
}

} // namespace
} // namespace PlugHost
