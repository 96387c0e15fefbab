/*
 * Checks that a log capture records entries by channel and level, and that ending a nested capture
 * hands logging back to the outer one.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"

namespace log = platform::log;

TEST(LogTest, CaptureRecordsByChannelAndRestoresThePreviousSink) {
    log::Capture outer;
    {
        log::Capture inner;
        log::warn("assets", "commonUi.png: is a directory");
        log::error("profile", "slot 0 copy 2 cannot be read");
        EXPECT_TRUE(inner.contains("assets", "is a directory"));
        EXPECT_FALSE(inner.contains("profile", "is a directory"));
        EXPECT_TRUE(inner.contains("", "cannot be read"));
        EXPECT_EQ(inner.count("profile"), 1u);
        EXPECT_EQ(inner.count(), 2u);
        ASSERT_EQ(inner.entries().size(), 2u);
        EXPECT_EQ(inner.entries()[1].level, log::Level::Error);
    }
    // The inner capture kept its two entries to itself; only what is logged after its scope ends
    // reaches the outer one.
    EXPECT_EQ(outer.count(), 0u);
    log::info("text", "after the inner capture");
    EXPECT_EQ(outer.count("text"), 1u);
    outer.clear();
    EXPECT_EQ(outer.count(), 0u);
}
