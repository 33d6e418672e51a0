#include "framework/foundation/containers/CNamedAttributes.h"
#include "framework/foundation/containers/VariableSubstitution.h"

#include <gtest/gtest.h>

using Morvik::Containers::CNamedAttributes;
using Morvik::Containers::SubstituteInText;
using Morvik::Containers::SubstituteVariables;
using Morvik::Core::CCharString;

namespace {

TEST(VariableSubstitution, ReplacesNamesEnclosedInDelimiters)
{
    CNamedAttributes variables;
    variables.SetAttribute("a", "x");
    variables.SetAttribute("b", "y");
    variables.SetAttribute("one", "1");
    variables.SetAttribute("dollar", "$a$");
    variables.SetAttribute("", "E");
    struct SCase
    {
        const char* text;
        bool changed;
        const char* expected;
    };
    const SCase cases[] = {
        {"$a$", true, "x"},
        {"a$a$", true, "ax"},
        {"$c$", false, "$c$"},
        // The delimiter that closed a replaced name opens no other.
        {"$a$b$", true, "xb$"},
        {"$one$ and $c$", true, "1 and $c$"},
        {"$one$$one$", true, "11"},
        // An unknown name's closing delimiter opens the next candidate.
        {"$c$a$", true, "$cx"},
        {"$", false, "$"},
        {"no variables", false, "no variables"},
        {"", false, ""},
        // Inserted values are not scanned again.
        {"[$dollar$]", true, "[$a$]"},
        // An empty name is looked up like any other.
        {"$$", true, "E"},
        {"w=$a$px", true, "w=xpx"},
    };
    for (const SCase& c : cases) {
        CCharString text(c.text);
        EXPECT_EQ(SubstituteInText(variables, text, '$'), c.changed) << c.text;
        EXPECT_STREQ(text.GetString(), c.expected) << c.text;
    }
}

TEST(VariableSubstitution, OtherDelimiters)
{
    CNamedAttributes variables;
    variables.SetAttribute("i", "3");
    CCharString text("item%i%");
    EXPECT_TRUE(SubstituteInText(variables, text, '%'));
    EXPECT_STREQ(text.GetString(), "item3");
    CCharString untouched("item$i$");
    EXPECT_FALSE(SubstituteInText(variables, untouched, '%'));
    EXPECT_FALSE(SubstituteInText(variables, untouched, '\0'));
    EXPECT_STREQ(untouched.GetString(), "item$i$");
}

TEST(VariableSubstitution, SubstituteVariablesRewritesOnlyChangedValues)
{
    CNamedAttributes variables;
    variables.SetAttribute("skin", "dark");
    variables.SetAttribute("n", "2");

    CNamedAttributes element;
    element.SetAttribute("image", "$skin$/knob$n$.png");
    element.SetAttribute("id", "gain");
    element.SetAttribute("unknown", "$missing$");
    EXPECT_TRUE(SubstituteVariables(variables, element, '$'));
    EXPECT_STREQ(element.GetAttribute("image"), "dark/knob2.png");
    EXPECT_STREQ(element.GetAttribute("id"), "gain");
    EXPECT_STREQ(element.GetAttribute("unknown"), "$missing$");
    EXPECT_EQ(element.GetCount(), 3u);

    // Nothing left to replace.
    EXPECT_FALSE(SubstituteVariables(variables, element, '$'));
    CNamedAttributes empty;
    EXPECT_FALSE(SubstituteVariables(variables, empty, '$'));
}

} // namespace
