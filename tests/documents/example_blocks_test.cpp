// SPDX-License-Identifier: GPL-3.0-or-later
#include "example_blocks.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// A "$ " prompt starts an example only inside a fence: the one before the first fence, the recipe
// without a prompt and the indented line between fences must yield nothing, while a fence tagged
// yaml counts like a bare one.
TEST(MarkdownExamples, TakesThePromptsOfFencedBlocksWithTheirOutput) {
    const std::string text =
        "$ kelvo-cli outside   # not in a block\n"
        "```\n"
        "$ kelvo-cli cpu\n"
        "Score: 1\n"
        "\n"
        "Note: after a blank line\n"
        "\n"
        "$ kelvo-cli partitions\n"
        "C: \"/root\" [ext4]\n"
        "\n"
        "```\n"
        "```\n"
        "kelvo-cli cpu --save x     # no prompt: a recipe, not an example\n"
        "```\n"
        "    $ indented, not fenced\n"
        "```yaml\n"
        "$ cat /tmp/x\n"
        "```\n";
    const std::vector<DocExample> examples = MarkdownExamples(text, "README.md");
    ASSERT_EQ(examples.size(), 3u);
    EXPECT_EQ(examples[0].command, "kelvo-cli cpu");
    EXPECT_EQ(examples[0].line, 3);
    // A blank line within the output is kept; the one just before the next prompt is dropped.
    EXPECT_EQ(examples[0].shown, (Lines{"Score: 1", "", "Note: after a blank line"}));
    EXPECT_EQ(examples[1].command, "kelvo-cli partitions");
    EXPECT_EQ(examples[1].shown, (Lines{"C: \"/root\" [ext4]"}));
    EXPECT_EQ(examples[2].command, "cat /tmp/x");
    EXPECT_TRUE(examples[2].shown.empty());
    for (const DocExample& example : examples) {
        EXPECT_TRUE(example.outputShown);
        EXPECT_FALSE(example.manPage);
    }
}

// A .B command counts under the EXAMPLES heading but not under OPTIONS or SEE ALSO; a prompt
// between .EX and .EE counts together with its output.
TEST(ManPageExamples, TakesExampleBlocksAndTheNamedCommandsOfItsExamples) {
    const std::string text =
        ".SH OPTIONS\n"
        ".TP\n"
        ".B kelvo-cli \\-\\-json\n"
        "an option, not an example.\n"
        ".SH EXAMPLES\n"
        ".TP\n"
        ".B kelvo-cli cpu \\-\\-seconds 10\n"
        "a ten-second CPU test, which prints\n"
        ".EX\n"
        "$ kelvo-cli cpu \\-\\-seconds 10\n"
        "\\&.dotted \\e path\n"
        ".EE\n"
        ".SH SEE ALSO\n"
        ".TP\n"
        ".B kelvo-cli partitions\n";
    const std::vector<DocExample> examples = ManPageExamples(text, "kelvo-cli.1");
    ASSERT_EQ(examples.size(), 2u);
    EXPECT_EQ(examples[0].command, "kelvo-cli cpu --seconds 10");
    // A command named by .B comes without output, which outputShown tells apart from a prompt that
    // printed nothing.
    EXPECT_FALSE(examples[0].outputShown);
    EXPECT_EQ(examples[0].line, 7);
    EXPECT_EQ(examples[1].command, "kelvo-cli cpu --seconds 10");
    EXPECT_TRUE(examples[1].outputShown);
    // The \& guard before the dot vanishes, and \e reads back as one backslash.
    EXPECT_EQ(examples[1].shown, (Lines{".dotted \\ path"}));
    EXPECT_TRUE(examples[1].manPage);
}

TEST(RoffLine, EscapesWhatRoffTextReadsBack) {
    const std::pair<std::string, std::string> cases[] = {
        {"--seconds 10", "\\-\\-seconds 10"},
        {".starts with a dot", "\\&.starts with a dot"},
        {"'quoted", "\\&'quoted"},
        {"a \\ b", "a \\e b"},
        {"", ""},
    };
    // Checked in both directions, so an escape that RoffText cannot undo fails here.
    for (const auto& [text, roff] : cases) {
        EXPECT_EQ(RoffLine(text), roff);
        EXPECT_EQ(RoffText(roff), text);
    }
}

}  // namespace
