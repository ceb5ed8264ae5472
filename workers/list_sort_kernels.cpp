// SPDX-License-Identifier: GPL-3.0-or-later
// This unit is compiled with flags of its own (KELVO_KERNEL_FLAGS in
// workers/CMakeLists.txt) that start its measured loops on 64-byte lines,
// so that the rate measures the machine, not where the linker put the loop.
#include "workers/list_sort_kernels.h"

#include "workers/worker_state.h"

namespace {

// Builds doubly linked lists whose first half falls and whose second half rises, sorts them by
// relinking, and frees them. One set of templates serves both node types; the overloads at the end
// only pick the node type and the counter. A cycle hands its list from build through sort to free,
// and a stop request cuts the sort short but not the freeing.
constexpr int kHalf = kListKeys / 2;

template <typename Node>
void FreeNodes(Node* node) {
    while (node != nullptr) {
        Node* next = node->next;
        delete node;
        node = next;
    }
}

// keyOf(n) gives the key of the n-th data node.
template <typename Node, typename KeyOf>
Node* BuildList(decltype(Node::key) headKey, KeyOf keyOf) {
    Node* head = new Node{headKey, nullptr, nullptr};
    Node* tail = head;
    try {
        for (int n = 0; n < kListKeys; ++n) {
            // The new node's null next keeps the list terminated after each step, so the handler
            // below can free it at any point.
            tail->next = new Node{keyOf(n), tail, nullptr};
            tail = tail->next;
        }
    } catch (...) {
        // A failed allocation must not leak the nodes already linked.
        FreeNodes(head);
        throw;
    }
    return head;
}

// The workers' policy: counts nothing, costs nothing.
struct NoCounting {
    void Pass() {}
    void Comparison() {}
    void Exchange() {}
};

struct Counting {
    // A reference, because Sort takes its counter by value and the counts must reach the caller.
    SortCounts& counts;
    void Pass() { ++counts.passes; }
    void Comparison() { ++counts.comparisons; }
    void Exchange() { ++counts.exchanges; }
};

template <typename Node, typename Counter>
bool Sort(Node* head, Counter counter) {
    if (head->next == nullptr) return true;
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        Node* node = head->next->next;
        while (node != nullptr) {
            if (StopRequested()) return false;
            counter.Comparison();
            Node* const prev = node->prev;
            Node* const next = node->next;
            // Strictly less: exchanging equal keys would set exchanged in every pass, and the loop
            // would never end.
            if (node->key < prev->key) {
                // prev is a data node, so it always has a predecessor: the head at least.
                Node* const before = prev->prev;
                before->next = node;
                prev->next = next;
                if (next != nullptr) next->prev = prev;
                node->next = prev;
                node->prev = before;
                prev->prev = node;
                exchanged = true;
                counter.Exchange();
            }
            // After an exchange, prev stands just before next, so the larger key is carried on: 3,
            // 1, 2 becomes 1, 3, 2 and then 1, 2, 3 in one pass; a second pass finds nothing to
            // exchange.
            node = next;
        }
        counter.Pass();
    }
    return true;
}

template <typename Node>
bool SortAndFree(Node* head) {
    const bool completed = SortList(head);
    FreeList(head);
    return completed;
}

}  // namespace

ListNode* BuildCpuList() {
    return BuildList<ListNode>(-1, [](int n) { return n < kHalf ? kListKeys - n : n - kHalf + 1; });
}

FpuListNode* BuildFpuList() {
    return BuildList<FpuListNode>(-1.0, [](int n) {
        // The largest rising key, 1023 * 419.4304 + 1.0 = 429078.2992, is below every falling key,
        // so the whole second half must move in front.
        return n < kHalf ? static_cast<double>(4194304 - n) * 0.0001 + 4194304.0
                         : static_cast<double>(n - kHalf) * 419.4304 + 1.0;
    });
}

bool SortList(ListNode* head) { return Sort(head, NoCounting{}); }
bool SortList(FpuListNode* head) { return Sort(head, NoCounting{}); }
bool SortList(ListNode* head, SortCounts& counts) { return Sort(head, Counting{counts}); }
bool SortList(FpuListNode* head, SortCounts& counts) { return Sort(head, Counting{counts}); }

void FreeList(ListNode* head) { FreeNodes(head); }
void FreeList(FpuListNode* head) { FreeNodes(head); }

bool RunCpuListCycle() { return SortAndFree(BuildCpuList()); }
bool RunFpuListCycle() { return SortAndFree(BuildFpuList()); }
