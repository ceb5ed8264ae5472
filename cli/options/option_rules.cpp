// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options/option_rules.h"

#include "bench/kind_descriptor.h"

namespace {

// Finds options that are valid one by one but do not go together. ParseArguments asks once the
// options of a test or of "all" have been read without error; the import, database and compare
// commands do not pass through here. The general table is searched first, and the one for single
// runs only when several copies are asked for. The first rule that is broken supplies the message,
// so the order of the rows decides what the user reads.
bool IsAll(const CliOptions& o) { return o.command == CliCommand::All; }
// True for --copies 1 as well, since it asks whether the option was given and not how many copies
// it names.
bool CopiesOrScaling(const CliOptions& o) { return o.copies || o.scaling; }
bool IsCpuOrFpu(const CliOptions& o) { return IsKind(o.test, &KindDescriptor::runsInCopies); }
// Under "all" the test field keeps its default, None, which is why the --partition rule asks for
// IsAll separately.
bool UsesPartition(const CliOptions& o) { return IsKind(o.test, &KindDescriptor::usesPartition); }

struct Rule {
    // Answers true when the options break the rule. The lambdas in the tables capture nothing, so
    // they convert to this plain function pointer.
    bool (*broken)(const CliOptions& options);
    const char* message;
};

// In the order they are checked: the first broken one is reported.
const Rule kRules[] = {
    {[](const CliOptions& o) { return o.partition && !UsesPartition(o) && !IsAll(o); },
     "--partition applies to the hdd test only"},
    {[](const CliOptions& o) { return o.saveFile && IsAll(o); },
     "--save applies to a single test, not to all"},
    {[](const CliOptions& o) { return IsAll(o) && CopiesOrScaling(o); },
     "--copies and --scaling apply to the cpu and fpu tests, not to all"},
    {[](const CliOptions& o) { return (o.runs || o.runsAuto) && CopiesOrScaling(o); },
     "--runs repeats a single run: it cannot go with --copies or --scaling"},
    {[](const CliOptions& o) { return o.warmup && CopiesOrScaling(o); },
     "--warmup runs a single run first: it cannot go with --copies or --scaling"},
    {[](const CliOptions& o) { return o.precisionPercent && !o.runsAuto; },
     "--precision says when --runs auto stops: add --runs auto"},
    {[](const CliOptions& o) { return o.maxRuns && !o.runsAuto; },
     "--max-runs says when --runs auto stops: add --runs auto"},
    {[](const CliOptions& o) { return o.copies && !IsCpuOrFpu(o); },
     "--copies applies to the cpu and fpu tests only"},
    {[](const CliOptions& o) { return o.scaling && !IsCpuOrFpu(o); },
     "--scaling applies to the cpu and fpu tests only"},
    {[](const CliOptions& o) { return o.scaling && o.copies.has_value(); },
     "--scaling chooses the numbers of copies itself: leave out --copies"},
    {[](const CliOptions& o) { return o.plotFile && IsAll(o); },
     "--plot draws one test's timeline or the --scaling curve: it cannot go with all"},
    {[](const CliOptions& o) { return o.plotFile && o.copies; },
     "--plot draws one run's timeline or the --scaling curve: it cannot go with --copies"},
};

// What holds single runs only: the databases and the metrics. The message ends
// with what ran several copies.
const Rule kSingleRunsOnly[] = {
    {[](const CliOptions& o) { return o.saveFile.has_value(); },
     "--save works on single runs, as the databases hold them: it cannot go with "},
    {[](const CliOptions& o) { return o.compare; },
     "--compare works on single runs, as the databases hold them: it cannot go with "},
    {[](const CliOptions& o) { return o.openMetricsFile.has_value(); },
     "--openmetrics writes a single run's metrics: it cannot go with "},
};

const char* SeveralCopies(const CliOptions& o) {
    if (o.scaling) return "--scaling";
    // One copy counts as a single run: --copies 1 --save passes, while --copies 2 --save is
    // refused with a message ending in "--copies above 1".
    return o.copies && *o.copies > 1 ? "--copies above 1" : nullptr;
}

}  // namespace

std::string OptionConflict(const CliOptions& options) {
    for (const Rule& rule : kRules)
        if (rule.broken(options)) return rule.message;
    // The general rules have refused --scaling together with --copies by now, so at most one of
    // the two can be the cause named here.
    if (const char* several = SeveralCopies(options))
        for (const Rule& rule : kSingleRunsOnly)
            if (rule.broken(options)) return rule.message + std::string(several);
    return {};
}
