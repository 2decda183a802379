/*
 * Checks the rules behind the moments cells as plain functions, without a screen: picture layout,
 * comment lengths and texts, like counts and share links. Each test runs a table of inputs next to
 * the expected results, and failure messages name the case. The layout cases cover both the usual
 * sizes and input that would lead to zero, negative or endless cells.
 */
#include "features/moments/cells/vqMomentsCommentText.h"
#include "features/moments/cells/vqMomentsPictureLayout.h"
#include "features/moments/cells/vqMomentsShareLink.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using vqMomentsPictureLayout::GridFor;
using vqMomentsPictureLayout::MosaicFor;

// Gives copies of one picture, since with several pictures the grid depends on their number.
std::vector<vqMomentsPicture> Pictures(int count, int width = 640, int height = 480) {
    return std::vector<vqMomentsPicture>(static_cast<size_t>(count), vqMomentsPicture{"p", width, height});
}

TEST(MomentsPictureGrid, OnePictureByItsShapeFewInTwoColumnsMoreInThree) {
    const float gap = 20;
    // A single picture has a longer side of 300 and keeps its shape: 640 by 480 gives 300 by 300 *
    // 480 / 640 = 225. Without a usable size it becomes a square. Two or four pictures get cells
    // of (600 - 60) / 2.5 = 216, other numbers cells of (600 - 80) / 3, about 173.3.
    const struct {
        const char* name;
        std::vector<vqMomentsPicture> pictures;
        float cellWidth, cellHeight;
        int rows;
    } cases[] = {
        {"a wide picture", Pictures(1, 640, 480), 300, 225, 1},
        {"a high picture", Pictures(1, 480, 640), 225, 300, 1},
        {"a picture without a size", Pictures(1, 0, 0), 300, 300, 1},
        {"a picture of negative size", Pictures(1, -640, 480), 300, 300, 1},
        {"two", Pictures(2), (600 - 60) / 2.5f, (600 - 60) / 2.5f, 1},
        {"four", Pictures(4), (600 - 60) / 2.5f, (600 - 60) / 2.5f, 2},
        {"five", Pictures(5), (600 - 80) / 3.0f, (600 - 80) / 3.0f, 2},
        {"nine", Pictures(9), (600 - 80) / 3.0f, (600 - 80) / 3.0f, 3},
    };
    for (const auto& c : cases) {
        const vqMomentsPictureLayout::Grid grid = GridFor(c.pictures, 600, gap);
        EXPECT_FLOAT_EQ(grid.cellWidth, c.cellWidth) << c.name;
        EXPECT_FLOAT_EQ(grid.cellHeight, c.cellHeight) << c.name;
        EXPECT_EQ(grid.rows, c.rows) << c.name;
        // Every row brings its own gap, the last one too: four pictures make 2 * (216 + 20) = 472.
        EXPECT_FLOAT_EQ(grid.height, c.rows * (c.cellHeight + gap)) << c.name;
        // Columns as the grid view fits them: two for two or four pictures, else three.
        const int columns = static_cast<int>((grid.width + gap) / (grid.cellWidth + gap));
        if (c.pictures.size() > 1) {
            EXPECT_EQ(columns, c.pictures.size() == 2 || c.pictures.size() == 4 ? 2 : 3) << c.name;
        }
    }
}

TEST(MomentsPictureGrid, SizesStayFiniteAndPositiveWhateverTheRoom) {
    // The picture of 1 by 100000 would come out far narrower than one unit if it were only scaled
    // by its shape, so the lower bound of 1 is tested along with the odd widths.
    for (float width : {0.0f, -100.0f, NAN, INFINITY, 50.0f}) {
        for (const std::vector<vqMomentsPicture>& pictures : {Pictures(1, 1, 100000), Pictures(3)}) {
            const vqMomentsPictureLayout::Grid grid = GridFor(pictures, width, 20);
            EXPECT_TRUE(std::isfinite(grid.cellWidth) && grid.cellWidth >= 1) << width;
            EXPECT_TRUE(std::isfinite(grid.cellHeight) && grid.cellHeight >= 1) << width;
        }
    }
}

