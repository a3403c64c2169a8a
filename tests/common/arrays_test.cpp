/*
 * Checks that sizes are upper bounds from 0: bound 4 gives five elements.
 */
#include "common/arrays.h"

#include <gtest/gtest.h>

TEST(Arrays, RedimClearsAndRedimPreserveKeeps) {
    std::vector<double> v{1, 2, 3};
    qv::redimPreserve(v, 4);
    EXPECT_EQ(v, (std::vector<double>{1, 2, 3, 0, 0}));
    qv::redim(v, 1);
    EXPECT_EQ(v, (std::vector<double>{0, 0}));
}
