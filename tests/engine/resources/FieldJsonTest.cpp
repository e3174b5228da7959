// 64-bit integer fields in the JSON form of records: read, written and refused beyond their range.
#include "engine/core/Fields.h"
#include "engine/resources/FieldJson.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The stamp starts at 7 and not 0, so a read that leaves it alone can be told from one that stores
// zero.
struct Stamped {
  std::int64_t stamp = 7;
  int count = 0;
  static void DeclareFields(engine::Fields& f) { f.Add("stamp", &Stamped::stamp).Add("count", &Stamped::count); }
};

TEST(FieldJsonTest, SixtyFourBitIntegersReadWriteAndStayInRange) {
  struct Case {
    const char* text;
    bool ok;
    std::int64_t stamp;
  };
  // 1735171200000 needs more than 32 bits, and 9223372036854775808 is one past the largest 64-bit
  // value. A fraction and a number in quotes are refused too. A field that is absent is no problem
  // and keeps its value.
  for (const Case c : {Case{R"({"stamp": 1735171200000})", true, 1735171200000LL},
                       Case{R"({"stamp": -9223372036854775808})", true, INT64_MIN},
                       Case{R"({"count": 1})", true, 7}, Case{R"({"stamp": 9223372036854775808})", false, 7},
                       Case{R"({"stamp": 1.5})", false, 7}, Case{R"({"stamp": "1"})", false, 7}}) {
    SCOPED_TRACE(c.text);
    Stamped record;
    std::vector<std::string> problems;
    EXPECT_EQ(engine::FieldJson::Read(c.text, "stamped.json", record, problems), c.ok);
    // After a refused read the stamp still holds its 7.
    EXPECT_EQ(record.stamp, c.stamp);
    EXPECT_EQ(problems.empty(), c.ok);
    if (!c.ok) {
      EXPECT_NE(problems.front().find("stamp"), std::string::npos) << problems.front();
    }
  }
  Stamped record;
  record.stamp = 1735171200000LL;
  // Starts with a stamp of 7, so equality shows that the written value really came back.
  Stamped back;
  std::vector<std::string> problems;
  ASSERT_TRUE(engine::FieldJson::Read(engine::FieldJson::Write(record), "written.json", back, problems));
  EXPECT_EQ(back.stamp, record.stamp);
}

}  // namespace
