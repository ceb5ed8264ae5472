// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the commands that the README, docs/ and the manual pages show, in a scratch
// folder. `check` runs them short and compares the shape of their output with
// the documents'; `print` runs them as documented and prints their output,
// ready to paste into the documents; `write` also puts it there.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "example_blocks.h"
#include "example_session.h"
#include "output_shape.h"

namespace {

constexpr char kUsage[] =
    "Usage: doc_examples check|print|write [--short] --cli KELVO_CLI --scratch FOLDER "
    "[--examples FOLDER] DOCUMENT... [--optional DOCUMENT...]\n";

// Where the documents' shipped example files are, as the documents name them
// from the sources' top folder.
constexpr char kExamplesFolder[] = "docs/examples";

struct Arguments {
    bool print = false;
    bool write = false;
    bool shortRuns = true;
    std::string cli, scratch, examples;
    std::vector<std::string> documents;
    // Documents that may show no example (a guide of prose and tables); the
    // others must show one, or their examples went unseen.
    std::set<std::string> optional;
};

void AddDocument(Arguments& arguments, const std::string& document, bool optional) {
    arguments.documents.push_back(document);
    if (optional) arguments.optional.insert(document);
}

bool Parse(int argc, char** argv, Arguments& arguments) {
    if (argc < 2) return false;
    const std::string mode = argv[1];
    if (mode != "check" && mode != "print" && mode != "write") return false;
    arguments.write = mode == "write";
    arguments.print = mode == "print" || arguments.write;
    arguments.shortRuns = !arguments.print;
    bool optional = false;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--optional")
            optional = true;
        else if (argument == "--short")
            arguments.shortRuns = true;
        else if (argument == "--cli" && i + 1 < argc)
            arguments.cli = argv[++i];
        else if (argument == "--scratch" && i + 1 < argc)
            arguments.scratch = argv[++i];
        else if (argument == "--examples" && i + 1 < argc)
            arguments.examples = argv[++i];
        else
            AddDocument(arguments, argument, optional);
    }
    return !arguments.cli.empty() && !arguments.scratch.empty() && !arguments.documents.empty();
}

struct Ran {
    DocExample example;
    CommandPlan plan;
    ExampleRun run;
};

std::string Where(const DocExample& example) {
    return example.document + ":" + std::to_string(example.line);
}

void PrintLines(const std::vector<std::string>& lines, bool roff) {
    for (const std::string& line : lines)
        std::printf("%s\n", (roff ? RoffLine(line) : line).c_str());
}

// Each command's bound, past which it is ended and fails rather than stalls
// the test; run as documented, a series of full runs takes minutes.
std::chrono::seconds Limit(bool shortRuns) { return std::chrono::seconds(shortRuns ? 300 : 3600); }

// A home folder on no disk file system (a chroot whose root is no mount
// point) offers no drive C: the examples that need it are not run, and say why.
std::string WhyNoDriveC(ExampleSession& session) {
    const ExampleRun run =
        session.Run(PlanCommand("kelvo-cli partitions", session.Tmp(), false), Limit(false));
    if (run.exitStatus == 0) return {};
    std::string why = "this machine offers no drive C:";
    for (const std::string& line : run.lines) why += " " + line;
    return why;
}

bool NeedsDriveC(const std::string& command) {
    static const std::regex needs(R"(\bkelvo-cli (hdd|partitions)\b)");
    return std::regex_search(command, needs);
}

std::vector<Ran> RunAll(const Arguments& arguments, ExampleSession& session, int& faults) {
    std::vector<Ran> ran;
    const std::string noDriveC = WhyNoDriveC(session);
    for (const std::string& document : arguments.documents) {
        const std::vector<DocExample> examples = DocumentExamples(document);
        if (examples.empty() && !arguments.optional.count(document)) {
            std::printf("FAIL %s: no example found (\"$ \" lines in its example blocks)\n",
                        document.c_str());
            ++faults;
        }
        for (const DocExample& example : examples) {
            CommandPlan plan = PlanCommand(example.command, session.Tmp(), session.ShortRuns());
            if (plan.notRun.empty() && !noDriveC.empty() && NeedsDriveC(example.command))
                plan.notRun = noDriveC;
            ExampleRun run;
            if (plan.notRun.empty() && plan.fault.empty())
                run = session.Run(plan, Limit(session.ShortRuns()));
            ran.push_back({example, plan, run});
        }
    }
    return ran;
}

void Print(const std::vector<Ran>& ran) {
    for (const Ran& r : ran) {
        if (!r.plan.notRun.empty() || !r.plan.fault.empty()) {
            std::printf("==> %s, not run: %s <==\n\n", Where(r.example).c_str(),
                        (r.plan.fault.empty() ? r.plan.notRun : r.plan.fault).c_str());
            continue;
        }
        std::printf("==> %s, exit status %d <==\n", Where(r.example).c_str(), r.run.exitStatus);
        PrintLines({"$ " + r.example.command}, r.example.manPage);
        if (r.example.outputShown) PrintLines(r.run.lines, r.example.manPage);
        std::printf("\n");
    }
}

