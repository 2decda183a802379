/*
 * Builds article rows from the two templates of the real home layout and compares each row with
 * the template it came from. The fixture owns the layout tree and holds on to every download node
 * the tests count, so a row's pictures can finish loading before the row is destroyed. Checks are
 * made on differences from the template, so they don't depend on the layout's exact sizes.
 */
#include "engine/core/CCArray.h"
#include "features/news/vqNewsArticle.h"
#include "features/news/vqNewsArticleCell.h"
#include "runtime/CBackgroundTask.h"
#include "tests/features/news/NewsFixture.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/scene/vqWidgetControls.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace vqtest;
using cocos2d::CCNode;
using cocos2d::CCObject;

// The top edge in the parent's coordinates. A node at y 100 with anchor 0.5, height 40 and scale 1
// has its top at 100 + 0.5 * 40 = 120. When the anchor is ignored for positioning, y is already
// the bottom edge, hence 0.
float TopOf(CCNode* node) {
    const float anchor = node->isIgnoreAnchorPointForPosition() ? 0 : node->getAnchorPoint().y;
    return node->getPositionY() + (1 - anchor) * node->getContentSize().height * node->getScaleY();
}

// The download nodes anywhere under the node.
void FindDownloads(CCNode* node, std::vector<CDownloadImageNode*>* found) {
    if (auto* download = dynamic_cast<CDownloadImageNode*>(node))
        found->push_back(download);
    CCObject* item = nullptr;
    CCARRAY_FOREACH(node->getChildren(), item) {
        FindDownloads(static_cast<CCNode*>(item), found);
    }
}

class NewsArticleCell : public NewsFixture {
protected:
    void SetUp() override {
        NewsFixture::SetUp();
        cocos2d::ui::Widget* tree = LoadLayoutWidget("ui/NewsVqzoScene/zxpd_home.json");
        ASSERT_NE(tree, nullptr);
        root = vqWidgetControls::CreateFromWidget(tree, cocos2d::CCPointZero);
        ASSERT_NE(root, nullptr);
        // The tests hold the tree across frames, so it needs its own reference, released in
        // TearDown. The two templates are plain pointers into this tree and are valid only as long
        // as it is.
        root->retain();
        one = CLCBase::AsControl(vqWidgetControls::FindControl(root, vqNewsArticleCell::kOnePictureTemplate));
        three =
            CLCBase::AsControl(vqWidgetControls::FindControl(root, vqNewsArticleCell::kThreePictureTemplate));
        ASSERT_TRUE(one && three);
    }
    // The pictures' downloads end before the rows go with the frame's autorelease pool.
    void TearDown() override {
        // States from kDone upwards count as ended, so a failed download doesn't have to succeed
        // to let the test finish. The retained nodes are released only afterwards, then a frame is
        // stepped to drain the pool, and the templates go last.
        EXPECT_TRUE(harness.stepUntil([this] {
            return std::all_of(downloads.begin(), downloads.end(), [](CDownloadImageNode* node) {
                return node->GetLastState() >= CBackgroundTask::kDone;
            });
        }));
        for (CDownloadImageNode* node : downloads)
            node->release();
        harness.step();
        root->release();
    }
    // Counts the row's download nodes and also retains them, so TearDown can still ask for their
    // state. Each call adds its finds to the list, so calling it twice for one row would list and
    // retain its nodes twice.
    int DownloadNodes(CLCBase* row) {
        std::vector<CDownloadImageNode*> found;
        FindDownloads(row, &found);
        for (CDownloadImageNode* node : found)
            node->retain();
        downloads.insert(downloads.end(), found.begin(), found.end());
        return static_cast<int>(found.size());
    }
    std::vector<CDownloadImageNode*> downloads;

    CCNode* root = nullptr;
    CLCBase* one = nullptr;
    CLCBase* three = nullptr;
};

