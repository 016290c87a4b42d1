#pragma once

#include "support/FixtureDb.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

namespace quelmo::test {

// One fixture database for the whole test program: the tables are read-only,
// and loading once keeps a suite quick.
inline NameDatabase& fixtureDb()
{
    static FixtureDatabase fixture;
    EXPECT_TRUE(fixture.loaded());
    return fixture.db();
}

} // namespace quelmo::test
