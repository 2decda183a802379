/*
 * Checks the nodes that book resources draw for themselves: preview, icon, info bar, list cell and
 * tile. A resource is created from JSON, one of its Create calls builds a node tree, and the tree
 * is searched for pictures, labels and sizes. What a node shows is settled when it is built, so
 * counts, history, names and highlight are set beforehand. Counts and history come from
 * process-wide stores, and the info bar test clears the history on both sides.
 */
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "features/ebook/rsc/CBookRscBase.h"
#include "features/ebook/rsc/CBookRscKinds.h"
#include "features/ebook/rsc/CRscCountMsg.h"
#include "features/ebook/rsc/CRscDownloadHistroyMng.h"
#include "tests/features/ebook/EbookFixture.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

CBookRscBase* Resource(const std::string& text) {
    vqJson json;
    EXPECT_TRUE(json.parse(text.c_str())) << text;
    return CBookRscBase::CreateFromJson(json, false);
}

// Visits the node before its children, depth first. A null node is ignored, so looking below a
// child that does not exist finds nothing and the expectation fails without a crash.
void Walk(cocos2d::CCNode* node, const std::function<void(cocos2d::CCNode*)>& visit) {
    if (!node)
        return;
    visit(node);
    cocos2d::CCArray* children = node->getChildren();
    // A node without children may have no array at all, hence the test for null in the condition.
    for (unsigned i = 0; children && i < children->count(); ++i)
        Walk(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), visit);
}

// Whether a sprite below the node shows the picture.
bool Shows(cocos2d::CCNode* node, const char* picture) {
    cocos2d::CCSprite* expected = cocos2d::CCSprite::create(picture);
    bool found = false;
    Walk(node, [&](cocos2d::CCNode* child) {
        auto* sprite = dynamic_cast<cocos2d::CCSprite*>(child);
        // The engine caches textures by file, so two sprites made from one picture share a texture
        // and comparing pointers is enough. A picture that cannot be loaded counts as not shown.
        found = found || (sprite && expected && sprite->getTexture() == expected->getTexture());
    });
    return found;
}

// Gives the reference the picture node was created with, so no download has to finish first. It is
// empty when there is no such node, and the last one visited wins when there are several.
std::string PictureOf(cocos2d::CCNode* node) {
    std::string reference;
    Walk(node, [&](cocos2d::CCNode* child) {
        if (auto* picture = dynamic_cast<CDownloadImageNode*>(child))
            reference = picture->GetInitialReference();
    });
    return reference;
}

// The texts come in the order of the walk, so comparing the list also checks the order of the
// labels.
std::vector<std::string> LabelsOf(cocos2d::CCNode* node) {
    std::vector<std::string> texts;
    Walk(node, [&](cocos2d::CCNode* child) {
        if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(child))
            texts.push_back(label->getString());
    });
    return texts;
}

using BookResourceNodes = ebooktest::EbookScreen;

