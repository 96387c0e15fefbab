#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "td/parser/EmbeddedConfig.h"

using td::parser::ConfigParser;

TEST(ShippedConfig, LoadsWithoutError) {
    ASSERT_FALSE(qvEmbeddedConfigXml().empty());
    EXPECT_NO_THROW(ConfigParser(qvEmbeddedConfigXml(), nullptr));
}
