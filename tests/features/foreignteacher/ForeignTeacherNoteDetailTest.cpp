/*
 * Checks how a teacher's note is laid out as list rows, filtered by tab and linked to the picture
 * viewer. A test passes JSON to open(), which turns it into a note held by the fixture and opens
 * the screen from a bare opener; no service replies are set up, as the note comes ready made. The
 * checks then read the screen's cells, or build the node of a single row with CreateCellNode
 * without scrolling the list. Tabs and pictures are driven by calling the screen's touch handlers
 * directly.
 */
#include "features/foreignteacher/requests/vqForeignTeacherErrorTexts.h"
#include "features/foreignteacher/screens/vqForeignTeacherNoteDetailScene.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqImageViewerServices.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Screen = vqForeignTeacherNoteDetailScene;

constexpr const char* kTexts = R"({"RscStrings":{"foreign_teacher_note_teacher":"By %s",
  "foreign_teacher_note_pictures":"Pictures","foreign_teacher_note_words":"Words",
  "foreign_teacher_note_overall_feedback":"Overall"}})";

// Pictures(2) lists p2 before p1, so a screen that kept the order of the JSON would start with the
// wrong picture.
std::string Pictures(int count) {
    std::string list;
    // Given in reverse order: the entry keeps them by "pic_order".
    for (int i = count; i >= 1; --i)
        list += (list.empty() ? "" : ",") + std::string(R"({"url":"https://example.org/p)") + std::to_string(i) +
                R"(.png","pic_order":)" + std::to_string(i) + "}";
    return "[" + list + "]";
}

// Two pronunciation entries (seven pictures, none), two grammar entries and the overall feedback.
const std::string kFullNote = R"({"id":5,"writer":{"id":8,"nickname":"Amy"},"overall_feedback":"Well done",
  "pronunciation":[{"phoneme_error":"th","words":"three","feedback":"Tongue out","pictures":)" +
                              Pictures(7) + R"(},{"phoneme_error":"r","words":"red","feedback":"Round lips"}],
  "grammar":[{"syntax_error":"he go","correction":"he goes","practice":"she goes","feedback":"Third person"},
             {"syntax_error":"a apple","correction":"an apple","practice":"an egg","feedback":"Vowels"}]})";

class RecordingViewer : public vqImageViewerServices {
public:
    // Copies the paths during the call, so no pointer into the request is kept, and clears them
    // first, so they are those of the latest call alone.
    cocos2d::CCArray* ShowImageViewer(const vqImageViewerRequest& request) override {
        paths.clear();
        for (CImageCellInfo* cell : request.cells)
            paths.push_back(cell->path);
        start = request.start;
        mode = request.viewMode;
        ++shown;
        return nullptr;
    }
    std::vector<std::string> paths;
    size_t start = 0;
    int mode = -1;
    int shown = 0;
};

class ForeignTeacherNoteDetail : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(3001), kTexts));
        runScene();
    }
    // The error texts are one shared object that outlives a test, so they are cleared to keep one
    // test's entries from the next.
    void TearDown() override { vqForeignTeacherErrorTexts::Shared().clear(); }
    Screen* open(const std::string& json) {
        vqJson parsed;
        // EXPECT and not ASSERT, since the fatal form returns without a value and so does not
        // compile in a function that returns a pointer.
        EXPECT_TRUE(parsed.parse(json.c_str()));
        // The parsed JSON ends with this function, but the note is held by a member and stays
        // alive while the test reads the rows.
        note.reset(CForeignTeacherNoteInfo::CreateWithJson(&parsed));
        auto* opener = Opener::make();
        Screen::Open(opener, note.get());
        harness.steps(2);
        return dynamic_cast<Screen*>(
            vqForeignTeacherBaseScene::ScreenOf(cocos2d::CCDirector::sharedDirector()->getRunningScene()));
    }
    CLCListView* list() { return dynamic_cast<CLCListView*>(CLCBase::AsControl(named("ListView_11"))); }
    std::vector<Screen::Cell*> cells() {
        std::vector<Screen::Cell*> out;
        for (int i = 0; i < list()->GetCellCount(); ++i)
            out.push_back(dynamic_cast<Screen::Cell*>(list()->GetCellAt(i)));
        return out;
    }
    std::vector<int> kinds() {
        std::vector<int> out;
        // A cell of another type keeps its place as -1 and so breaks the comparison. Hidden rows
        // are listed here too, since a tab hides rows without removing them; shownKinds() leaves
        // them out.
        for (Screen::Cell* cell : cells())
            out.push_back(cell ? cell->kind : -1);
        return out;
    }
    std::vector<int> shownKinds() {
        std::vector<int> out;
        for (Screen::Cell* cell : cells()) {
            if (cell != nullptr && !list()->listView->IsCellHidden(cell))
                out.push_back(cell->kind);
        }
        return out;
    }
    CLCCheckButton* tab(const char* name) { return dynamic_cast<CLCCheckButton*>(CLCBase::AsControl(named(name))); }
    // No touch has altered the box beforehand, so the screen's handler has to move the check mark
    // by itself.
    void choose(Screen* screen, const char* name) { screen->onTabTouched(vqEvents::kClicked, tab(name), nullptr, nullptr); }
    CLCText* caption(const char* tabName) {
        CLCBase* box = tab(tabName);
        return box ? dynamic_cast<CLCText*>(box->FindByName("Label_54")) : nullptr;
    }

    // Stands in as the scene that Open() is called from. It is autoreleased and open() keeps no
    // reference, so a test must not count on it after frames have run.
    class Opener : public vqForeignTeacherBaseScene {
    public:
        static Opener* make() {
            auto* opener = new Opener();
            opener->autorelease();
            return opener;
        }
    };

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    cocos2d::CCRetained<CForeignTeacherNoteInfo> note;
};