// A preview is size by 0.8 size: pictures on grey (a set with a more-mark from two pictures on), videos and
// sounds with the play mark over their cover or placeholder, documents and tests in the grey frame.
TEST_F(BookResourceNodes, EachKindPreviewsItsPictureAndMarks) {
    struct Case {
        const char* json;
        std::string picture;
        const char* placeholder;  // null: none
        bool play;
        bool more;
        bool frame;
    };
    const Case cases[] = {
        {R"({"medtype":2,"rsc":"p.jpg","w":30,"h":20})", "p.jpg", nullptr, false, false, false},
        {R"({"medtype":3,"imagelist":[{"rsc":"a.jpg"}]})", "a.jpg", nullptr, false, false, false},
        {R"({"medtype":3,"imagelist":[{"rsc":"a.jpg"},{"rsc":"b.jpg"}]})", "a.jpg", nullptr, false, true,
         false},
        {R"({"medtype":5,"rsc":"v.mp4","preview":"c.jpg","pw":64,"ph":48})", "c.jpg", nullptr, true, false,
         false},
        {R"({"medtype":5,"rsc":"v.mp4"})", "", "ui/teachtool/ico/video.png", true, false, false},
        {R"({"medtype":4,"rsc":"a.mp3","d":3000})", "", "ui/teachtool/ico/audio.png", true, false, false},
        {R"({"medtype":1,"rsc":"plan.doc"})", "", nullptr, false, false, true},
        {R"({"medtype":6,"list":[7,8]})", "", nullptr, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        CBookRscBase* rsc = Resource(c.json);
        ASSERT_NE(nullptr, rsc);
        cocos2d::CCNode* preview = rsc->CreatePreview(100);
        ASSERT_NE(nullptr, preview);
        EXPECT_FLOAT_EQ(100, preview->getContentSize().width);
        EXPECT_FLOAT_EQ(80, preview->getContentSize().height);
        // Compared for every case, so kinds without a picture of their own must have no download
        // node at all.
        EXPECT_EQ(c.picture, PictureOf(preview));
        if (c.placeholder) {
            EXPECT_TRUE(Shows(preview, c.placeholder));
        }
        EXPECT_EQ(c.play, Shows(preview, "ui/teachtool/play.png"));
        EXPECT_EQ(c.more, Shows(preview, "ui/teachtool/ico/more.png"));
        // Only the preview node itself is tested: for documents and tests the frame is the root
        // and not something inside it.
        EXPECT_EQ(c.frame, dynamic_cast<cocos2d::extension::CCScale9Sprite*>(preview) != nullptr);
        // The icon is the square holding the preview, or the document-kind icon.
        cocos2d::CCNode* icon = rsc->CreateIcon(100);
        ASSERT_NE(nullptr, icon);
        EXPECT_FLOAT_EQ(100, icon->getContentSize().width);
        EXPECT_FLOAT_EQ(100, icon->getContentSize().height);
    }
    // The frame takes the highlight colour while its resource is selected.
    CBookRscBase* doc = Resource(R"({"medtype":1,"rsc":"plan.doc"})");
    // Both are set before the preview is made, because the frame takes its colour while it is
    // built.
    doc->highlighted = true;
    doc->highlightColour = {3, 157, 149};
    auto* frame = dynamic_cast<cocos2d::extension::CCScale9Sprite*>(doc->CreatePreview(100));
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(157, frame->getColor().g);
}

// The info bar: the favourite mark, the counts that are not 0 ("999+" from 1,000 on; videos have no
// favourite count; a file this computer has shows no download count) and the open or download mark.
TEST_F(BookResourceNodes, TheInfoBarShowsTheCountsThatMatterAndTheOpenOrDownloadMark) {
    // Earlier tests may have left entries, and a known path would change the labels and the mark
    // expected here.
    CRscDownloadHistroyMng::Get().Reset();
    CRscDownloadHistroyMng::Get().AddAll({CRscDownloadHistroy::create("had.doc", "/tmp/had.doc", 1)});
    struct Case {
        const char* json;
        const char* path;
        int favourites;
        int downloads;
        std::vector<std::string> labels;
        const char* mark;
    };
    // The labels are favourites first, then downloads. The video hides its 5 favourites, had.doc
    // hides its 12 downloads because the history knows it, and the test hides its 3 downloads
    // since it has no file to fetch. For the same reasons had.doc and the test get the open mark.
    const Case cases[] = {
        {R"({"medtype":1,"rsc":"bar1.doc"})",
         "bar1.doc",
         5,
         12,
         {"5", "12"},
         "ui/teachtool/ico/download1.png"},
        {R"({"medtype":1,"rsc":"bar2.doc"})",
         "bar2.doc",
         1000,
         999,
         {"999+", "999"},
         "ui/teachtool/ico/download1.png"},
        {R"({"medtype":1,"rsc":"bar3.doc"})", "bar3.doc", 0, 0, {}, "ui/teachtool/ico/download1.png"},
        {R"({"medtype":5,"rsc":"bar4.mp4"})", "bar4.mp4", 5, 12, {"12"}, "ui/teachtool/ico/download1.png"},
        {R"({"medtype":1,"rsc":"had.doc"})", "had.doc", 2, 12, {"2"}, "ui/teachtool/ico/open1.png"},
        {R"({"medtype":6,"list":[41]})", "41.test", 0, 3, {}, "ui/teachtool/ico/open1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The counter is found by path, so the bar built below reads these numbers. Note the order
        // of the arguments: downloads come first, although the cases list favourites first. The
        // test with the list [41] is counted under "41.test".
        CRscCountMsg::Get()->GetCounter(c.path)->SetCounts(c.downloads, c.favourites);
        CBookRscBase* rsc = Resource(c.json);
        ASSERT_NE(nullptr, rsc);
        cocos2d::CCNode* bar = rsc->CreateInfoBar(40, 300, 30);
        ASSERT_NE(nullptr, bar);
        EXPECT_FLOAT_EQ(300, bar->getContentSize().width);
        EXPECT_EQ(c.labels, LabelsOf(bar));
        // Expected even in the case with both counts at 0: only the number goes away, not the
        // mark.
        EXPECT_TRUE(Shows(bar->getChildByTag(CBookRscBase::kFavouriteMarkTag), "images/ico/favorite1.png"));
        EXPECT_TRUE(Shows(bar->getChildByTag(CBookRscBase::kOpenMarkTag), c.mark));
    }
    CRscDownloadHistroyMng::Get().Reset();
}

// A document's list cell is a row 80/220 of its width high, a media kind's the tile; both carry the info
// bar. A tile is its icon over its name, cut to the icon's width without a mark.
TEST_F(BookResourceNodes, ListCellsAndTilesTakeTheirSizes) {
    CBookRscBase* doc = Resource(R"({"medtype":1,"rsc":"cell.doc","note":"Lesson plan"})");
    CBookRscBase* image = Resource(R"({"medtype":2,"rsc":"cell.jpg","w":30,"h":20,"note":"Photo"})");
    ASSERT_TRUE(doc && image);
    for (CBookRscBase* rsc : {doc, image}) {
        cocos2d::CCNode* cell = rsc->CreateListCell(0, 220);
        ASSERT_NE(nullptr, cell);
        EXPECT_FLOAT_EQ(rsc->ListCellHeight(220), cell->getContentSize().height);
        EXPECT_NE(nullptr, cell->getChildByTag(CBookRscBase::kInfoBarTag));
    }
    EXPECT_FLOAT_EQ(80, doc->ListCellHeight(220));
    EXPECT_FLOAT_EQ(CBookRscBase::MediaCellHeight(220), image->ListCellHeight(220));
    // With its last argument set, the document cell takes the height of a media tile, so it can
    // stand in line with them.
    EXPECT_FLOAT_EQ(CBookRscBase::MediaCellHeight(220),
                    doc->CreateDocCell(0, 220, true)->getContentSize().height);
    // The preview alone takes 0.8 * 220 = 176, and the rest is room for the info bar.
    EXPECT_GT(CBookRscBase::MediaCellHeight(220), 0.8f * 220);

    // A long name in a document's row is cut with "..." to stay inside the row.
    doc->name = std::string(60, 'n');
    cocos2d::CCNode* row = doc->CreateListCell(0, 220);
    ASSERT_NE(nullptr, row);
    bool cut = false;
    Walk(row, [&](cocos2d::CCNode* node) {
        auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(node);
        // rfind from position 0 asks whether the text starts with "nnn", which picks out the name
        // and passes over the other labels. It also guarantees three characters, so size() - 3
        // below cannot wrap around.
        if (!label || std::string(label->getString()).rfind("nnn", 0) != 0)
            return;
        const std::string text = label->getString();
        cut = text.size() < 60 && text.compare(text.size() - 3, 3, "...") == 0;
        // Position plus width is the right edge, as the label is placed by its left side.
        EXPECT_LE(label->getPositionX() + label->getContentSize().width, 220);
    });
    // Stays false when no name label was found, so a row without its name fails too.
    EXPECT_TRUE(cut);
    cocos2d::CCNode* tile = doc->CreateTile(100);
    ASSERT_NE(nullptr, tile);
    // The tile is narrower than the 100 asked for: 100 is its height, and the width comes to 84.
    EXPECT_FLOAT_EQ(84, tile->getContentSize().width);
    EXPECT_FLOAT_EQ(100, tile->getContentSize().height);
    const std::vector<std::string> names = LabelsOf(tile);
    // Exactly one label is required before going on; this also ensures that the search below sets
    // the pointer that is then used.
    ASSERT_EQ(1u, names.size());
    EXPECT_LT(names[0].size(), 60u);
    EXPECT_EQ(std::string::npos, names[0].find('.')) << "cut without a mark";
    cocos2d::CCLabelTTF* shown = nullptr;
    Walk(tile, [&](cocos2d::CCNode* node) {
        if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(node))
            shown = label;
    });
    EXPECT_LE(shown->getContentSize().width, 84);
    EXPECT_LE(shown->getContentSize().height, 10) << "one line of the tiles' small letters";
}

}  // namespace
