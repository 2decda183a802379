/*
 * Checks the label cache by counting what the font provider draws: a request that draws nothing
 * was answered from the cache. New labels gather in a recent list, which is emptied into a sorted
 * main list when it passes 50, and an overflowing main list is cut back to the labels used last.
 * The fixture replaces the clock and the log sink for each test and puts them back afterwards,
 * since both are shared by the whole process.
 */
#include "ui/common/vqLabelCache.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTexture2D.h"
#include "testing/EngineHarness.h"
#include "tests/ui/common/CountingFontProvider.h"
#include "ui/common/CVQLabelTTF.h"
#include "ui/common/vqUiClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using uicommontest::CountingFontProvider;

namespace {

// TestNowMs is a plain function without access to the fixture, so the tests set the time here.
int64_t g_nowMs = 0;

int64_t TestNowMs() {
    return g_nowMs;
}

// The i-th character of a run of distinct CJK characters.
std::string Character(int i) {
    // Counts up from U+4E00, where each character takes three bytes in UTF-8. For i = 0 the bytes
    // are E4 B8 80.
    const char32_t code = 0x4E00 + i;
    std::string text;
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
    return text;
}

class LabelCache : public ::testing::Test {
protected:
    void SetUp() override {
        g_nowMs = 1000;
        SetUiNowMsSource(&TestNowMs);
        font = CountingFontProvider::install();
        engine::setLogSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        cache.Clear();
        // The sink holds a pointer to this fixture and must not outlive it.
        engine::setLogSink(nullptr);
        SetUiNowMsSource(nullptr);
    }

    cocos2d::CCSprite* get(int i, int style = 0) {
        return cache.GetSprite(Character(i).c_str(), "宋体", 30, style);
    }
    // Requests that draw nothing new were answered from the cache.
    bool cached(int i, int style = 0) {
        // Asking also changes the cache: after a miss the label is stored, so the same question
        // then gives true.
        const int before = font->drawn;
        EXPECT_NE(get(i, style), nullptr);
        return font->drawn == before;
    }
    bool logged(const std::string& line) const {
        for (const std::string& got : log) {
            if (got.find(line) != std::string::npos)
                return true;
        }
        return false;
    }

