/*
 * Checks the rule for names of new selectors: an accepted name gives an empty optional, a refused
 * one gives the title and text of a message. Blanks, clashes with existing names and characters
 * that would break the CSS are each refused under a title of their own.
 */
#include "styleeditor/rules/SelectorName.h"

#include <gtest/gtest.h>

TEST(SelectorName, RefusesBlanksBrokenCssAndNamesInUse) {
    // "DIV.pgm P" shows that a rule already held may contain a space, though a newly typed name
    // may not.
    const std::vector<std::string> existing = {"BODY", ".pgob", "DIV.pgm P"};
    struct Case {
        std::string name;
        const char* title;   // nullptr: accepted
    };
    const Case cases[] = {
        {" lead", "Space Not Allowed"},
        {"mid dle", "Space Not Allowed"},
        {"trail ", "Space Not Allowed"},
        {".PGOB", nullptr},   // a class of its own: class names keep their case
        {"body", "Name In Use"},
        {"H1{color:red", "Character Not Allowed"},
        {"H1}", "Character Not Allowed"},
        {"a;b", "Character Not Allowed"},
        {"p/*x", "Character Not Allowed"},
        {"p\tq", "Character Not Allowed"},
        {std::string("p\nq"), "Character Not Allowed"},
        {std::string("p\x7fq"), "Character Not Allowed"},
        {"DIV.note:hover", nullptr},
        {"A[href]", nullptr},
        {"p/q", nullptr},
        {".pgob2", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto refusal = CheckSelectorName(c.name, existing);
        if (!c.title) {
            EXPECT_FALSE(refusal.has_value());
            continue;
        }
        // Stops the test on an empty result, since the next line reads through the optional.
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->title, c.title);
    }
}

TEST(SelectorName, MessagesNameTheProblem) {
    EXPECT_EQ(CheckSelectorName("a b", {})->text, "Space not allowed in selector name");
    EXPECT_EQ(CheckSelectorName("Body", {"BODY"})->text, "There's already a selector with the name Body");
}
