// The outside links: query values are percent-encoded, so no setting can change
// where a link goes.
#include "frontend/store_links.h"

#include <gtest/gtest.h>

namespace {

// Every row is one string in and one string out; the rows with "&", "=", "#" and "?" matter most,
// since those characters left bare would end the value or start another part of the link.
TEST(PercentEncode, KeepsUnreservedCharactersAndEncodesEveryOtherByte) {
    const struct {
        const char* value;
        const char* encoded;
    } cases[] = {
        {"", ""},
        {"com.example.boulevard", "com.example.boulevard"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"Boulevard Games", "Boulevard%20Games"},
        {"a&id=evil", "a%26id%3Devil"},
        {"x#frag?q/p", "x%23frag%3Fq%2Fp"},
        {"100%+", "100%25%2B"},
        {"caf\xC3\xA9", "caf%C3%A9"},  // UTF-8 bytes, upper-case hex
        {"\n\x7F", "%0A%7F"},
    };
    // The raw value is streamed so that a failing row can be told from the others, and EXPECT lets
    // the remaining rows run.
    for (const auto& c : cases) EXPECT_EQ(frontend::percent_encode(c.value), c.encoded) << c.value;
}

TEST(StoreLinks, AppendTheStorePathAndTheEncodedIdentifierToTheStoreAddress) {
    engine::Settings settings;
    settings.store_address = "https://store.example.com";
    // A bare "&" would end the id value after "Games "; encoded, the spaces become %20 and the "&"
    // becomes %26.
    settings.developer_name = "Boulevard Games & Co";
    EXPECT_EQ(frontend::app_details_link(settings, "com.example.promo3"),
              "https://store.example.com/store/apps/details?id=com.example.promo3");
    EXPECT_EQ(frontend::developer_page_link(settings),
              "https://store.example.com/store/apps/developer?id=Boulevard%20Games%20%26%20Co");
}

}  // namespace
