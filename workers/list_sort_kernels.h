// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// One cycle of the list-sort workers: build a list of 2048 keys behind a head
// node, one heap allocation per node; bubble-sort it by relinking nodes; free it.

struct ListNode {
    std::int32_t key;
    ListNode* prev;
    ListNode* next;
};

struct FpuListNode {
    double key;
    FpuListNode* prev;
    FpuListNode* next;
};

constexpr int kListKeys = 2048;

// Head -1, then 2048, 2047, ..., 1025, then 1, 2, ..., 1024.
ListNode* BuildCpuList();
// Head -1.0, then (4194304 - i) * 0.0001 + 4194304.0 for i = 0..1023, then
// i * 419.4304 + 1.0 for i = 0..1023.
FpuListNode* BuildFpuList();

// What one sort did, for the tests; the workers sort without counting.
struct SortCounts {
    std::uint64_t passes = 0;
    std::uint64_t comparisons = 0;
    std::uint64_t exchanges = 0;
};

// Bubble-sorts the nodes behind head into rising key order by relinking them,
// passes from the second data node to the last until a pass exchanges nothing;
// the stop flag is tested before every comparison. False when it was seen: the
// list is then whole but partly sorted.
bool SortList(ListNode* head);
bool SortList(FpuListNode* head);
bool SortList(ListNode* head, SortCounts& counts);
bool SortList(FpuListNode* head, SortCounts& counts);

// Frees every node from head on, in list order.
void FreeList(ListNode* head);
void FreeList(FpuListNode* head);

// A whole cycle: build, sort, free. True when the sort was completed.
bool RunCpuListCycle();
bool RunFpuListCycle();
