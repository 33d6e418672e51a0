/*
 * Tests the replacement of delimited names, such as $name$, by values looked up in a
 * CNamedAttributes. SubstituteInText works on one string and SubstituteVariables on the values of
 * a whole attribute set; both return whether something was replaced. Results longer than the given
 * cap are cut there, which bounds the growth when a value is fed back into its own variable.
 */
#include "framework/foundation/containers/CNamedAttributes.h"
#include "framework/foundation/containers/VariableSubstitution.h"

#include <gtest/gtest.h>

#include <cstring>

using Morvik::Containers::CNamedAttributes;
using Morvik::Containers::SubstituteInText;
using Morvik::Containers::SubstituteVariables;
using Morvik::Core::CCharString;

namespace {

// The cap no string can pass.
const int kNoCap = CCharString::kMaxLength;

TEST(VariableSubstitution, ReplacesNamesEnclosedInDelimiters)
{
    CNamedAttributes variables;
    variables.SetAttribute("a", "x");
    variables.SetAttribute("b", "y");
    variables.SetAttribute("one", "1");
    // The value itself looks like a reference, which lets a case below show that inserted text
    // stays as it is.
    variables.SetAttribute("dollar", "$a$");
    variables.SetAttribute("", "E");
    struct SCase
    {
        const char* text;
        bool changed;
        const char* expected;
    };
    // In "$c$a$" the name c is unknown, so "$c" is kept and the second delimiter starts "$a$",
    // giving "$cx". In "$a$b$" the second delimiter is used up by the replacement, so the last one
    // has no partner and stays.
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
        EXPECT_EQ(SubstituteInText(variables, text, '$', kNoCap), c.changed) << c.text;
        EXPECT_STREQ(text.GetString(), c.expected) << c.text;
    }
}

TEST(VariableSubstitution, OtherDelimiters)
{
    CNamedAttributes variables;
    variables.SetAttribute("i", "3");
    CCharString text("item%i%");
    EXPECT_TRUE(SubstituteInText(variables, text, '%', kNoCap));
    EXPECT_STREQ(text.GetString(), "item3");
    CCharString untouched("item$i$");
    EXPECT_FALSE(SubstituteInText(variables, untouched, '%', kNoCap));
    // A null character as the delimiter replaces nothing.
    EXPECT_FALSE(SubstituteInText(variables, untouched, '\0', kNoCap));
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
    // True because at least one value changed, even though the other two did not. Both references
    // within the image value are replaced in a single call.
    EXPECT_TRUE(SubstituteVariables(variables, element, '$', kNoCap));
    EXPECT_STREQ(element.GetAttribute("image"), "dark/knob2.png");
    EXPECT_STREQ(element.GetAttribute("id"), "gain");
    EXPECT_STREQ(element.GetAttribute("unknown"), "$missing$");
    EXPECT_EQ(element.GetCount(), 3u);

    // Nothing left to replace.
    EXPECT_FALSE(SubstituteVariables(variables, element, '$', kNoCap));
    CNamedAttributes empty;
    EXPECT_FALSE(SubstituteVariables(variables, empty, '$', kNoCap));
}

} // namespace

namespace {

TEST(VariableSubstitution, CappedResultsAreCutAtTheCap)
{
    CNamedAttributes variables;
    variables.SetAttribute("a", "xyz");
    struct SCase
    {
        const char* text;
        int cap;
        bool changed;
        const char* expected;
    };
    // The cap limits the whole result, not just the inserted part: "$a$12345" becomes "xyz12345"
    // and is cut to "xyz12" at 5. With a cap of 3 the cut falls before the variable, yet the text
    // still counts as changed.
    const SCase cases[] = {
        {"$a$$a$", 100, true, "xyzxyz"},
        {"$a$$a$", 4, true, "xyzx"},
        {"12345$a$", 3, true, "123"},
        {"$a$12345", 5, true, "xyz12"},
        {"$a$", 0, true, ""},
        // Nothing to replace: the text is left as it is, whatever its length.
        {"123456", 2, false, "123456"},
    };
    for (const SCase& c : cases) {
        CCharString text(c.text);
        EXPECT_EQ(c.changed, SubstituteInText(variables, text, '$', c.cap)) << c.text;
        EXPECT_STREQ(c.expected, text.GetString()) << c.text << " cap " << c.cap;
    }
}

TEST(VariableSubstitution, DoublingAVariableStopsAtTheCap)
{
    CNamedAttributes variables;
    variables.SetAttribute("a", "xxxx");
    // The value doubles from 4 to 8, 16 and so on up to 512. The eighth round would give 1024 and
    // is cut to 1001, where the remaining rounds hold it. Without the cap, 40 doublings would ask
    // for over four million million characters.
    for (int i = 0; i < 40; ++i) {
        // Built anew in each round, because the substitution overwrites the text.
        CCharString doubled("$a$$a$");
        SubstituteInText(variables, doubled, '$', 1001);
        variables.SetAttribute("a", doubled.GetString());
    }
    EXPECT_EQ(1001, static_cast<int>(std::strlen(variables.GetAttribute("a"))));

    CNamedAttributes target;
    target.SetAttribute("v", "$a$$a$");
    target.SetAttribute("w", "plain");
    // The cap applies to each value by itself: the doubled one is cut to ten characters, while the
    // plain one has nothing to replace and is left alone.
    EXPECT_TRUE(SubstituteVariables(variables, target, '$', 10));
    EXPECT_STREQ("xxxxxxxxxx", target.GetAttribute("v"));
    EXPECT_STREQ("plain", target.GetAttribute("w"));
}

} // namespace