    // Declared before the cache and so destroyed after it, which keeps the engine up while the
    // cache lets go of its labels.
    vqtest::EngineHarness harness;
    std::shared_ptr<CountingFontProvider> font;
    vqLabelCache cache;
    std::vector<std::string> log;
};

TEST_F(LabelCache, RendersEachTextAndStyleOnce) {
    EXPECT_FALSE(cached(0));
    EXPECT_FALSE(cached(0, kLabelStyleBold));
    EXPECT_FALSE(cached(0, kLabelStyleItalic));
    EXPECT_TRUE(cached(0));
    EXPECT_TRUE(cached(0, kLabelStyleBold));
    EXPECT_EQ(cache.GetCounts().recent, 3u);
    // The three first requests were misses; only the two repeated ones count.
    EXPECT_EQ(cache.GetCounts().hits, 2);

    // The sprite shows the cached label at its size.
    cocos2d::CCSprite* first = get(0);
    cocos2d::CCSprite* second = get(0);
    ASSERT_NE(first->getTexture(), nullptr);
    EXPECT_EQ(first->getTexture(), second->getTexture());
    EXPECT_EQ(first->getContentSize().width, 30);
}

TEST_F(LabelCache, TheFiftyFirstLabelMovesTheRecentOnesToTheSortedList) {
    // The labels are asked for from 50 down to 0, so the main list has to put them in order itself
    // before lookups can find them.
    for (int i = 0; i < 51; ++i)
        EXPECT_FALSE(cached(50 - i));
    EXPECT_EQ(cache.GetCounts().recent, 0u);
    EXPECT_EQ(cache.GetCounts().main, 51u);
    for (int i = 0; i <= 50; ++i)
        EXPECT_TRUE(cached(i)) << i;
}

TEST_F(LabelCache, ClearingRendersAgainAndKeepsShownSpritesIntact) {
    cocos2d::CCSprite* shown = get(7);
    shown->retain();
    cache.Clear();
    EXPECT_FALSE(cached(7));
    // Clearing drops the cache's references only; the sprite still holds its texture.
    ASSERT_NE(shown->getTexture(), nullptr);
    EXPECT_EQ(shown->getTexture()->getContentSize().width, 30);
    shown->release();
}

TEST_F(LabelCache, OverflowKeepsTheMostRecentlyUsedLabels) {
    // 44 moves of 51 labels, each used at its own second, bring the sorted list near its limit.
    for (int i = 0; i < 44 * 51; ++i) {
        // A different second for each label leaves no ties when the least recently used are
        // chosen.
        g_nowMs = (1 + i) * 1000;
        get(i);
    }
    EXPECT_EQ(cache.GetCounts().main, 2244u);
    EXPECT_FALSE(logged("ttfcache overflow"));
    // The oldest hundred are used again; then 51 new labels overflow the list.
    g_nowMs = 10000 * 1000;
    // Their last use is now later than that of labels 100 to 2243.
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(cached(i));
    g_nowMs = 20000 * 1000;
    for (int i = 3000; i < 3051; ++i)
        get(i);

    EXPECT_TRUE(logged("ttfcache overflow"));
    EXPECT_EQ(cache.GetCounts().main, 1500u);
    // Kept: the new ones, the hundred used again and the 1349 used last before them.
    EXPECT_TRUE(cached(3050));
    EXPECT_TRUE(cached(0));
    EXPECT_TRUE(cached(99));
    // Of the 1500 kept, 51 are new and 100 were used again. The other 1349 are labels 895 to 2243,
    // which makes 894 the newest one dropped.
    EXPECT_TRUE(cached(895));
    EXPECT_TRUE(cached(2243));
    // The misses are asked for last because each one draws and stores its label again.
    EXPECT_FALSE(cached(894));
    EXPECT_FALSE(cached(100));
}

TEST_F(LabelCache, EveryThousandthRequestLogsTheCounts) {
    // Ten different labels make ten misses, so 990 of the thousand requests are hits.
    for (int i = 0; i < 999; ++i)
        get(i % 10);
    EXPECT_FALSE(logged("cnGetLabelTTFCache"));
    get(3);
    EXPECT_TRUE(logged("cnLabelTTFCache: 10, cnGetLabelTTFCache: 1000, cnHitLabelTTFCache: 990"));
}

TEST_F(LabelCache, TheProgramsCacheIsEmptiedByClearing) {
    const int before = font->drawn;
    ASSERT_NE(GetCachedLabelSprite("字", "宋体", 30, kLabelStyleBold), nullptr);
    ClearLabelCache();
    ASSERT_NE(GetCachedLabelSprite("字", "宋体", 30, kLabelStyleBold), nullptr);
    // One character is drawn for each of the two requests, the second only because of the clearing
    // between them.
    EXPECT_EQ(font->drawn, before + 2);
    // The program's cache outlives this test, so its label is dropped while the engine harness
    // still exists.
    ClearLabelCache();
}

TEST_F(LabelCache, StyledLabelIsRenderedOnceInItsFinalStyle) {
    CVQLabelTTF* label =
        CVQLabelTTF::create("ab", "宋体", 30, cocos2d::CCSize(0, 0), cocos2d::kCCTextAlignmentLeft,
                            cocos2d::kCCVerticalTextAlignmentTop, true, true, 700);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isBold());
    EXPECT_TRUE(label->isItalic());
    EXPECT_EQ(font->drawn, 0);  // drawn when first needed
    ASSERT_NE(label->getTexture(), nullptr);
    // Two characters, each drawn once. Rendering again for bold or italic would raise the count.
    EXPECT_EQ(font->drawn, 2);
}

}  // namespace
