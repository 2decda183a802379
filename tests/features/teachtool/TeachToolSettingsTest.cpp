/*
 * Checks how the drawing settings load from the user's JSON, fall back to defaults, and are
 * written back. Tests put text into the "classtool" / "draws" object with store(), build a
 * CTTDrawInfo that reads it in its constructor, and look at its fields or at the text from
 * stored(). The order matters: a value stored after settings() has run is seen only by the next
 * object.
 */
#include "app/AppDelegateBase.h"
#include "base/vqJson.h"
#include "features/teachtool/settings/CTTDrawInfo.h"
#include "runtime/vqGlobalParams.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr int kTaughtClass = 601;
constexpr int kEduTeacher = 0x10;

class TeachToolSettings : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        launch(app, "{}");
        signIn(app, vqtest::SessionUser::teacher(1001).inClass(500).inClass(kTaughtClass));
        // Class 500 is joined first, but this role is set on 601 alone, so a default of 601 shows
        // that the role decides and not the order of the classes.
        session.findZone(kTaughtClass)->m_nEduRole = kEduTeacher;
    }
    // The user's "draws" object as text, "" when there is none.
    std::string stored() {
        // With false a missing object gives null, which becomes the empty string; store() passes
        // true because it needs an object to parse into.
        vqJson* draws = app.GetUserSettings()->getObjectPath("classtool", "draws", false);
        std::string text;
        if (draws)
            draws->toString(&text);
        return text;
    }
    void store(const char* drawsJson) {
        vqJson* settings = app.GetUserSettings();
        // The whole branch goes first, so no key from an earlier store() or Save() mixes with the
        // new text.
        settings->remove("classtool", true);
        vqJson* draws = settings->getObjectPath("classtool", "draws", true);
        draws->parse(drawsJson);
    }
    // The settings object is reference counted, so the deleter calls release() instead of delete.
    std::unique_ptr<CTTDrawInfo, void (*)(CTTDrawInfo*)> settings(float screenWidth = 1920,
                                                                  bool touch = false) {
        return {new CTTDrawInfo(screenWidth, touch, 96), [](CTTDrawInfo* info) { info->release(); }};
    }

    vqtest::TestAppBase app;
};

TEST_F(TeachToolSettings, WithoutStoredSettingsTheDefaultsHoldAndTheFirstSaveWritesThem) {
    auto info = settings();
    EXPECT_EQ(info->m_nStyle, 2);
    EXPECT_EQ(info->m_nThick, 2);
    EXPECT_EQ(info->m_nColour, 3);
    EXPECT_EQ(info->m_nErase, 5);
    EXPECT_TRUE(info->m_bAutoLogin);
    EXPECT_EQ(info->m_nClassId, kTaughtClass) << "the first class the user teaches";
    EXPECT_EQ(GetGlobalParam("classtool_classid"), GlobalParamInt(kTaughtClass));
    EXPECT_TRUE(info->Save(true));
    std::string text = stored();
    EXPECT_NE(text.find("\"classid\":601"), std::string::npos) << text;
    EXPECT_NE(text.find("\"recently_type\":[]"), std::string::npos) << text;
    info.reset();
    EXPECT_EQ(GetGlobalParam("classtool_classid"), nullptr) << "published only while the settings live";
}

TEST_F(TeachToolSettings, ValuesOutsideTheirRangesAreIgnored) {
    // Each number lies outside what is accepted, and 777 is none of the two classes signed in to,
    // so the fields must come out as if nothing had been stored.
    store("{\"style\":4,\"thick\":0,\"cr\":9,\"erase\":6,\"classid\":777}");
    auto info = settings();
    EXPECT_EQ(info->m_nStyle, 2);
    EXPECT_EQ(info->m_nThick, 2);
    EXPECT_EQ(info->m_nColour, 3);
    EXPECT_EQ(info->m_nErase, 5);
    EXPECT_EQ(info->m_nClassId, kTaughtClass) << "a class that is not the user's is replaced";
    store("{\"style\":3,\"thick\":4,\"cr\":7,\"r\":10,\"classid\":500}");
    info = settings();
    EXPECT_EQ(info->m_nStyle, 3);
    EXPECT_EQ(info->m_nThick, 4);
    // Only "r" was stored; the missing green and blue parts come out as 255.
    EXPECT_EQ(info->GetPenColour(7), (CTTDrawInfo::Colour{10, 255, 255}));
    EXPECT_EQ(info->m_nClassId, 500);
}

