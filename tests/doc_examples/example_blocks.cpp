// SPDX-License-Identifier: GPL-3.0-or-later
#include "example_blocks.h"

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

namespace {

// Finds the example commands in a document, with the output shown below them and the line each
// stands on. Markdown fences and manual page .EX blocks are fed line by line to a shared block
// reader, which starts an example at each prompt and gives it the lines that follow. Manual pages
// are unescaped on the way in, and RoffLine does the reverse for output going back into them.
constexpr char kPrompt[] = "$ ";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A text shorter than `start` compares unequal rather than throwing, so short and empty lines need
// no check.
bool StartsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

// Blank lines before the next prompt or the block's end only space the document out; they are not
// output.
void DropTrailingBlanks(std::vector<DocExample>& examples) {
    if (examples.empty()) return;
    std::vector<std::string>& shown = examples.back().shown;
    while (!shown.empty() && shown.back().find_first_not_of(" \t") == std::string::npos)
        shown.pop_back();
}

// Collects the prompts and output of one block's lines, already unescaped.
class BlockReader {
public:
    BlockReader(std::vector<DocExample>& examples, const std::string& document, bool manPage)
        : examples_(examples), document_(document), manPage_(manPage) {}

    void Line(const std::string& text, int number) {
        if (StartsWith(text, kPrompt)) {
            DropTrailingBlanks(examples_);
            DocExample example;
            example.document = document_;
            example.line = number;
            example.command = text.substr(2);
            example.manPage = manPage_;
            examples_.push_back(example);
            inExample_ = true;
        } else if (inExample_) {
            // Lines of a block before its first prompt belong to no example and are dropped.
            examples_.back().shown.push_back(text);
        }
    }
    // Clearing the flag keeps the next block's text from being added to this block's last example.
    void End() {
        if (inExample_) DropTrailingBlanks(examples_);
        inExample_ = false;
    }

private:
    std::vector<DocExample>& examples_;
    std::string document_;
    bool manPage_;
    bool inExample_ = false;
};

}  // namespace

std::vector<DocExample> MarkdownExamples(const std::string& text, const std::string& document) {
    std::vector<DocExample> examples;
    BlockReader block(examples, document, false);
    bool fenced = false;
    const std::vector<std::string> lines = Lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (StartsWith(lines[i], "```")) {
            if (fenced) block.End();
            fenced = !fenced;
        } else if (fenced) {
            block.Line(lines[i], static_cast<int>(i + 1));
        }
    }
    return examples;
}

// Reads each backslash together with the character after it, so "\-\-json" gives "--json" and
// "\\-" gives "\-". A backslash at the very end stays.
std::string RoffText(const std::string& roff) {
    std::string text;
    for (std::size_t i = 0; i < roff.size(); ++i) {
        if (roff[i] != '\\' || i + 1 == roff.size()) {
            text += roff[i];
            continue;
        }
        switch (const char escaped = roff[++i]) {
            case '-':
                text += '-';
                break;
            case 'e':
            case '\\':
                text += '\\';
                break;
            case '&':
                break;
            default:  // a named character or a font change, left as it is
                text += std::string("\\") + escaped;
        }
    }
    return text;
}

// A leading dot or apostrophe would make roff take the line as a request, so "\&" goes before it:
// ".5 a-b" becomes "\&.5 a\-b". RoffText turns the result back into the same text.
std::string RoffLine(const std::string& text) {
    std::string roff = text.empty() || (text[0] != '.' && text[0] != '\'') ? "" : "\\&";
    for (const char c : text) {
        if (c == '\\')
            roff += "\\e";
        else if (c == '-')
            roff += "\\-";
        else
            roff += c;
    }
    return roff;
}

// Reads .EX blocks in every section, but commands in bold only under an EXAMPLES heading and
// directly after .TP, where they are the tag of a described item.
std::vector<DocExample> ManPageExamples(const std::string& text, const std::string& document) {
    std::vector<DocExample> examples;
    BlockReader block(examples, document, true);
    bool inExamples = false, inEx = false, afterTp = false;
    const std::regex bold(R"(^\.B\s+(kelvo-cli\b.*)$)");
    const std::vector<std::string> lines = Lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const int number = static_cast<int>(i + 1);
        std::smatch command;
        if (StartsWith(line, ".SH")) inExamples = line.find("EXAMPLES") != std::string::npos;
        if (StartsWith(line, ".EX")) {
            inEx = true;
        } else if (StartsWith(line, ".EE")) {
            block.End();
            inEx = false;
        } else if (inEx) {
            block.Line(RoffText(line), number);
        } else if (inExamples && afterTp && std::regex_match(line, command, bold)) {
            DocExample example;
            example.document = document;
            example.line = number;
            example.command = RoffText(command[1].str());
            // The text below such a command describes it, so there is no output to compare or
            // replace.
            example.outputShown = false;
            example.manPage = true;
            examples.push_back(example);
        }
        // Set last, so that the test above sees whether the previous line was .TP.
        afterTp = StartsWith(line, ".TP");
    }
    return examples;
}

// Picks the reader by file name: "x.1" and "x.1.in" are manual pages, all else is Markdown. A file
// that cannot be opened reads as empty text and gives no examples.
std::vector<DocExample> DocumentExamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    static const std::regex manPage(R"(\.[1-9](\.in)?$)");
    if (std::regex_search(path, manPage)) return ManPageExamples(text, path);
    return MarkdownExamples(text, path);
}
