// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "workers/list_sort_kernels.h"
#include "workers/worker_state.h"

namespace {

// The keys behind the head, checking every link both ways on the walk.
template <typename Node>
std::vector<decltype(Node::key)> KeysBehindHead(const Node* head) {
    std::vector<decltype(Node::key)> keys;
    // EXPECT rather than ASSERT here, because the fatal form can stand only in a function that
    // returns void.
    EXPECT_EQ(head->prev, nullptr);
    for (const Node* node = head->next; node != nullptr; node = node->next) {
        EXPECT_EQ(node->prev->next, node);
        keys.push_back(node->key);
    }
    return keys;
}

template <typename Node>
class ListSort : public ::testing::Test {
protected:
    void SetUp() override { g_stopFlag = 0; }
    void TearDown() override { g_stopFlag = 0; }

    // Specialised for each node type below, ahead of the first test that uses it, as the language
    // requires.
    static Node* Build();
};

template <>
ListNode* ListSort<ListNode>::Build() {
    return BuildCpuList();
}
template <>
FpuListNode* ListSort<FpuListNode>::Build() {
    return BuildFpuList();
}

using NodeTypes = ::testing::Types<ListNode, FpuListNode>;
TYPED_TEST_SUITE(ListSort, NodeTypes);

TYPED_TEST(ListSort, OneCompleteSortMakesTheSameMovesAndLeavesTheKeysRising) {
    TypeParam* const head = TestFixture::Build();
    const auto before = KeysBehindHead(head);
    SortCounts counts;
    ASSERT_TRUE(SortList(head, counts));
    // The keys fall over 1024 places and then rise, all of the second half being smaller. The
    // smallest key has 1024 larger ones before it and moves one place forward a pass; one more
    // pass finds nothing to exchange.
    EXPECT_EQ(counts.passes, 1025u);
    // Each pass compares all 2047 neighbouring pairs: 1025 * 2047 = 2098175.
    EXPECT_EQ(counts.comparisons, 2098175u);
    // An exchange of neighbours mends one wrongly ordered pair: 1024 * 1023 / 2 = 523776 within
    // the falling half and 1024 * 1024 = 1048576 across the halves.
    EXPECT_EQ(counts.exchanges, 1572352u);

    EXPECT_EQ(head->key, -1);
    const auto after = KeysBehindHead(head);
    ASSERT_EQ(after.size(), static_cast<std::size_t>(kListKeys));
    for (std::size_t n = 1; n < after.size(); ++n) EXPECT_LT(after[n - 1], after[n]) << n;
    EXPECT_EQ(after.front(), before[kListKeys / 2]);
    EXPECT_EQ(after.back(), before.front());
    FreeList(head);
}

TYPED_TEST(ListSort, AStopIsSeenAtTheFirstComparisonAndLeavesTheListWhole) {
    TypeParam* const head = TestFixture::Build();
    const auto before = KeysBehindHead(head);
    // Raised after the build, so only the sort can meet it.
    g_stopFlag = 1;
    SortCounts counts;
    EXPECT_FALSE(SortList(head, counts));
    EXPECT_EQ(counts.comparisons, 0u);
    EXPECT_EQ(KeysBehindHead(head), before);
    FreeList(head);
}

TEST(ListBuild, IntegerKeysFallThenRise) {
    ListNode* const head = BuildCpuList();
    const std::vector<std::int32_t> keys = KeysBehindHead(head);
    ASSERT_EQ(keys.size(), 2048u);
    const std::pair<int, std::int32_t> expected[] = {{0, 2048}, {1, 2047}, {1023, 1025},
                                                     {1024, 1}, {1025, 2}, {2047, 1024}};
    for (const auto& [position, key] : expected) EXPECT_EQ(keys[position], key) << position;
    FreeList(head);
}

TEST(ListBuild, DoubleKeysFallInTenThousandthsThenRise) {
    FpuListNode* const head = BuildFpuList();
    const std::vector<double> keys = KeysBehindHead(head);
    ASSERT_EQ(keys.size(), 2048u);
    // The falling half drops 0.0001 a place: 1023 places below 4194723.4304 is 4194723.3281.
    const std::pair<int, double> expected[] = {
        {0, 4194723.4304}, {1023, 4194723.3281}, {1024, 1.0}, {2047, 429078.2992}};
    for (const auto& [position, key] : expected) EXPECT_DOUBLE_EQ(keys[position], key) << position;
    FreeList(head);
}

}  // namespace
