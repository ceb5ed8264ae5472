// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>
#include <vector>

#include "bench/page_view.h"

// A PageView that keeps the controls' state and a log of every call, in order.
class RecordingView : public PageView {
public:
    // An entry reads like "picture Cpu Running". The argument's type picks the Name overload, so
    // the button and the picture each get their word from their own table.
    void SetButtonPicture(PageButton b, PagePicture p) override {
        pictures[b] = p;
        Log("picture " + Name(b) + " " + Name(p));
    }
    void EnableButton(PageButton b, bool on) override {
        enabled[b] = on;
        Log(std::string(on ? "enable " : "disable ") + Name(b));
    }
    void SetStatusText(const std::string& text) override {
        status = text;
        Log("status " + text);
    }
    // Range and position are kept as given, with no clamping, so a test can see a position that
    // exceeds the maximum.
    void SetProgressRange(unsigned maximum) override {
        progressMax = maximum;
        Log("range " + std::to_string(maximum));
    }
    void SetProgressPosition(unsigned position) override {
        progress = position;
        Log("position " + std::to_string(position));
    }
    void StartTimer(int id, unsigned ms) override {
        timers[id] = ms;
        Log("start " + std::to_string(id) + " " + std::to_string(ms));
    }
    // Erasing the entry leaves in `timers` just those started and not stopped since. Stopping an
    // id that isn't running changes nothing there but is still logged.
    void StopTimer(int id) override {
        timers.erase(id);
        Log("stop " + std::to_string(id));
    }
    int ListCount(PageList l) const override { return static_cast<int>(Lines(l).size()); }
    // An index outside the list throws std::out_of_range, which fails the test at the faulty call.
    std::string ListLine(PageList l, int i) const override { return Lines(l).at(i); }
    void AppendListLine(PageList l, const std::string& text) override {
        lists[l].push_back(text);
        Log("append " + Name(l) + " " + text);
    }
    void SelectListLine(PageList l, int i) override {
        selected[l] = i;
        Log("select " + Name(l) + " " + std::to_string(i));
    }
    // Only the lines go; an index stored by SelectListLine stays in `selected`.
    void ClearList(PageList l) override {
        lists[l].clear();
        Log("clear " + Name(l));
    }
    void ShowExclamation(const std::string& text) override {
        boxes.push_back("! " + text);
        Log("box! " + text);
    }
    void ShowInformation(const std::string& text) override {
        boxes.push_back("i " + text);
        Log("boxi " + text);
    }

    // Keeps the outcome, then hands it to the base class, so recording doesn't replace what
    // PageView does with it.
    void ShowOutcome(const RunOutcome& outcome) override {
        outcomes.push_back(outcome);
        PageView::ShowOutcome(outcome);
    }

    // Looks the list up with find, as operator[] would insert an entry and can't be used in a
    // const method. A list never written to gives an empty vector.
    std::vector<std::string> Lines(PageList l) const {
        auto it = lists.find(l);
        return it == lists.end() ? std::vector<std::string>() : it->second;
    }

    // The enumerator's value is the index, so the words must follow the enum's order. A new
    // enumerator without a word here would read past the array.
    static std::string Name(PageButton b) {
        static const char* names[] = {"Change", "Cpu", "Fpu", "2D", "Hdd"};
        return names[static_cast<int>(b)];
    }
    static std::string Name(PagePicture p) {
        static const char* names[] = {"Cpu", "Fpu", "2D", "Hdd", "Running"};
        return names[static_cast<int>(p)];
    }
    static std::string Name(PageList l) {
        static const char* names[] = {"Settings", "Cpu", "Fpu", "2D", "Hdd"};
        return names[static_cast<int>(l)];
    }

    // A key is present only after the matching setter was called for it.
    std::map<PageButton, PagePicture> pictures;
    std::map<PageButton, bool> enabled;
    std::map<int, unsigned> timers;
    std::map<PageList, std::vector<std::string>> lists;
    std::map<PageList, int> selected;
    std::vector<std::string> boxes;
    std::vector<RunOutcome> outcomes;
    std::string status;
    unsigned progressMax = 0, progress = 0;
    std::vector<std::string> log;

private:
    void Log(const std::string& entry) { log.push_back(entry); }
};