TEST(MomentsPictureMosaic, TheFirstFourPicturesShareThePanel) {
    // The 3 units between pictures leave (203 - 3) / 2 = 100 and (103 - 3) / 2 = 50 for the
    // halves. With y growing upwards as in cocos2d, the first of four pictures is at the top left.
    // Six pictures still give four places, and none gives an empty list.
    const float w = 203, h = 103, hw = 100, hh = 50;
    const struct {
        int count;
        std::vector<vqMomentsPictureLayout::Rect> rects;
    } cases[] = {
        {1, {{0, 0, w, h}}},
        {2, {{0, 0, hw, h}, {hw + 3, 0, hw, h}}},
        {3, {{0, 0, hw, h}, {hw + 3, hh + 3, hw, hh}, {hw + 3, 0, hw, hh}}},
        {6, {{0, hh + 3, hw, hh}, {hw + 3, hh + 3, hw, hh}, {0, 0, hw, hh}, {hw + 3, 0, hw, hh}}},
        {0, {}},
    };
    for (const auto& c : cases) {
        const std::vector<vqMomentsPictureLayout::Rect> rects = MosaicFor(c.count, w, h);
        // The sizes must match before the loop reads both lists by the same index.
        ASSERT_EQ(rects.size(), c.rects.size()) << c.count;
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_FLOAT_EQ(rects[i].x, c.rects[i].x) << c.count << " " << i;
            EXPECT_FLOAT_EQ(rects[i].y, c.rects[i].y) << c.count << " " << i;
            EXPECT_FLOAT_EQ(rects[i].width, c.rects[i].width) << c.count << " " << i;
            EXPECT_FLOAT_EQ(rects[i].height, c.rects[i].height) << c.count << " " << i;
        }
    }
}

TEST(MomentsCommentText, LengthsAreCountedInCharacters) {
    using vqMomentsCommentText::Length;
    const std::string fourBytes = "\xf0\x9f\x98\x80";  // one character
    // Both bounds are inclusive: 4 to 256 characters fit. Three characters of four bytes are 12
    // bytes but still too short, and 256 characters of three bytes are 768 bytes and still fit, so
    // counting bytes would fail here.
    const struct {
        std::string text;
        Length length;
    } cases[] = {
        {"", Length::Empty},
        {"abc", Length::TooShort},
        {"abcd", Length::Fits},
        {fourBytes + fourBytes + fourBytes, Length::TooShort},
        {fourBytes + fourBytes + fourBytes + fourBytes, Length::Fits},
        {std::string(256, 'a'), Length::Fits},
        {std::string(257, 'a'), Length::TooLong},
        {[&] { std::string s; for (int i = 0; i < 256; ++i) s += "\xe5\xa5\xbd"; return s; }(), Length::Fits},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vqMomentsCommentText::Check(c.text), c.length) << c.text.size() << " bytes";
}

