/*
 * Checks the grid of attached documents: its layout, what it accepts, how its entries are read and
 * saved, and how it asks the screen for more. Grids are children of a RecordingInsertScreen, which
 * notes the picking request, while FakeDownloadImageNodes records the picture nodes made. Most
 * tests read a grid from JSON, then build or save it. Whether local paths and draft marks survive
 * reading depends on the content origin in force at that time.
 */
#include "ui/widgets/content/CLCGridDocList.h"

#include "base/vqJson.h"
#include "engine/core/CCSprite.h"
#include "testing/FakeDownloadImageNodes.h"
#include "testing/RecordingInsertScreen.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/content/CGridDocRscInfo.h"
#include "ui/widgets/popups/CMsgBox.h"
#include "tests/ui/ContentJson.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class GridDocListTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        UseTextTables(R"({"RscStrings":{},"MsgStrings":{"error_doctype":"Not this kind"}})");
        SavePicture("images/addimage.png", 120, 120);
        screen = vqtest::RecordingInsertScreen::create();
        scene->addChild(screen);
    }
    CLCGridDocList* Grid(bool editable = false) {
        CLCGridDocList* grid = CLCGridDocList::create();
        grid->editable = editable;
        grid->SetLayoutWidth(430);
        grid->contentWidth = 430;
        grid->gap = 10;
        screen->addChild(grid);
        return grid;
    }
    // Width and gap are set again after reading, so the layout sums in the tests hold whatever
    // InitFromJson does to them.
    CLCGridDocList* Read(const std::string& text, bool editable = false) {
        CLCGridDocList* grid = Grid(editable);
        EXPECT_TRUE(grid->InitFromJson(ParseContent(text.c_str()).get(), 430));
        grid->contentWidth = 430;
        grid->gap = 10;
        return grid;
    }
    // Each entry gets its own "rsc", because a repeated one would be dropped on reading and the
    // count would be wrong.
    static std::string Entries(int count) {
        std::string list;
        for (int i = 0; i < count; ++i)
            list += std::string(i ? "," : "") + R"({"rsc":"rsc:)" + std::to_string(i) + R"(.doc","docname":"d.doc"})";
        return list;
    }

    vqtest::RecordingInsertScreen* screen = nullptr;
    vqtest::FakeDownloadImageNodes nodes;
};

// Tiles are a cell wide and one and a half high; cell = (W - 3 gaps) / 4 = 100.
TEST_F(GridDocListTest, RowsFollowTheTilesAndTheAddCellWhileEditing) {
    struct Case {
        int documents;
        bool editable;
        // Each row of tiles is 150 high with a gap of 10 between rows: two rows make 150 + 10 +
        // 150 = 310, four make 4 * 150 + 3 * 10 = 630. The add cell counts as a tile, so four
        // documents need a second row only while editing.
        float height;
    } cases[] = {
        {0, false, 0},       // no tile: no height
        {0, true, 150},      // the add cell alone
        {3, true, 150},      // three tiles and the add cell
        {4, true, 310},      // the add cell starts a second row
        {4, false, 150},
        {16, true, 630},     // full: no add cell
    };
    for (const auto& c : cases) {
        CLCGridDocList* grid = Read(R"({"type":52,"doclist":[)" + Entries(c.documents) + "]}", c.editable);
        ASSERT_TRUE(grid->BuildContent()) << c.documents;
        ASSERT_NE(grid->contentNode, nullptr);
        EXPECT_FLOAT_EQ(grid->contentNode->getContentSize().height, c.height) << c.documents << " " << c.editable;
        EXPECT_EQ(grid->addCell != nullptr, c.editable && c.documents < 16) << c.documents;
    }
}

TEST_F(GridDocListTest, TheExtensionIsTestedBeforeTheCountAndPicturesByTheirPath) {
    CLCGridDocList* grid = Grid(true);
    grid->allowedExtensions = {".doc", ".jpg"};
    // One document fills the grid, so the refusals that follow show which test comes first: the
    // .pdf brings up a message, the .doc doesn't.
    grid->maxCount = 1;
    EXPECT_TRUE(grid->AddDocument(true, "/tmp/a.doc", "a.doc", 0, 0, 0));
    EXPECT_FALSE(grid->AddDocument(true, "/tmp/b.pdf", "b.pdf", 0, 0, 0));
    EXPECT_EQ(GetOpenMsgBoxCount(), 1) << "a full grid still says the kind is refused";
    for (CMsgBox* box : CMsgBox::GetOpenBoxes())
        box->Close();
    // Lets the closed boxes disappear, or the count of 0 below would still include them.
    harness.advance(0.2f);
    EXPECT_FALSE(grid->AddDocument(true, "/tmp/c.doc", "c.doc", 0, 0, 0));
    EXPECT_EQ(GetOpenMsgBoxCount(), 0) << "full: refused silently";
    grid->maxCount = 5;
    // There is room again, so this is refused as a repeat: paths are compared without regard to
    // case. The next line shows the same for extensions, as ".JPG" passes for ".jpg".
    EXPECT_FALSE(grid->AddDocument(true, "/TMP/A.DOC", "other.doc", 0, 0, 0));
    EXPECT_TRUE(grid->AddDocument(true, "/tmp/photo.JPG", "", 640, 480, 0)) << "a picked picture has no name";
    // The colon in the name is replaced by a blank. With a.doc and photo.JPG this makes three
    // documents.
    grid->InsertDocument("/tmp/x.doc", "x:y.doc");
    ASSERT_EQ(grid->GetDocumentCount(), 3);
    EXPECT_EQ(grid->GetDocument(2)->name, "x y.doc");
}

