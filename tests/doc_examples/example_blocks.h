// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// A command that a document shows, as a reader would type it after the
// prompt, with the output it shows below it.
struct DocExample {
    std::string document;
    int line = 0;  // the command's, counted from 1
    std::string command;
    // False for a command named without its output (a manual page's list of
    // examples): it has only to run.
    bool outputShown = true;
    std::vector<std::string> shown;
    bool manPage = false;  // the shown lines are roff text in the document
};

// The `$ ` lines of the fenced blocks of a Markdown text, each with the lines
// up to the next prompt or the block's end (trailing blank lines left out).
std::vector<DocExample> MarkdownExamples(const std::string& text, const std::string& document);

// Of a manual page: the `$ ` lines of its .EX/.EE blocks with their output,
// and the commands its EXAMPLES section names in bold under .TP, unescaped.
std::vector<DocExample> ManPageExamples(const std::string& text, const std::string& document);

// By the file's name: a manual page (NAME.1, NAME.1.in) or Markdown.
std::vector<DocExample> DocumentExamples(const std::string& path);

// Roff's escapes of an example's text, both ways: `\-`, `\e`, `\\`, `\&`.
std::string RoffText(const std::string& roff);
std::string RoffLine(const std::string& text);