// Each entry's text rows, then picture rows of three (first indexes 0, 3, 6; the last shows one
// picture), one separator between two entries and none after the last; an entry without pictures has no
// picture row.
TEST_F(ForeignTeacherNoteDetail, EntriesListTheirTextsPictureRowsOfThreeAndOneSeparatorBetweenTwo) {
    Screen* screen = open(kFullNote);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->picturesPerRow, 3);
    EXPECT_EQ(static_cast<CLCText*>(CLCBase::AsControl(named("Label_84")))->text, "By Amy");
    // In order: 25, 17, 17 are the first entry's three texts and 26, 18, 18 its picture rows,
    // since 7 pictures need three rows. 20 parts it from the second entry, which has texts only.
    // Grammar has two entries of four texts (41, 33, 33, 33) with 36 between them, and 65 is the
    // overall feedback. No separator stands between one section and the next.
    EXPECT_EQ(kinds(), (std::vector<int>{25, 17, 17, 26, 18, 18, 20, 25, 17, 17,  //
                                         41, 33, 33, 33, 36, 41, 33, 33, 33,      //
                                         65}));
    std::vector<int> firsts;
    for (Screen::Cell* cell : cells()) {
        // The kind holds more than the row type, so it is masked before the comparison; 26 and 18
        // both count as picture rows.
        if ((cell->kind & Screen::kTypeBits) == Screen::kPictureRow)
            firsts.push_back(cell->first);
    }
    EXPECT_EQ(firsts, (std::vector<int>{0, 3, 6}));
    EXPECT_EQ(cells()[1]->value, "three");
    EXPECT_EQ(screen->sectionTitles.size(), 8u);
    EXPECT_EQ(screen->sectionTitles[7], "Overall");

    const struct {
        // An index into the kinds above: row 3 opens the pictures and carries the caption, row 5
        // is the last picture row, where 7 - 6 = 1 picture is left and two images are hidden.
        size_t row;
        bool caption;
        std::vector<std::string> shown;  // "Image_1" to "Image_3", empty when hidden
    } rows[] = {
        {3, true, {"https://example.org/p1.png", "https://example.org/p2.png", "https://example.org/p3.png"}},
        {5, false, {"https://example.org/p7.png", "", ""}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        auto* node = CLCBase::AsControl(screen->CreateCellNode(cells()[r.row]));
        ASSERT_NE(node, nullptr);
        cocos2d::CCRetained<CLCBase> held(node);
        CLCBase* title = node->FindByName("Label_23_7");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->isVisible(), r.caption);
        if (r.caption) {
            EXPECT_EQ(static_cast<CLCText*>(title)->text, "Pictures");
        }
        for (int k = 0; k < 3; ++k) {
            auto* image = dynamic_cast<CLCImage*>(node->FindByName(("Image_" + std::to_string(k + 1)).c_str()));
            ASSERT_NE(image, nullptr);
            const std::string& expected = r.shown[static_cast<size_t>(k)];
            if (expected.empty()) {
                EXPECT_FALSE(image->isVisible()) << k;
            } else {
                EXPECT_EQ(image->path, expected) << k;
            }
        }
    }
}