TEST(MomentsCommentText, AnAnswerShowsItsTextAfterTheNames) {
    // The text starts after the first colon that follows an @, and whatever comes before is
    // dropped. Colons ahead of the @ do not count, so "Time: 10:00 @Ada" stays whole. The result
    // begins with a colon even for empty content, because the names are shown in front of it.
    const struct {
        const char* content;
        const char* shown;
    } cases[] = {
        {"@Ada:Thank you", ":Thank you"},
        {"Thank you", ":Thank you"},
        {"@Ada without a colon", ":@Ada without a colon"},
        {"Time: 10:00 @Ada", ":Time: 10:00 @Ada"},
        {"\xe5\xa5\xbd@\xe5\xa5\xbd:\xe5\xa5\xbd", ":\xe5\xa5\xbd"},
        {"", ":"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vqMomentsCommentText::AfterNames(c.content), c.shown) << c.content;
}

TEST(MomentsCommentText, NamesMoreRowAndLikeCount) {
    // An answer to the author, or to nobody (0), names just the writer; an answer to someone else
    // names both, writer first.
    EXPECT_EQ(vqMomentsCommentText::NamesOf(5, 9, 9), std::vector<int>{5}) << "an answer to the author";
    EXPECT_EQ(vqMomentsCommentText::NamesOf(5, 0, 9), std::vector<int>{5});
    EXPECT_EQ(vqMomentsCommentText::NamesOf(5, 7, 9), (std::vector<int>{5, 7}));
    // A page holds 15 comments, so more may follow when the pages so far are full: 30 on page 2 is
    // full, 22 is not. Page 0 has nothing before it and gives false.
    const struct {
        int page;
        size_t shown;
        bool more;
    } pages[] = {{1, 15, true}, {2, 22, false}, {2, 30, true}, {1, 14, false}, {0, 0, false}};
    for (const auto& p : pages)
        EXPECT_EQ(vqMomentsCommentText::MayHaveMore(p.page, p.shown), p.more) << p.page << " " << p.shown;
    // Zero and negative counts show nothing, and from 1000 on the text stays at "999+".
    const struct {
        int likes;
        const char* text;
    } likes[] = {{0, ""}, {-3, ""}, {1, "1"}, {999, "999"}, {1000, "999+"}};
    for (const auto& l : likes)
        EXPECT_EQ(vqMomentsCommentText::LikeCount(l.likes), l.text) << l.likes;
}

TEST(MomentsShareLink, EachKindSharesItsTextsAndLinks) {
    // The share link is told through this function which addresses open inside the app, so the
    // test decides that by the prefix alone.
    const auto own = [](const std::string& uri) { return uri.rfind("vqshell://", 0) == 0; };
    // A text is its own title, while pictures use the given title, the text as description and the
    // first name in the list, cut at its comma. For type 4 the key decides: an address inside the
    // app becomes the in-app link and the web link points to the moment, while another key becomes
    // the web link and the in-app link points to the moment.
    const struct {
        const char* object;
        bool shared;
        int kind;
        const char* title;
        const char* description;
        const char* picture;
        const char* link;
        const char* inApp;
    } cases[] = {
        {R"({"type":1,"text":"Hello"})", true, 4, "Hello", "", "", "https://share.test/friendgroup.aspx?snsid=7",
         "vqshell://moment?id=7"},
        {R"({"type":2,"text":"Look","images":"a.png,640,480|b.png,1,1"})", true, 4, "Moments", "Look", "a.png",
         "https://share.test/friendgroup.aspx?snsid=7", "vqshell://moment?id=7"},
        {R"({"type":4,"text":"t","title":"News","key":"vqshell://news?id=3","name":"i.png"})", true, 6, "Moments",
         "News", "i.png", "https://share.test/friendgroup.aspx?snsid=7", "vqshell://news?id=3"},
        {R"({"type":4,"text":"t","title":"Page","key":"kvkey","name":"i.png"})", true, 6, "Moments", "Page",
         "i.png", "kvkey", "vqshell://moment?id=7"},
        {R"({"type":3})", false, 0, "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        vqJson object;
        ASSERT_TRUE(object.parse(c.object));
        const vqMomentsShareLink share = vqMomentsShareLink::Of(&object, 7, "Moments", own, "https://share.test");
        EXPECT_EQ(share.shared, c.shared) << c.object;
        // For a kind that is not shared the remaining fields are not compared.
        if (!share.shared)
            continue;
        EXPECT_EQ(share.contentKind, c.kind) << c.object;
        EXPECT_EQ(share.title, c.title) << c.object;
        EXPECT_EQ(share.description, c.description) << c.object;
        EXPECT_EQ(share.picture, c.picture) << c.object;
        EXPECT_EQ(share.link, c.link) << c.object;
        EXPECT_EQ(share.inAppLink, c.inApp) << c.object;
    }
}

}  // namespace