// The picture object picks the template; the title stays at its distance from the top and the time and
// statistics lines at theirs from the bottom, the row taking the height its texts need: a three-picture
// row also shrinks, a one-picture row only grows.
TEST_F(NewsArticleCell, TemplatePicturesAndHeightFollowTheArticle) {
    std::string longText;
    for (int i = 0; i < 80; ++i)
        longText += "words ";
    // Three named pictures in one object select the three-picture template; a single name, a plain
    // path or nothing selects the other.
    const std::string threePictures =
        R"({"name1":"a.png","w1":300,"h1":200,"name2":"b.png","w2":300,"h2":200,"name3":"c.png","w3":300,"h3":200})";
    // The expected change of the row's height against its template.
    enum Height { Same, Grows, Shrinks };
    struct Case {
        const char* name;
        std::string image;
        std::string summary;
        bool threeRow;
        int downloads;
        Height height;
    } cases[] = {
        {"one picture object", R"({"name1":"a.png","w1":300,"h1":200})", "short", false, 1, Same},
        {"plain reference", "pictures/a.png", "short", false, 1, Same},
        {"no picture", "", "short", false, 0, Same},
        {"one picture, long summary", "", longText, false, 0, Grows},
        {"one picture, no summary", "", "", false, 0, Same},
        {"three pictures, long summary", threePictures, longText, true, 3, Grows},
        {"three pictures, no summary", threePictures, "", true, 3, Shrinks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqNewsArticle article;
        article.informationid = "i1";
        article.title = "A title";
        article.summary = c.summary;
        article.image = c.image;
        // The creator differs from the signed-in user, so the "mine" mark, Image_35, is expected
        // hidden at the end of the loop.
        article.creator = 5;
        CLCBase* row = vqNewsArticleCell::Make(article, one, three, {false, true, kNewsUser});
        ASSERT_NE(row, nullptr);
        CLCBase* shape = c.threeRow ? three : one;
        EXPECT_EQ(row->name, shape->name);
        EXPECT_EQ(DownloadNodes(row), c.downloads);
        // Without a picture the image control stays in the row but carries the no-picture type,
        // and nothing is downloaded.
        if (c.image.empty()) {
            auto* picture = FindChildAs<CLCImage>(row, "Image_14");
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->GetTypeText(), vqNewsArticleCell::kNoPicture);
        }
        // Changes of up to half a unit count as Same, which absorbs rounding in the text
        // measurement.
        const float grown = row->getContentSize().height - shape->getContentSize().height;
        EXPECT_EQ(grown > 0.5f ? Grows : grown < -0.5f ? Shrinks : Same, c.height) << grown;
        // Positions are measured from the row's bottom, so an unchanged y means an unchanged
        // distance from the bottom whatever the height.
        for (const char* bottomLine : {"Label_time", "Label_34_0_0_1_2_3_0"})
            EXPECT_FLOAT_EQ(FindChildAs<CLCBase>(row, bottomLine)->getPositionY(),
                            FindChildAs<CLCBase>(shape, bottomLine)->getPositionY());
        // The title's distance from the top is height minus its top edge: a row grown from 100 to
        // 160 must have the title's top moved from 90 to 150, keeping 10.
        EXPECT_FLOAT_EQ(row->getContentSize().height - TopOf(FindChildAs<CLCBase>(row, "Label_34")),
                        shape->getContentSize().height - TopOf(FindChildAs<CLCBase>(shape, "Label_34")));
        EXPECT_FALSE(FindChildAs<CLCBase>(row, "Image_35")->isVisible());
    }
}

// The "mine" mark shows only on the signed-in user's own articles.
TEST_F(NewsArticleCell, TheMineMarkShowsOnTheUsersOwnArticles) {
    vqNewsArticle article;
    article.title = "Mine";
    // The viewer stays the same and only the creator changes, so the mark can't depend on anything
    // else here.
    for (int creator : {kNewsUser, kNewsUser + 1}) {
        article.creator = creator;
        CLCBase* row = vqNewsArticleCell::Make(article, one, three, {false, true, kNewsUser});
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(FindChildAs<CLCBase>(row, "Image_35")->isVisible(), creator == kNewsUser);
    }
}

}  // namespace
