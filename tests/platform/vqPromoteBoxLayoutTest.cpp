#include "platform/win/vqPromoteBoxLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Rect = vqPromoteBoxLayout::Rect;

vqPromoteBoxDescription parsed(const std::string& json) {
    vqPromoteBoxDescription description;
    EXPECT_TRUE(vqPromoteBoxDescription::Parse(json, &description)) << json;
    return description;
}

TEST(PromoteBoxLayout, PlacesTheBoxByItsSizeAndPosition) {
    const Rect parent{100, 50, 1000, 800};
    const struct Case {
        const char* json;
        Rect box;
    } cases[] = {
        // Automatic: half the smaller side, centred, with the border of a floating box.
        {R"({})", {100 + (1000 - 420) / 2, 50 + (800 - 420) / 2, 420, 420}},
        // An attached box has no border.
        {R"({"type":1})", {100 + (1000 - 400) / 2, 50 + (800 - 400) / 2, 400, 400}},
        // A height above the parent's less 450 is capped for a floating box.
        {R"({"size":{"width":300,"height":600}})", {100 + (1000 - 320) / 2, 50 + (800 - 370) / 2, 320, 370}},
        {R"({"type":1,"size":{"width":300,"height":600}})", {100 + 350, 50 + 100, 300, 600}},
        // hCenter true ignores x; offsets count from the near edge, negative ones from the far edge.
        {R"({"position":{"hCenter":true,"x":30,"vCenter":false,"y":-40},"size":{"width":200,"height":100}})",
         {100 + (1000 - 220) / 2, 50 + 800 - 40 - 120, 220, 120}},
        {R"({"position":{"hCenter":false,"x":30},"size":{"width":5000,"height":100}})",
         {130, 50 + 340, 1020, 120}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqPromoteBoxLayout::Place(parsed(c.json), parent).box, c.box) << c.json;
    const vqPromoteBoxLayout floating = vqPromoteBoxLayout::Place(parsed(R"({})"), parent);
    EXPECT_EQ(floating.content, (Rect{10, 10, 400, 400}));
    EXPECT_EQ(floating.close, (Rect{floating.box.x + (420 - 150) / 2, floating.box.y + 420, 150, 150}))
        << "the close button stands centred below the box";
    EXPECT_EQ(vqPromoteBoxLayout::Place(parsed(R"({"type":1})"), parent).close, Rect{});
}

TEST(PromoteBoxLayout, ActionAreasAreFractionsOrPixelsOfThePictureAndTheLastListedWins) {
    const vqPromoteBoxDescription description = parsed(
        R"({"action":"open:all","actions":[{"rect":[0.5,0,0.5,1],"action":"right"},{"rect":[0,0,100,50],"action":"corner"},)"
        R"({"rect":[1,2,3],"action":"skipped"},{"rect":"x","action":"skipped"}]})");
    ASSERT_EQ(description.actions.size(), 3u);
    EXPECT_EQ(description.actions[0].action, "open:all");
    // A 400 x 200 picture shown in a 200 x 100 area at (10, 10).
    const Rect area{10, 10, 200, 100};
    const struct {
        int x, y;
        int action;
    } clicks[] = {
        {20, 20, 2},    // inside the 100 x 50 picture pixels = 50 x 25 of the area
        {80, 20, 0},    // left half, outside the corner
        {110, 20, 1},   // right half
        {209, 109, 1},  // the last pixel
        {210, 50, -1},  // outside
        {9, 50, -1},
    };
    for (const auto& click : clicks)
        EXPECT_EQ(vqPromoteBoxLayout::ActionAt(description.actions, 400, 200, area, click.x, click.y),
                  click.action)
            << click.x << "," << click.y;
    EXPECT_EQ(vqPromoteBoxLayout::ActionAt({}, 400, 200, area, 20, 20), -1);
}

TEST(PromoteBoxLayout, DescriptionsAreReadWithTheirDefaultsAndBounds) {
    vqPromoteBoxDescription description;
    EXPECT_FALSE(vqPromoteBoxDescription::Parse("", &description));
    EXPECT_FALSE(vqPromoteBoxDescription::Parse("[1,", &description));
    description = parsed(R"({"content":"ad.gif","clickClose":false,"type":7})");
    EXPECT_FALSE(description.clickClose);
    EXPECT_EQ(description.type, vqPromoteBoxDescription::kFloating);
    EXPECT_TRUE(description.actions.empty());
    std::string many;
    for (int i = 0; i < 500; ++i)
        many += std::string(i ? "," : "") + R"({"rect":[0,0,1,1],"action":"a"})";
    EXPECT_EQ(parsed(R"({"actions":[)" + many + "]}").actions.size(), vqPromoteBoxDescription::kMaxActions);
}

}  // namespace
