// The web page's query: which parameters start, capture, record and size the show,
// and what a value that does not fit leaves out.
#include <gtest/gtest.h>

#include "app/web_query.h"

namespace {

// One query string and the parse it has to give. Width and height stay 0 when no size is accepted,
// and problems counts the messages the parse adds.
struct QueryRow {
  const char* search;
  bool autoStart;
  float captureTick;  // < 0: no capture
  bool record;
  int width;
  int height;
  size_t problems;
};

// A refused value drops only its own parameter: "?capture=12abc&auto" loses the capture, adds one
// problem and still starts by itself. The size rows pin both ends of the range, with 8192 accepted
// and 8193 and 0 refused.
const QueryRow kQueries[] = {
    {"", false, -1.0f, false, 0, 0, 0},
    {"?", false, -1.0f, false, 0, 0, 0},
    {"?auto", true, -1.0f, false, 0, 0, 0},
    {"auto", true, -1.0f, false, 0, 0, 0},
    {"?auto=1&record", true, -1.0f, true, 0, 0, 0},
    {"?capture=1400", false, 1400.0f, false, 0, 0, 0},
    {"?capture=0", false, 0.0f, false, 0, 0, 0},
    {"?capture=200.5&size=800x600&auto", true, 200.5f, false, 800, 600, 0},
    {"?size=1024x768", false, -1.0f, false, 1024, 768, 0},
    {"?size=8192x1", false, -1.0f, false, 8192, 1, 0},
    {"?record&&unknown=3&autoplay", false, -1.0f, true, 0, 0, 0},  // unknown names are the page's
    // Values that do not fit: left out, one problem each.
    {"?capture", false, -1.0f, false, 0, 0, 1},
    {"?capture=", false, -1.0f, false, 0, 0, 1},
    {"?capture=-5", false, -1.0f, false, 0, 0, 1},
    {"?capture=1e3", false, -1.0f, false, 0, 0, 1},
    {"?capture=1.2.3", false, -1.0f, false, 0, 0, 1},
    {"?capture=12abc&auto", true, -1.0f, false, 0, 0, 1},
    {"?size=800", false, -1.0f, false, 0, 0, 1},
    {"?size=800x", false, -1.0f, false, 0, 0, 1},
    {"?size=x600", false, -1.0f, false, 0, 0, 1},
    {"?size=0x600", false, -1.0f, false, 0, 0, 1},
    {"?size=8193x600", false, -1.0f, false, 0, 0, 1},
    {"?size=800x600x32", false, -1.0f, false, 0, 0, 1},
    {"?size=-800x600", false, -1.0f, false, 0, 0, 1},
    {"?size=80 0x600&capture=x", false, -1.0f, false, 0, 0, 2},
};

TEST(WebQuery, ParametersAndValuesThatDoNotFit) {
  for (const QueryRow& row : kQueries) {
    std::vector<std::string> problems;
    const PageQuery query = ParsePageQuery(row.search, problems);
    EXPECT_EQ(query.autoStart, row.autoStart) << row.search;
    // An absent capture becomes -1, which keeps it apart from "?capture=0", a real capture at tick
    // 0. Exact comparison of floats works here because 1400 and 200.5 have exact binary forms.
    EXPECT_EQ(query.captureTick.value_or(-1.0f), row.captureTick) << row.search;
    EXPECT_EQ(query.record, row.record) << row.search;
    EXPECT_EQ(query.width, row.width) << row.search;
    EXPECT_EQ(query.height, row.height) << row.search;
    // The count tells a refused value from an absent one: "" and "?size=800" both end with 0 x 0,
    // but only the second adds a problem.
    EXPECT_EQ(problems.size(), row.problems) << row.search;
  }
}

TEST(WebQuery, AProblemNamesTheValueAndWhatHappensInstead) {
  std::vector<std::string> problems;
  ParsePageQuery("?size=big&capture=soon", problems);
  // Fatal on purpose, since the lines below index both entries. Problems come in the order of the
  // query, size before capture.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("size=big"), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find("modes are kept"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("capture=soon"), std::string::npos) << problems[1];
  EXPECT_NE(problems[1].find("runs live"), std::string::npos) << problems[1];
}

}  // namespace
