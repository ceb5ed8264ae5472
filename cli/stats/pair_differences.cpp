// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/stats/pair_differences.h"

#include <algorithm>
#include <random>
#include <utility>

namespace {

// Below this many candidates left, they are gathered and selected directly.
constexpr std::uint64_t kGatherBelow = 4096;

// The rows of the difference matrix, one per BASE score, are sorted, so the
// candidates still in the running are a span [low, high) of each row. A
// pivot drawn from them splits them by a count of two pointers, since where
// a row's differences reach the pivot only moves right from row to row.
class Selection {
public:
    Selection(const std::vector<double>& base, const std::vector<double>& next)
        : base_(base), next_(next), low_(base.size(), 0), high_(base.size(), next.size()) {}

    double Select(std::uint64_t k) {
        std::mt19937_64 generator(k);  // any pivots give the same answer
        for (;;) {
            const std::uint64_t left = Left();
            if (left <= kGatherBelow) return Gathered(k);
            const double pivot = Candidate(generator() % left);
            std::vector<std::size_t> below, through;
            const auto [less, upTo] = Reach(pivot, below, through);
            if (k <= less) {
                for (std::size_t i = 0; i < high_.size(); ++i)
                    high_[i] = std::min(high_[i], below[i]);
            } else if (k <= upTo) {
                return pivot;
            } else {
                for (std::size_t i = 0; i < low_.size(); ++i)
                    low_[i] = std::max(low_[i], through[i]);
            }
        }
    }

private:
    double Difference(std::size_t i, std::size_t j) const { return next_[j] - base_[i]; }

    std::uint64_t Left() const {
        std::uint64_t left = 0;
        for (std::size_t i = 0; i < low_.size(); ++i) left += high_[i] - low_[i];
        return left;
    }

    double Candidate(std::uint64_t place) const {
        for (std::size_t i = 0;; ++i) {
            const std::uint64_t row = high_[i] - low_[i];
            if (place < row) return Difference(i, low_[i] + place);
            place -= row;
        }
    }

    // In each row, where the differences below the pivot end and where
    // those up to it end; answers how many differences each is.
    std::pair<std::uint64_t, std::uint64_t> Reach(double pivot, std::vector<std::size_t>& below,
                                                  std::vector<std::size_t>& through) const {
        below.resize(base_.size());
        through.resize(base_.size());
        std::uint64_t less = 0, upTo = 0;
        std::size_t j = 0, k = 0;
        // A larger BASE score lowers its row's differences, so from row to
        // row up the sorted BASE scores both ends only move right.
        for (std::size_t i = 0; i < base_.size(); ++i) {
            while (j < next_.size() && Difference(i, j) < pivot) ++j;
            k = std::max(k, j);
            while (k < next_.size() && Difference(i, k) <= pivot) ++k;
            below[i] = j;
            through[i] = k;
            less += j;
            upTo += k;
        }
        return {less, upTo};
    }

    // The candidates left, in which the k-th smallest difference is the
    // (k - those below them)-th.
    double Gathered(std::uint64_t k) const {
        std::vector<double> left;
        std::uint64_t below = 0;
        for (std::size_t i = 0; i < low_.size(); ++i) {
            below += low_[i];
            for (std::size_t j = low_[i]; j < high_[i]; ++j) left.push_back(Difference(i, j));
        }
        const auto nth = left.begin() + static_cast<std::ptrdiff_t>(k - below - 1);
        std::nth_element(left.begin(), nth, left.end());
        return *nth;
    }

    const std::vector<double>& base_;
    const std::vector<double>& next_;
    std::vector<std::size_t> low_, high_;
};

}  // namespace

PairDifferences::PairDifferences(std::vector<double> base, std::vector<double> next)
    : base_(std::move(base)), next_(std::move(next)) {
    for (std::vector<double>* scores : {&base_, &next_})
        if (!std::is_sorted(scores->begin(), scores->end()))
            std::sort(scores->begin(), scores->end());
}

std::uint64_t PairDifferences::Count() const {
    return static_cast<std::uint64_t>(base_.size()) * next_.size();
}

double PairDifferences::Smallest(std::uint64_t k) const {
    return Selection(base_, next_).Select(k);
}

double PairDifferences::Median() const {
    const std::uint64_t count = Count();
    const double upper = Smallest(count / 2 + 1);
    return count % 2 ? upper : (Smallest(count / 2) + upper) / 2;
}
