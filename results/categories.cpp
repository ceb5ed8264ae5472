// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/categories.h"

#include "bench/kind_descriptor.h"

// Hands out references and pointers to the categories inside the kind descriptors and copies none.
// The array is built once, on the first call, and the lookup by name walks that same array.
const std::array<std::reference_wrapper<const Category>, 4>& Categories() {
    const auto& kinds = KindDescriptors();
    static const std::array<std::reference_wrapper<const Category>, 4> categories = {
        kinds[0].category, kinds[1].category, kinds[2].category, kinds[3].category};
    return categories;
}

const Category& CategoryOf(TestKind kind) { return DescriptorOf(kind).category; }

const Category* FindCategory(const std::string& name) {
    for (const Category& c : Categories())
        if (name == c.name) return &c;
    return nullptr;
}
