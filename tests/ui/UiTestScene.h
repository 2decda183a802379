#pragma once

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCImage.h"
#include "engine/core/CCScene.h"
#include "runtime/vqTextTables.h"
#include "testing/EngineHarness.h"
#include "ui/layers/CTouchLayerColor.h"
#include "tests/ui/UiTestClock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

inline constexpr cocos2d::ccColor3B kWhite{255, 255, 255};
inline constexpr cocos2d::ccColor3B kBlack{0, 0, 0};

// Counts the taps on a node.
class TapCounter : public cocos2d::CCObject {
public:
    void OnTouch(cocos2d::CCNode*, int phase) { taps += phase == kTouchNodeTapped; }
    int taps = 0;
};

// Records the ids a box or layer answers with.
class Answers : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void*, void*, void*) {
        ids.push_back(id);
        return true;
    }
    std::vector<int> ids;
};

// A running scene on the headless engine with the pictures the boxes load, made in the test's home.
class UiSceneTest : public ::testing::Test {
protected:
    static constexpr int kSpinnerSize = 64;

    explicit UiSceneTest(cocos2d::CCSize frame = cocos2d::CCSize(1080, 1920)) : harness(frame, 160) {}

    void SetUp() override {
        const std::filesystem::path folder = harness.home().root() / "res";
        std::filesystem::create_directories(folder / "images");
        std::vector<unsigned char> rgba(kSpinnerSize * kSpinnerSize * 4, 255);
        cocos2d::CCImage image;
        ASSERT_TRUE(image.initWithImageData(rgba.data(), static_cast<int>(rgba.size()),
                                            cocos2d::CCImage::kFmtRawData, kSpinnerSize, kSpinnerSize, 8));
        ASSERT_TRUE(image.saveToFile((folder / "images/waiting.png").c_str(), false));
        std::filesystem::create_directories(folder / "images/btn");
        std::filesystem::create_directories(folder / "images/checkbox");
        for (const char* picture :
             {"images/btn/button1.png", "images/btn/button2.png", "images/btn/round.png",
              "images/checkbox/lnormal.png", "images/checkbox/lpress.png", "images/checkbox/rnormal.png",
              "images/checkbox/rpress.png"})
            ASSERT_TRUE(image.saveToFile((folder / picture).c_str(), false));
        cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(folder.string() + "/");
        scene = cocos2d::CCScene::create();
        harness.director().runWithScene(scene);
        harness.step();
    }
    void TearDown() override {
        vqSetTextTables(nullptr);
        vqtest::EngineHarness::purgeFileUtils();
    }

    // Installs text tables (JSON with "RscStrings" and "MsgStrings") for this test.
    static void UseTextTables(const char* json) {
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(json);
        vqSetTextTables(std::move(tables));
    }

    // A screen-sized touch node on a screen layer, counting its taps.
    void AddFullScreenButton(TapCounter* counter) {
        CTouchLayerColor* screen = CTouchLayerColor::create();
        scene->addChild(screen);
        cocos2d::CCNode* button = cocos2d::CCNode::create();
        button->setContentSize(scene->getContentSize());
        screen->addChild(button);
        screen->AddTouchNode(button, counter, touchnode_selector(TapCounter::OnTouch), false);
    }

    // A plain picture file below the resource folder; its full path.
    std::string SavePicture(const std::string& relative, int width, int height) {
        const std::filesystem::path file = harness.home().root() / "res" / relative;
        std::filesystem::create_directories(file.parent_path());
        std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4, 200);
        cocos2d::CCImage image;
        EXPECT_TRUE(image.initWithImageData(rgba.data(), static_cast<int>(rgba.size()),
                                            cocos2d::CCImage::kFmtRawData, width, height, 8));
        EXPECT_TRUE(image.saveToFile(file.c_str(), false));
        return file.string();
    }

    // Writes a layout file below the resource folder: a root panel of that name and size holding the
    // given widgets (JSON objects, comma separated).
    void WriteLayout(const std::string& relative, const char* rootName, const std::string& children = "",
                     cocos2d::CCSize size = cocos2d::CCSize(1080, 1920)) {
        const std::string json = "{\"version\":1,\"designSize\":[" + Num(size.width) + "," +
                                 Num(size.height) + "],\"root\":{\"kind\":\"Layout\",\"name\":\"" + rootName +
                                 "\",\"size\":[" + Num(size.width) + "," + Num(size.height) +
                                 "],\"children\":[" + children + "]}}";
        harness.home().writeFile("res/" + relative, json);
    }
    static std::string Num(float value) { return std::to_string(static_cast<int>(value)); }

    // A grey PNG of that size below the test's home; its full path.
    std::string WritePicture(const std::string& relative, int width, int height) {
        std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4, 180);
        cocos2d::CCImage image;
        EXPECT_TRUE(image.initWithImageData(rgba.data(), static_cast<int>(rgba.size()),
                                            cocos2d::CCImage::kFmtRawData, width, height, 8));
        const std::string path = (harness.home().root() / relative).string();
        EXPECT_TRUE(image.saveToFile(path.c_str(), false));
        return path;
    }

    // A frame after `ms` milliseconds of both clocks.
    void advanceMs(int ms) {
        clock.advance(ms);
        harness.step(ms / 1000.0f);
    }

    UiTestClock clock;
    vqtest::EngineHarness harness;
    cocos2d::CCScene* scene = nullptr;
};
