/*
 * Takes the sideways picture row from its JSON through building, changing and saving, and checks
 * which kind of control a layout's scroll view turns into. The row tests get their row from the
 * fixture, which reads the content, sets the width and adds the row to the scene. Reading alone
 * decides which entries are kept, so counts are checked before Build; the fake download nodes then
 * show what Build made of them.
 */
#include "ui/widgets/content/CLCHorImageList.h"

#include "base/vqJson.h"
#include "testing/FakeDownloadImageNodes.h"
#include "ui/common/CImageRscInfo.h"
#include "engine/core/ui/GUIReader.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCImageList.h"
#include "ui/widgets/content/CLCScrollView.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "tests/ui/ContentJson.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class HorImageListTest : public UiSceneTest {
protected:
    // Gives the row its width but leaves Build to the test, so that a test can look at the entries
    // alone. EXPECT_TRUE is used because the ASSERT macros need a function that returns void.
    CLCHorImageList* Row(const char* content) {
        CLCHorImageList* row = CLCHorImageList::create();
        EXPECT_TRUE(row->InitFromJson(ParseContent(content).get(), 1000));
        row->SetLayoutWidth(1000);
        scene->addChild(row);
        return row;
    }

    // Collects the picture nodes in the order they are made, so made[0] belongs to the first entry
    // kept.
    vqtest::FakeDownloadImageNodes nodes;
};

TEST_F(HorImageListTest, PicturesKeepTheirShapeInARowOfItsHeight) {
    CLCContentOriginScope own(vqContentOrigin::Own);
    CLCHorImageList* row = Row(R"({"type":24,"h":200,"imagelist":[{"rsc":"a.jpg","w":400,"h":100},)"
                               R"({"rsc":"zero.jpg","w":0,"h":100},{"rsc":"A.JPG","w":1,"h":1},{"w":5,"h":5},)"
                               R"({"rsc":"b.jpg","w":100,"h":200,"url":"http://x/"}]})");
    // Five entries leave two: zero.jpg has no width, A.JPG is a.jpg again, and the fourth names no
    // picture.
    ASSERT_EQ(row->GetImageCount(), 2);
    ASSERT_TRUE(row->Build());
    ASSERT_EQ(nodes.made.size(), 2u);
    // The height sets the scale: 400 by 100 is doubled to 800 by 200, while b.jpg is 200 high
    // already and keeps its width of 100.
    EXPECT_EQ(nodes.made[0]->getContentSize(), cocos2d::CCSize(800, 200));
    EXPECT_EQ(nodes.made[1]->getContentSize(), cocos2d::CCSize(100, 200));
    EXPECT_EQ(row->GetListView()->GetCellCount(), 2);
    EXPECT_FALSE(row->AddImage("B.jpg", 5, 5, nullptr, true, true)) << "the same path in another case";
    EXPECT_TRUE(row->AddImage("c.jpg", 50, 50, nullptr, true, true));
    EXPECT_EQ(row->GetListView()->GetCellCount(), 3) << "a shown row gets its cell at once";
    vqJson saved;
    ASSERT_TRUE(row->SaveToJson(&saved, nullptr));
    // The saved sizes are the pictures' own, not the scaled ones, and the url that came with b.jpg
    // is not written.
    EXPECT_EQ(ContentText(saved), R"({"type":24,"h":200,"imagelist":[{"rsc":"a.jpg","w":400,"h":100},)"
                                  R"({"rsc":"b.jpg","w":100,"h":200},{"rsc":"c.jpg","w":50,"h":50}]})");
    EXPECT_TRUE(row->RemoveImage("C.JPG", true));
    EXPECT_EQ(row->GetListView()->GetCellCount(), 2);
    EXPECT_FALSE(row->RemoveImage("c.jpg", true));
}

TEST_F(HorImageListTest, ARowWithoutAHeightTakesTheDefaultAndAnEmptyOneSavesNothing) {
    CLCHorImageList* row = Row(R"({"type":24,"imagelist":[]})");
    EXPECT_FLOAT_EQ(row->rowHeight, CLCHorImageList::kDefaultRowHeight * row->designScale);
    EXPECT_TRUE(row->IsEmpty());
    vqJson parent;
    // Saving an empty row succeeds and still leaves an object under the key, but one without a
    // type.
    ASSERT_TRUE(row->SaveToJson(&parent, "item"));
    ASSERT_NE(parent.getObject("item", false), nullptr);
    EXPECT_EQ(parent.getObject("item", false)->indexOf("type", false), -1);
}

TEST_F(HorImageListTest, OutsideContentNamesNoFileOfThisComputer) {
    // No scope for own content is opened here, so the entry with an absolute path is dropped,
    // while the one named by rsc:9 stays.
    CLCHorImageList* row = Row(R"({"type":24,"imagelist":[{"rsc":"/home/u/a.jpg","w":4,"h":3},)"
                               R"({"rsc":"rsc:9","w":4,"h":3}]})");
    ASSERT_EQ(row->GetImageCount(), 1);
    EXPECT_EQ(row->GetImage(0)->rsc, "rsc:9");
}

// A layout's scroll view named "_imageList" becomes a picture list over it: the grid when it is taller
// than wide, else the sideways row; other scroll views stay scroll views.
TEST_F(HorImageListTest, ImageListWidgetsOfLayoutsBecomePictureLists) {
    // The name also matches in capitals and with "&3" behind it. At 300 by 300 the view is not
    // taller than wide, so it becomes a row.
    struct Case {
        const char* name;
        int width, height;
        const char* kind;
    } cases[] = {
        {"_imageList&3", 400, 600, "grid"}, {"_IMAGELIST", 600, 200, "row"},
        {"_imageList", 300, 300, "row"},    {"pictures", 400, 600, "scroll"},
    };
    for (const auto& c : cases) {
        const std::string json = std::string(R"({"version":1,"designSize":[1080,1920],"root":{"kind":"ScrollView","name":")") +
                                 c.name + R"(","pos":[20,30],"anchor":[0,0],"size":[)" + std::to_string(c.width) + "," +
                                 std::to_string(c.height) + R"(],"children":[]}})";
        cocos2d::ui::Widget* widget = cocos2d::ui::GUIReader::shareReader()->widgetFromJsonText(json);
        ASSERT_NE(widget, nullptr) << c.name;
        CLCBase* control = CLCBase::CreateFromWidget(cocos2d::CCPoint(0, 0), widget);
        ASSERT_NE(control, nullptr) << c.name;
        const std::string kind = dynamic_cast<CLCImageList*>(control)      ? "grid"
                                 : dynamic_cast<CLCHorImageList*>(control) ? "row"
                                 : dynamic_cast<CLCScrollView*>(control)   ? "scroll"
                                                                           : "other";
        EXPECT_EQ(kind, c.kind) << c.name;
        // The checks below are for picture lists only.
        if (kind == "scroll")
            continue;
        // The list takes over the place and width of the widget, and a row also takes its height.
        EXPECT_FLOAT_EQ(control->layoutWidth, static_cast<float>(c.width)) << c.name;
        EXPECT_EQ(control->getPosition(), cocos2d::CCPoint(20, 30)) << c.name;
        EXPECT_FLOAT_EQ(control->gap, 0) << c.name;
        if (auto* row = dynamic_cast<CLCHorImageList*>(control)) {
            EXPECT_FLOAT_EQ(row->rowHeight, static_cast<float>(c.height)) << c.name;
        }
    }
}

}  // namespace