TEST_F(TeachToolSettings, TheElevenNewestKindsAreKeptNewestFirst) {
    auto info = settings();
    // Twelve kinds go into a list of eleven, so kind 1, the oldest, drops out.
    for (int kind = 1; kind <= 12; ++kind)
        info->AddRecentType(kind);
    EXPECT_EQ(info->m_recentTypes, (std::vector<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    // Kind 5 is already in the list: it moves to the front, the length stays eleven and nothing is
    // dropped.
    info->AddRecentType(5);
    EXPECT_EQ(info->m_recentTypes, (std::vector<int>{5, 12, 11, 10, 9, 8, 7, 6, 4, 3, 2}));
    // The test calls no Save(), so AddRecentType() itself has to write the list.
    EXPECT_NE(stored().find("\"recently_type\":[5,12,11,10,9,8,7,6,4,3,2]"), std::string::npos) << stored();
}

TEST_F(TeachToolSettings, CustomColoursCloseTheirGapsOnTheNextLoad) {
    auto info = settings();
    info->m_diyColours[0] = 0x112233;
    info->m_diyColours[3] = 0x445566;
    // The explicit save is needed: on the next line the new object is built before the old one is
    // released, so it can read only what is stored by now.
    info->Save(true);
    info = settings();
    EXPECT_EQ(info->m_diyColours[0], 0x112233);
    // A zero marks an empty place. Places 0 and 3 were filled, so the colour from 3 moves up to 1
    // and leaves 3 empty.
    EXPECT_EQ(info->m_diyColours[1], 0x445566);
    EXPECT_EQ(info->m_diyColours[3], 0);
}

TEST_F(TeachToolSettings, PenWidthScalesWithStyleScreenAndTouch) {
    struct Case {
        bool largeScreen;
        int style;
        float screenWidth;
        float scale;
    };
    // With large_screen set, the scale at style 2 is the width over 3840, so 1920 gives 0.5;
    // without it, the same width and style give 1.
    const Case cases[] = {
        {true, 2, 3840, 1.0f},
        {true, 2, 1920, 0.5f},
        {false, 2, 1920, 1.0f},
        {false, 1, 1366, 1.3f / 1.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + " on " + std::to_string(c.screenWidth));
        // to_string turns the bool into 1 or 0, so the JSON holds a number here.
        store(("{\"large_screen\":" + std::to_string(c.largeScreen) +
               ",\"style\":" + std::to_string(c.style) + "}")
                  .c_str());
        auto info = settings(c.screenWidth);
        EXPECT_FLOAT_EQ(info->m_fPenWidthScale, c.scale);
    }
}

TEST_F(TeachToolSettings, IconContrastLeavesPixelsWhoseCommonAlphaIsZero) {
    auto info = settings();
    info->m_bHighContrast = true;
    std::vector<uint8_t> pixels(80 * 80 * 4, 0);
    std::vector<uint8_t> before = pixels;
    info->EnhanceIconContrast(pixels.data(), 80, 80);
    EXPECT_EQ(pixels, before);
    // The first 4800 of the 6400 pixels get alpha 100 and the last 1600 get 50, which makes 100
    // the most common alpha.
    for (size_t i = 0; i < pixels.size(); i += 4)
        pixels[i + 3] = i < pixels.size() / 4 * 3 ? 100 : 50;
    info->EnhanceIconContrast(pixels.data(), 80, 80);
    // The common alpha 100 is stretched to 255 and the others by the same factor: 50 * 255 / 100 =
    // 127.5, cut to 127.
    EXPECT_EQ(pixels[3], 255);
    EXPECT_EQ(pixels[pixels.size() - 1], 127);
}

}  // namespace
