/*
 * Tests commands that bind an object to one of its member functions and run it later, through
 * ICommand where nothing is passed in, or through an Execute that takes an argument or returns a
 * result. CBase records its calls in public fields, which the tests read afterwards. The targets
 * are locals declared before the commands that point to them, so they outlive them.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/foundation/core/TArgCommand.h"
#include "framework/foundation/core/TArgCommandWrapper.h"
#include "framework/foundation/core/TArgReturnCommand.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/core/TConstArgCommand.h"
#include "framework/foundation/core/TConstCommand.h"
#include "framework/foundation/core/TMethodCommand.h"
#include "framework/foundation/core/TReturnCommand.h"

using namespace Morvik::Core;

namespace {

class CBase
{
public:
    virtual ~CBase() { }
    // Appending shows both which version ran and how often.
    virtual void Hit() { calls += "base;"; }
    void Add(int v) { sum += v; }
    void Read(int v) const { seen = v; }
    void ReadRef(const int& v) const { seen = v; }
    void Peek() const { ++peeks; }
    int Answer() { return 42; }
    bool IsLong(const std::string& s) { return s.size() > 3; }

    std::string calls;
    int sum = 0;
    // Mutable, so that the const methods can leave a trace too.
    mutable int seen = 0;
    mutable int peeks = 0;
};

class CDerived : public CBase
{
public:
    void Hit() override { calls += "derived;"; }
};

} // namespace

TEST(Commands, VirtualMemberRunsTheTargetsOverride)
{
    CDerived target;
    // A pointer to a virtual member is resolved when called, so naming CBase::Hit still runs the
    // override of the target.
    TCommand<CBase> command(&target, &CBase::Hit);
    ICommand& plain = command;
    plain.Execute();
    plain.Execute();
    EXPECT_EQ(target.calls, "derived;derived;");
}

// The member fixed when compiled runs like a bound one, in a command of two pointers (a widget's
// listeners are made of these).
TEST(Commands, FixedMemberRunsTheTargetsOverrideInTwoPointers)
{
    CDerived target;
    TMethodCommand<CBase, &CBase::Hit> command(&target);
    ICommand& plain = command;
    plain.Execute();
    plain.Execute();
    EXPECT_EQ(target.calls, "derived;derived;");
    // The member is a template argument and takes no space in the object; storing a pointer to it
    // would make the command larger.
    EXPECT_EQ(2 * sizeof(void*), sizeof(command));
}

TEST(Commands, ArgumentAndResultForms)
{
    CBase target;
    TArgCommand<CBase, int> add(&target, &CBase::Add);
    add.Execute(3);
    add.Execute(4);
    EXPECT_EQ(target.sum, 7);

    const CBase& constTarget = target;
    TConstArgCommand<CBase, int> read(&constTarget, &CBase::Read);
    read.Execute(9);
    EXPECT_EQ(target.seen, 9);

    TConstCommand<CBase> peek(&constTarget, &CBase::Peek);
    peek.Execute();
    EXPECT_EQ(target.peeks, 1);

    TReturnCommand<CBase, int> answer(&target, &CBase::Answer);
    EXPECT_EQ(answer.Execute(), 42);

    // The result type comes before the argument type. The literals become temporary strings that
    // live until the call is over.
    TArgReturnCommand<CBase, bool, const std::string&> isLong(&target, &CBase::IsLong);
    EXPECT_TRUE(isLong.Execute("long"));
    EXPECT_FALSE(isLong.Execute("no"));
}

TEST(Commands, WrapperRunsTheArgumentCommandWithTheStoredArgument)
{
    CBase target;
    // The command passed in is a temporary, so the wrapper needs its own copy to run later. Two
    // runs with the stored 5 give 10.
    TArgCommandWrapper<TArgCommand<CBase, int>> wrapper(TArgCommand<CBase, int>(&target, &CBase::Add), 5);
    ICommand& plain = wrapper;
    plain.Execute();
    plain.Execute();
    EXPECT_EQ(target.sum, 10);

    // A reference argument refers to the caller's object, read at each run.
    int value = 1;
    typedef TConstArgCommand<CBase, const int&> CReadRef;
    TArgCommandWrapper<CReadRef> readLater(CReadRef(&target, &CBase::ReadRef), value);
    value = 8;
    readLater.Execute();
    EXPECT_EQ(target.seen, 8);
}