std::vector<std::string> FileLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Puts each example's fresh output in place of the lines it shows, from the
// end of each document back, so that the earlier examples' lines stay where
// they were found; the document is replaced by a new file.
bool Write(const std::vector<Ran>& ran) {
    std::map<std::string, std::vector<const Ran*>> byDocument;
    for (const Ran& r : ran)
        if (r.example.outputShown && r.plan.notRun.empty() && r.plan.fault.empty())
            byDocument[r.example.document].push_back(&r);
    for (const auto& [document, examples] : byDocument) {
        std::vector<std::string> lines = FileLines(document);
        for (auto r = examples.rbegin(); r != examples.rend(); ++r) {
            const auto first = lines.begin() + (*r)->example.line;
            lines.erase(first, first + static_cast<std::ptrdiff_t>((*r)->example.shown.size()));
            std::vector<std::string> fresh;
            for (const std::string& line : (*r)->run.lines)
                fresh.push_back((*r)->example.manPage ? RoffLine(line) : line);
            lines.insert(lines.begin() + (*r)->example.line, fresh.begin(), fresh.end());
        }
        const std::string next = document + ".new";
        std::ofstream out(next, std::ios::binary);
        for (const std::string& line : lines) out << line << "\n";
        out.close();
        std::error_code error;
        if (!out || (std::filesystem::rename(next, document, error), error)) {
            std::fprintf(stderr, "doc_examples: cannot write %s\n", document.c_str());
            return false;
        }
    }
    return true;
}

// The standing notes that the documents show and this machine prints too.
std::set<std::string> SharedNotes(const std::vector<Ran>& ran) {
    std::vector<std::string> shown, printed;
    for (const Ran& r : ran) {
        shown.insert(shown.end(), r.example.shown.begin(), r.example.shown.end());
        printed.insert(printed.end(), r.run.lines.begin(), r.run.lines.end());
    }
    const std::set<std::string> machine = StandingNotes(printed);
    std::set<std::string> shared;
    for (const std::string& note : StandingNotes(shown))
        if (machine.count(note)) shared.insert(note);
    return shared;
}

// A command named without its output has only to end well, or with one of
// the verdicts its plan allows.
std::vector<std::string> StatusFaults(const Ran& r) {
    const std::vector<int>& verdicts = r.plan.verdicts;
    if (r.run.exitStatus == 0 ||
        std::find(verdicts.begin(), verdicts.end(), r.run.exitStatus) != verdicts.end())
        return {};
    return {"exit status " + std::to_string(r.run.exitStatus)};
}

std::vector<std::string> Faults(const Ran& r, const std::set<std::string>& shared,
                                std::vector<std::string>& machineNotes) {
    if (!r.plan.fault.empty()) return {r.plan.fault};
    if (r.run.timedOut) return {"it ran past its time limit"};
    if (!r.example.outputShown) return StatusFaults(r);
    ShapeCheck check = CompareShape(r.example.shown, r.run.lines, shared);
    for (const std::string& note : check.machineNotes)
        machineNotes.push_back(Where(r.example) + ": " + note);
    return check.faults;
}

int Check(const std::vector<Ran>& ran, int faults) {
    const std::set<std::string> shared = SharedNotes(ran);
    std::vector<std::string> machineNotes;
    for (const Ran& r : ran) {
        const std::string where = Where(r.example) + ": $ " + r.example.command;
        if (!r.plan.notRun.empty()) {
            std::printf("not run %s\n    (%s)\n", where.c_str(), r.plan.notRun.c_str());
            continue;
        }
        const std::vector<std::string> found = Faults(r, shared, machineNotes);
        std::printf("%s %s\n", found.empty() ? "ok" : "FAIL", where.c_str());
        for (const std::string& fault : found) std::printf("    %s\n", fault.c_str());
        if (found.empty()) continue;
        ++faults;
        std::printf("    It printed (as run: %s):\n", r.plan.shell.c_str());
        for (const std::string& line : r.run.lines) std::printf("    | %s\n", line.c_str());
    }
    std::printf("\nStanding notes compared wherever shown: %zu\n", shared.size());
    if (!machineNotes.empty())
        std::printf("Notes that depend on the machine or the moment, not compared:\n");
    for (const std::string& note : machineNotes) std::printf("    %s\n", note.c_str());
    return faults == 0 ? 0 : 1;
}

}  // namespace

// An exception that escapes ends the program by abort, which CTest reports as a failure.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    Arguments arguments;
    if (!Parse(argc, argv, arguments)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    ExampleSession session(arguments.cli, arguments.scratch, arguments.shortRuns);
    if (!session.Ready()) {
        std::fprintf(stderr, "doc_examples: cannot make a scratch folder in %s: %s\n",
                     arguments.scratch.c_str(), std::strerror(errno));
        return 1;
    }
    if (!arguments.examples.empty() && !session.Provide(arguments.examples, kExamplesFolder)) {
        std::fprintf(stderr, "doc_examples: cannot copy the example files of %s\n",
                     arguments.examples.c_str());
        return 1;
    }
    int faults = 0;
    const std::vector<Ran> ran = RunAll(arguments, session, faults);
    if (arguments.print) {
        Print(ran);
        if (arguments.write && !Write(ran)) ++faults;
        return faults == 0 ? 0 : 1;
    }
    return Check(ran, faults);
}
