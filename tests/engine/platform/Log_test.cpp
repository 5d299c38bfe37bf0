/*
 * Reads log output back through LogCapture, which collects lines from its construction until it is
 * destroyed. The tests cover formatting, tags and priorities, long text and one capture inside
 * another.
 */
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/LogCapture.h"

using engine::LogCapture;
using engine::LogPriority;

TEST(Log, CaptureRecordsTagPriorityAndFormattedText) {
  LogCapture capture;
  engine::log("count %d of %s", 3, "seven");
  engine::logTagged(LogPriority::Error, "Loader", "cannot open %s\n", "a.png");
  const auto lines = capture.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].tag, "");
  EXPECT_EQ(lines[0].text, "count 3 of seven");
  // Plain log() gives a line an empty tag and Debug priority; logTagged sets both.
  EXPECT_EQ(lines[0].priority, LogPriority::Debug);
  EXPECT_EQ(lines[1].tag, "Loader");
  EXPECT_EQ(lines[1].text, "cannot open a.png") << "one trailing newline is dropped";
  EXPECT_EQ(lines[1].priority, LogPriority::Error);
  EXPECT_EQ(capture.count("a.png"), 1u);
}

TEST(Log, LongLinesAreKeptWhole) {
  LogCapture capture;
  // The formatted line is 5002 characters long, so a formatter with a smaller fixed buffer would
  // cut it and lose the closing bracket.
  const std::string big(5000, 'x');
  engine::log("<%s>", big.c_str());
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].text, "<" + big + ">");
}

TEST(Log, NestedCapturesRestoreTheOuterSink) {
  LogCapture outer;
  {
    // While it lives, the inner capture takes the lines instead of the outer one; leaving the
    // scope hands logging back.
    LogCapture inner;
    engine::log("inner");
    EXPECT_TRUE(inner.contains("inner"));
  }
  engine::log("outer");
  EXPECT_FALSE(outer.contains("inner"));
  EXPECT_TRUE(outer.contains("outer"));
}
