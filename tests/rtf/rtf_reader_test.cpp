#include "rtf_reader.h"
#include <gtest/gtest.h>
TEST(RtfReader, Placeholder) { EXPECT_TRUE(radixel::rtf::ReadRtf("").paragraphs.empty()); }
