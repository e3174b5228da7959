// Only web addresses reach the system's URL handler.
#include "engine/services/UrlOpener.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlOpenerTest, OnlyWebAddressesAreOpened) {
  std::vector<std::string> opened;
  // The handler captures the local vector by reference, so it has to be removed before the test
  // returns.
  engine::UrlOpener::SetHandler([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  struct Case {
    std::string url;
    bool opens;
  };
  // The scheme matches in either case, but a host must follow the slashes and a space rejects the
  // address.
  for (const Case& c : {Case{"https://play.example.com/store?id=1", true}, Case{"HTTP://example.com", true},
                        Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                        Case{"market://details?id=x", false}, Case{"https://", false}, Case{"http:///x", false},
                        Case{"https://a.com/ b", false}, Case{"", false}}) {
    SCOPED_TRACE(c.url);
    opened.clear();
    EXPECT_EQ(engine::UrlOpener::Open(c.url), c.opens);
    // A refused address must not reach the handler at all, whatever Open returns.
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
  }
  engine::UrlOpener::SetHandler(nullptr);
}

}  // namespace
