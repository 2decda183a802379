#include "base/vqHttpPairList.h"

#include "base/vqHttpHeaders.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

void appendPairs(vqHttpPairList& list, int n) {
    for (int i = 0; i < n; ++i) {
        list.append("n" + std::to_string(i), "v");
    }
}

TEST(HttpPairList, ClearKeepsOrFreesTheStorageAndGrowsInStepsOfTen) {
    struct Case {
        const char* name;
        std::function<void(vqHttpPairList&)> steps;
        int count;
        int capacity;
    };
    const Case cases[] = {
        {"clear of an empty list", [](vqHttpPairList& l) { l.clear(false); }, 0, 0},
        {"freeing clear of an empty list", [](vqHttpPairList& l) { l.clear(true); }, 0, 0},
        {"first append makes ten slots", [](vqHttpPairList& l) { appendPairs(l, 1); }, 1, 10},
        {"kept storage takes ten again",
         [](vqHttpPairList& l) {
             appendPairs(l, 10);
             l.clear(false);
             appendPairs(l, 10);
         },
         10, 10},
        {"the eleventh grows it to twenty",
         [](vqHttpPairList& l) {
             appendPairs(l, 10);
             l.clear(false);
             appendPairs(l, 11);
         },
         11, 20},
        {"freed storage starts again at ten",
         [](vqHttpPairList& l) {
             appendPairs(l, 15);
             l.clear(true);
             appendPairs(l, 1);
         },
         1, 10},
        {"freeing twice is harmless",
         [](vqHttpPairList& l) {
             appendPairs(l, 3);
             l.clear(true);
             l.clear(true);
         },
         0, 0},
    };
    for (const auto& c : cases) {
        vqHttpPairList list;
        c.steps(list);
        EXPECT_EQ(list.count(), c.count) << c.name;
        EXPECT_EQ(list.capacity(), c.capacity) << c.name;
    }
}

TEST(HttpPairList, PairsAfterAClearAreOnlyTheNewOnes) {
    vqHttpPairList list;
    appendPairs(list, 4);
    list.clear(false);
    list.append("a", "1");
    list.append("b", "2");
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.at(0), (vqHttpPair{"a", "1"}));
    EXPECT_EQ(list.at(1), (vqHttpPair{"b", "2"}));
}

TEST(HttpPairList, OwnersClearTheirPairsAndAResetResponseReadsNoStaleOnes) {
    vqHttpParams params;
    params.add("a", "1");
    params.clear();
    params.add("b", "2");
    EXPECT_STREQ(params.toString(false), "b=2");

    vqHttpHeaders headers;
    headers.set("X-One", "1");
    headers.clear(true);
    EXPECT_EQ(headers.count(), 0);
    EXPECT_EQ(headers.get("X-One"), nullptr);

    vqHttpResponse response;
    response.headers.set("Content-Type", "text/plain");
    response.cookies.add("sid", "x");
    response.clear();
    EXPECT_EQ(response.headers.count(), 0);
    EXPECT_EQ(response.cookies.count(), 0);
    EXPECT_EQ(response.cookies.get("sid"), nullptr);
}

}  // namespace