// A text row takes the first-row or the other style, and grows with a long text keeping its title on top.
TEST_F(ForeignTeacherNoteDetail, ATextRowGrowsWithItsTextKeepingItsTitleOnTop) {
    const std::string longText(600, 'w');
    Screen* screen = open(R"({"pronunciation":[{"phoneme_error":"th","words":")" + longText + R"("}]})");
    ASSERT_NE(screen, nullptr);
    auto* first = CLCBase::AsControl(screen->CreateCellNode(cells()[0]));
    auto* other = CLCBase::AsControl(screen->CreateCellNode(cells()[1]));
    ASSERT_TRUE(first && other);
    cocos2d::CCRetained<CLCBase> heldFirst(first), heldOther(other);
    EXPECT_TRUE(first->FindByName("Label_23_0_2_4")->isVisible());
    EXPECT_FALSE(first->FindByName("Label_23_0_3")->isVisible());
    EXPECT_FALSE(other->FindByName("Label_23_0_2_4")->isVisible());
    EXPECT_EQ(static_cast<CLCText*>(other->FindByName("Label_23_0_3"))->text, longText);
    EXPECT_EQ(static_cast<CLCText*>(other->FindByName("Label_23_7"))->text, "Words");
    const float grown = other->getContentSize().height - first->getContentSize().height;
    EXPECT_GT(grown, 0) << "the long text takes more lines";
    // Positions are measured from the row's lower edge, so a title that keeps its distance to the
    // top rises by as much as the row grows: 40 more in height means 40 more in y.
    EXPECT_FLOAT_EQ(other->FindByName("Label_23_7")->getPositionY(),
                    first->FindByName("Label_23_7")->getPositionY() + grown);
}

// Each tab shows only its rows; a tab without rows shows the empty panel; the checked tab tapped again
// changes nothing; the captions trade colours with the tab chosen before.
TEST_F(ForeignTeacherNoteDetail, EachTabShowsItsRowsOrTheEmptyPanel) {
    // Without grammar the second tab has no rows. The only pronunciation entry has no pictures and
    // no neighbour, so it gives three text rows and neither picture row nor separator.
    Screen* screen = open(R"({"writer":{"nickname":"Amy"},"overall_feedback":"Good",
      "pronunciation":[{"phoneme_error":"th","words":"three","feedback":"ok"}]})");
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tab("CheckBox_21") && tab("CheckBox_21_0") && tab("CheckBox_21_0_1"));
    EXPECT_TRUE(tab("CheckBox_21")->checked) << "the first tab at start";
    // Both colours are read before a tab is touched, while the first tab is the chosen one and the
    // second is not.
    const cocos2d::ccColor3B chosen = caption("CheckBox_21")->textColor;
    const cocos2d::ccColor3B plain = caption("CheckBox_21_0")->textColor;
    // The cases run in order on one screen, each starting from the tab the last one left. The
    // first empties the view, the third repeats the second and must change nothing, and the last
    // must bring back both the list and its rows.
    const struct {
        const char* tab;
        std::vector<int> rows;
    } cases[] = {
        {"CheckBox_21_0", {}},
        {"CheckBox_21_0_1", {65}},
        {"CheckBox_21_0_1", {65}},
        {"CheckBox_21", {25, 17, 17}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        choose(screen, c.tab);
        EXPECT_EQ(shownKinds(), c.rows);
        EXPECT_EQ(named("Panel_9")->isVisible(), c.rows.empty());
        EXPECT_EQ(list()->isVisible(), !c.rows.empty());
        for (const char* name : {"CheckBox_21", "CheckBox_21_0", "CheckBox_21_0_1"}) {
            const bool isChosen = std::string(name) == c.tab;
            EXPECT_EQ(tab(name)->checked, isChosen) << name;
            EXPECT_EQ(caption(name)->textColor.g, isChosen ? chosen.g : plain.g) << name;
        }
    }
}

// A picture opens the viewer on all pictures of its entry, in order, at its own index.
TEST_F(ForeignTeacherNoteDetail, APictureOpensTheViewerOnItsEntrysPicturesAtItsIndex) {
    RecordingViewer viewer;
    vqtest::ScopedService<vqImageViewerServices> registered{viewer};
    Screen* screen = open(kFullNote);
    ASSERT_NE(screen, nullptr);
    // Row 4 is the second picture row, whose first index is 3, so its "Image_2" is the picture at
    // 3 + 1 = 4.
    auto* row = CLCBase::AsControl(screen->CreateCellNode(cells()[4]));
    ASSERT_NE(row, nullptr);
    cocos2d::CCRetained<CLCBase> held(row);
    CLCBase* second = row->FindByName("Image_2");
    ASSERT_NE(second, nullptr);
    screen->onPictureTouched(second, kTouchNodeTapped - 1);
    EXPECT_EQ(viewer.shown, 0) << "only a finished tap";
    screen->onPictureTouched(second, kTouchNodeTapped);
    ASSERT_EQ(viewer.shown, 1);
    EXPECT_EQ(viewer.start, 4u);
    EXPECT_EQ(viewer.mode, 0);
    // The viewer gets all seven pictures though the row shows three, and p1 comes first though the
    // JSON starts with p7.
    ASSERT_EQ(viewer.paths.size(), 7u);
    EXPECT_EQ(viewer.paths.front(), "https://example.org/p1.png");
    EXPECT_EQ(viewer.paths.back(), "https://example.org/p7.png");
}

}  // namespace
