// What a server's entry may have the device open: web pages, and apps by their own schemes only.
#include <gtest/gtest.h>

#include "module/links.hpp"

TEST(OutreachLinks, OnlyWebAddressesOpenAsLinks) {
  for (const char* ok : {"https://shop.example.org/", "http://shop.example.org/a?b=1", "https://x"})
    EXPECT_TRUE(outreach::isWebLink(ok)) << ok;
  for (const char* no : {"javascript:alert(1)", "file:///etc/passwd", "intent://x#Intent;end", "https://",
                         "https:///etc", "https://a b", "https://a\nb", "HTTPS://shop.example.org", "ftp://x",
                         "mailto:a@b.c", ""})
    EXPECT_FALSE(outreach::isWebLink(no)) << no;
}

TEST(OutreachLinks, OnlyAnAppsOwnSchemeOpensAnApp) {
  // 32 characters is the longest scheme accepted; one more is refused even though each letter is
  // allowed.
  const std::string longest(32, 'a'), tooLong(33, 'a');
  for (std::string ok : {std::string("vendarocountingfair"), std::string("fb"), std::string("com.example.app"),
                         std::string("a+b-c.d"), longest})
    EXPECT_TRUE(outreach::isAppScheme(ok)) << ok;
  // Names such as "tel" and "intent" are well formed and refused for what they are; "Upper",
  // "1app" and "app:" fail by their characters.
  for (std::string no : {"", "javascript", "file", "http", "https", "intent", "tel", "sms", "mailto", "data", "content",
                         "Upper", "1app", "app/x", "app:", "app x"})
    EXPECT_FALSE(outreach::isAppScheme(no)) << no;
  EXPECT_FALSE(outreach::isAppScheme(tooLong));
}

TEST(OutreachLinks, AQueryValueIsPercentEncodedButForTheUnreservedCharacters) {
  EXPECT_EQ(outreach::encodeQueryValue("www.example.org/a/?index=3&b=c d"),
            "www.example.org%2Fa%2F%3Findex%3D3%26b%3Dc%20d");
  EXPECT_EQ(outreach::encodeQueryValue("AZaz09-._~"), "AZaz09-._~");
  // Encoding goes byte by byte, so the two UTF-8 bytes of one letter give %C3%A9. A "%" is encoded
  // as well, so encoding a value twice changes it.
  EXPECT_EQ(outreach::encodeQueryValue("\xc3\xa9%+#\n"), "%C3%A9%25%2B%23%0A");
  EXPECT_EQ(outreach::encodeQueryValue(""), "");
}