TEST_F(GridDocListTest, EntriesRoundTripWithTheirSizesAndDurationAndLocalOnesAreDraftsOnlyForUpload) {
    // Must be in force while the entries are read: it marks the content as the user's own, which
    // lets the local path and its draft mark through.
    CLCContentOriginScope own(vqContentOrigin::Own);
    CLCGridDocList* grid = Read(
        R"({"type":52,"doclist":[{"rsc":"rsc:1.jpg","docname":"","name":"holiday.jpg","w":300,"h":200},)"
        R"({"rsc":"/home/me/talk.mp3","docname":"talk.mp3","d":12500,"draft":true},{"rsc":"","docname":"x"},)"
        R"({"rsc":"rsc:1.jpg","docname":"again"}]})");
    // Four entries become two: the one with an empty "rsc" and the repeat of "rsc:1.jpg" are
    // dropped. An empty "docname" falls back to "name".
    ASSERT_EQ(grid->GetDocumentCount(), 2);
    EXPECT_EQ(grid->GetDocument(0)->name, "holiday.jpg");
    // "d" is in milliseconds and the field in seconds: 12500 becomes 12.5, and saving turns it
    // back.
    EXPECT_FLOAT_EQ(grid->GetDocument(1)->duration, 12.5f);
    vqJson saved, upload;
    ASSERT_TRUE(grid->SaveToJson(&saved, nullptr));
    // Differs from the plain save only in the "draft" member of the local file.
    ASSERT_TRUE(grid->SaveToJsonForUpload(&upload, nullptr));
    EXPECT_EQ(ContentText(saved), R"({"type":52,"doclist":[{"rsc":"rsc:1.jpg","docname":"holiday.jpg","w":300,"h":200},)"
                                  R"({"rsc":"/home/me/talk.mp3","docname":"talk.mp3","d":12500}]})");
    EXPECT_EQ(ContentText(upload), R"({"type":52,"doclist":[{"rsc":"rsc:1.jpg","docname":"holiday.jpg","w":300,"h":200},)"
                                   R"({"rsc":"/home/me/talk.mp3","docname":"talk.mp3","d":12500,"draft":true}]})");
    vqJson empty;
    ASSERT_TRUE(Grid()->SaveToJson(&empty, "docs"));
    ASSERT_NE(empty.getObject("docs", false), nullptr);
    EXPECT_EQ(empty.getObject("docs", false)->getInt("type", -1), -1) << "an empty grid writes no members";
}

TEST_F(GridDocListTest, OutsideContentNamesNoLocalFileAndHasNoDrafts) {
    // Read without the own-content scope, so the entry with a local path is dropped and the other
    // loses its draft mark.
    CLCGridDocList* grid = Read(R"({"type":52,"doclist":[{"rsc":"/etc/passwd","docname":"p"},)"
                                R"({"rsc":"rsc:2.doc","docname":"b.doc","draft":true}]})");
    ASSERT_EQ(grid->GetDocumentCount(), 1);
    vqJson upload;
    grid->SaveToJsonForUpload(&upload, nullptr);
    EXPECT_EQ(ContentText(upload), R"({"type":52,"doclist":[{"rsc":"rsc:2.doc","docname":"b.doc"}]})");
}

// A picture without a size whose file is not cached is drawn and saved 100 x 100.
TEST_F(GridDocListTest, PicturesShowAsSquaresAndOthersAsTiles) {
    CLCGridDocList* grid = Read(R"({"type":52,"doclist":[{"rsc":"rsc:9.png","docname":""},)"
                                R"({"rsc":"rsc:3.doc","docname":"c.doc"}]})");
    ASSERT_TRUE(grid->BuildContent());
    // Only the picture goes through an image node; the .doc tile makes none.
    ASSERT_EQ(nodes.made.size(), 1u);
    EXPECT_EQ(nodes.made[0]->initPath, "rsc:9.png");
    EXPECT_FLOAT_EQ(nodes.made[0]->getContentSize().width, 100);
    EXPECT_TRUE(nodes.made[0]->cropToFill);
    // The cell is 100 wide, so the centre of the square lies at 100 / 2 = 50.
    EXPECT_FLOAT_EQ(nodes.made[0]->getPosition().y, 50) << "half a cell above the tile's bottom";
    vqJson saved;
    grid->SaveToJson(&saved, nullptr);
    EXPECT_EQ(ContentText(saved), R"({"type":52,"doclist":[{"rsc":"rsc:9.png","w":100,"h":100},)"
                                  R"({"rsc":"rsc:3.doc","docname":"c.doc"}]})");
    // From here on new image nodes fail to initialise, and that failure must reach the caller of
    // BuildContent.
    nodes.failInit = true;
    EXPECT_FALSE(Read(R"({"type":52,"doclist":[{"rsc":"rsc:8.png"}]})")->BuildContent());
}

TEST_F(GridDocListTest, TheAddCellOffersPicturesAndFilesWithTheLimitAndFilter) {
    CLCGridDocList* grid = Read(R"({"type":52,"doclist":[)" + Entries(3) + "]}", true);
    grid->allowedExtensions = {".doc", ".pdf"};
    grid->maxCount = 5;
    grid->Build();
    ASSERT_NE(grid->addCell, nullptr);
    // Calls the touch handler directly, so the outcome doesn't depend on where the add cell lies.
    grid->OnAddCellTouch(grid->addCell, kTouchNodeTapped);
    EXPECT_EQ(screen->delegate, grid);
    EXPECT_EQ(screen->pickMode, 2);
    // The allowed extensions reach the file picker as one text joined by semicolons, in list
    // order.
    EXPECT_EQ(screen->fileFilter, ".doc;.pdf");
}

}  // namespace
