// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/change_settings.h"

#include <algorithm>

#include "bench/description_lines.h"
#include "bench/kind_descriptor.h"
#include "bench/run_length.h"
#include "bench/run_state.h"

// Stores the dialog's answer in the run globals and brings the page's lists in line with them.
// Without an answer the globals stay as they are and only the settings list is rebuilt.
void ApplySettingsOutcome(const std::optional<SettingsChoice>& ok, PageView& view) {
    if (ok) {
        const auto longest = static_cast<std::uint32_t>(kRunLengthSeconds.most);
        // The cap comes before the narrowing to 16 bits: 70000 is stored as 65535, where a bare
        // cast would give 4464.
        g_secondsPerBenchmark = static_cast<std::uint16_t>(std::min(ok->duration, longest));
        if (!ok->partition.empty()) g_hddPartition = ok->partition[0];
        for (const KindDescriptor& kind : KindDescriptors()) {
            if (!kind.usesPartition) continue;
            view.ClearList(kind.resultList);
            view.AppendListLine(kind.resultList, PartitionLine(g_hddPartition));
        }
        // The next result is line 1 again, as the end of a hard-disk run expects.
        g_hddRuns = 0;
    }
    view.ClearList(PageList::Settings);
    for (const std::string& line : SettingsLines(g_secondsPerBenchmark, g_hddPartition))
        view.AppendListLine(PageList::Settings, line);
}
