#include "grid/sparse_spans.h"

#include <gtest/gtest.h>

namespace quendal {
namespace {

TEST(SparseSpans, FindsTheSpanOfEverySourceThatHasOne) {
    // Out of order, across 64-source words, a source given twice and one beyond the size.
    const SparseSpans spans(200, {{130, {7, 1}},
                                  {0, {1, 2}},
                                  {63, {3, 4}},
                                  {64, {5, 6}},
                                  {63, {30, 40}},
                                  {199, {9, 9}},
                                  {200, {8, 8}}});
    EXPECT_EQ(spans.size(), 200u);
    for (std::size_t i = 0; i < 210; ++i) {
        TextSpan expected{};
        if (i == 0)
            expected = {1, 2};
        else if (i == 63)
            expected = {30, 40}; // the later one
        else if (i == 64)
            expected = {5, 6};
        else if (i == 130)
            expected = {7, 1};
        else if (i == 199)
            expected = {9, 9};
        EXPECT_EQ(spans.at(i), expected) << i;
    }
}

} // namespace
} // namespace quendal
