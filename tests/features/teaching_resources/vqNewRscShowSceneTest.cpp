/*
 * Drives vqNewRscShowScene from the outside: a test builds a record whose content is JSON, opens
 * the viewer on it and reads back the kinds and the rows of its list. The record and the display
 * mode travel through global parameters that exist only while the viewer is being created. Rows
 * are then recognised by type code, by the start of their text or by their position. A scene
 * change needs the harness to run frames, so a push or pop is followed by a step before anything
 * is checked. Tests that open several viewers pop one before they open the next.
 */
#include "features/teaching_resources/show/vqNewRscShowScene.h"

#include "app/public/CNewRscInfo.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/teaching_resources/show/CNewRscShowTypeBase.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The "(" in hw_judge_title matters: the title test expects the viewer to cut there.
constexpr const char* kTexts = R"t({"RscStrings":{"rsc_type_jiaoan":"Plan","rsc_type_zuoye":"Homework",
  "rsc_type_weike":"Lesson","hw_judge_title":"True or false (tick one)","hw_select_title":"Choice",
  "hw_info_answer":"Answer: ","rsc_show_tobk_yuxi":"To preview","rsc_show_tobk_suitang":"To class",
  "rsc_show_tobk_zuoye":"To homework"}})t";
// item_context is JSON inside a JSON string, so its quotes stay escaped; the raw literal passes
// the backslashes through unchanged.
constexpr const char* kQuestion = R"({"item_type":3,"correct_answer":"1",
  "item_context":"{\"list\":[{\"type\":10,\"content\":\"Q\"}]}"})";
constexpr const char* kDocs = R"({"type":51,"doclist":[{"rsc":"d/plan.pdf","name":"plan.pdf"}]})";

class ResourceViewer : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // A fatal assertion only leaves the function it stands in. The wrapper makes SetUp return
        // as well, and gtest then skips the test body.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7001), kTexts));
    }
    // type is a bit mask of kinds, so 16 | 256 asks for two at once. In these tests 16 goes with
    // the "jiaoan" section of the content, 256 with "zuoye" and 512 with "weike".
    CNewRscInfo* Record(int type, const std::string& content) {
        CNewRscInfo* record = CNewRscInfo::create();
        record->template_id = 5;
        record->template_type = type;
        record->title = "Numbers";
        record->content = content;
        return record;
    }
    // The viewer made with the parameters its opener sets, entered.
    vqNewRscShowScene* Open(CNewRscInfo* record, int showType = 0, bool select = false) {
        // The parameters must be set before create() and are removed right after it, even when it
        // fails, so the viewer has to take what it needs during creation and the next opening
        // starts without leftovers.
        SetGlobalParam("RscInfo", record);
        // The parameter slot holds a pointer, so the number is widened to intptr_t and carried as
        // the pointer's value: 512 travels as address 512.
        SetGlobalParam("RscShowType", reinterpret_cast<void*>(intptr_t{showType}));
        SetGlobalParam("RscSelectRsc", reinterpret_cast<void*>(intptr_t{select ? 1 : 0}));
        vqNewRscShowScene* viewer = vqNewRscShowScene::create();
        for (const char* name : {"RscInfo", "RscShowType", "RscSelectRsc"})
            RemoveGlobalParam(name);
        // Returns before a scene is pushed, so a failed opening leaves the scene stack as it was.
        if (!viewer)
            return nullptr;
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        scene->addChild(viewer);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        // The director switches scenes while a frame runs; without this step the viewer would not
        // have been entered yet.
        harness.step();
        return viewer;
    }
    // Gives one entry per cell in list order, so an index is also the position in the list. The
    // pointers belong to the list; fetch them again after the rows may have been rebuilt.
    static std::vector<CLCBase*> Rows(vqNewRscShowScene* viewer) {
        std::vector<CLCBase*> rows;
        CListView* list = viewer->GetList()->listView;
        for (int i = 0; i < list->GetCellCount(); ++i)
            rows.push_back(CLCBase::AsControl(list->GetNodeAt(i)));
        return rows;
    }
    // Rows that are not text are dropped, so an index here does not match an index from Rows.
    static std::vector<std::string> Texts(vqNewRscShowScene* viewer) {
        std::vector<std::string> texts;
        for (CLCBase* row : Rows(viewer)) {
            if (auto* text = dynamic_cast<CLCText*>(row))
                texts.push_back(text->text);
        }
        return texts;
    }
    static int Count(vqNewRscShowScene* viewer, int typeCode) {
        int count = 0;
        for (CLCBase* row : Rows(viewer))
            count += row && row->typeCode == typeCode ? 1 : 0;
        return count;
    }

    // Members are destroyed in reverse order, so the app goes first and the server outlives it.
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

TEST_F(ResourceViewer, KindsShowInTheirOrderWithNumberedQuestionsAndAFilterThatLeavesTheInformation) {
    // The content names homework before the plan and puts a bare 7 between two questions, so
    // neither the order of kinds nor the numbering can come out right by following the text.
    const std::string content = std::string(R"({"zuoye":{"item_array":[)") + kQuestion + R"(,7,)" +
                                kQuestion + R"(]},"jiaoan":)" + kDocs + "}";
    vqNewRscShowScene* viewer = Open(Record(16 | 256, content));
    ASSERT_NE(viewer, nullptr);
    ASSERT_NE(viewer->GetKindFilter(), nullptr);
    ASSERT_EQ(viewer->GetKinds().size(), 2u);
    EXPECT_EQ(viewer->GetKinds()[0]->GetType(), 16);
    // The element that is no question is skipped and not numbered; titles are cut before "(".
    std::vector<std::string> texts = Texts(viewer);
    std::vector<std::string> titles;
    for (const std::string& text : texts) {
        // Finds titles with a one-digit number: in "1.True" the dot is at index 1, while "10."
        // would have it at 2 and be passed over.
        if (text.find('.') == 1)
            titles.push_back(text);
    }
    // The cut falls right at the "(", so the space before it stays in the expected text.
    EXPECT_EQ(titles, (std::vector<std::string>{"1.True or false ", "2.True or false "}));
    EXPECT_EQ(Count(viewer, 51), 1);
    std::vector<CLCBase*> rows = Rows(viewer);
    // Compares neighbours; equal orders are allowed, since several rows may share one.
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_LE(rows[i - 1]->layoutOrder, rows[i]->layoutOrder);

    CLCSwitchs* filter = viewer->GetKindFilter();
    for (int i = 0; i < filter->GetItemCount(); ++i)
        filter->SetItemSelected(i, false);
    viewer->ApplyFilterAndScroll();
    rows = Rows(viewer);
    // With every kind switched off, one row and the filter itself remain, so a kind can still be
    // switched on again.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], filter);
}

TEST_F(ResourceViewer, WhatIsShownFollowsTheKindsTheModeAndTheMask) {
    const std::string both = std::string(R"({"weike":{"item_array":[)") + kQuestion +
                             R"(]},"zuoye":{"item_array":[)" + kQuestion + "]}}";
    // The filter follows the record's mask, not the kinds found: 16 | 256 without a "jiaoan"
    // section shows only 256 yet has a filter. Picking 512 out of 512 | 256 leaves one kind and no
    // filter. Kinds come out as 256, 512 although "weike" stands first in the content.
    struct Case {
        const char* what;
        int type;
        std::string content;
        int showType;
        bool select;
        bool filter;
        std::vector<int> kinds;
    } cases[] = {
        {"one kind", 256, both, 0, false, false, {256}},
        {"a pick of micro-lessons", 512 | 256, both, 512, true, false, {512}},
        {"both kinds", 512 | 256, both, 0, false, true, {256, 512}},
        {"a kind missing in the content", 16 | 256, both, 0, false, true, {256}},
        {"content that is no JSON", 256, "{\"zuoye\":", 0, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vqNewRscShowScene* viewer = Open(Record(c.type, c.content), c.showType, c.select);
        // Holds for unreadable content too: the viewer still opens, just with no kinds.
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->GetKindFilter() != nullptr, c.filter);
        std::vector<int> kinds;
        for (CNewRscShowTypeBase* kind : viewer->GetKinds())
            kinds.push_back(kind->GetType());
        EXPECT_EQ(kinds, c.kinds);
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

// The editor, opened over the viewer, changes the record and asks for it to be shown anew.
TEST_F(ResourceViewer, AChangedResourceIsShownAnewOnlyWhenTheEditorAsksForIt) {
    const std::string homework = std::string(R"({"zuoye":{"item_array":[)") + kQuestion + "]}}";
    const std::string withPlan =
        std::string(R"({"zuoye":{"item_array":[)") + kQuestion + R"(]},"jiaoan":)" + kDocs + "}";
    // The pointer is kept because the test edits this same record while the viewer is covered.
    CNewRscInfo* record = Record(256, homework);
    vqNewRscShowScene* viewer = Open(record);
    ASSERT_NE(viewer, nullptr);
    // Both cases run on one viewer, in this order: returning without the flag must leave {256}, so
    // the change to {16, 256} can only come from the second return.
    const struct Case {
        bool reload;
        std::vector<int> kinds;
    } cases[] = {{false, {256}}, {true, {16, 256}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reload);
        cocos2d::CCScene* editor = cocos2d::CCScene::create();
        cocos2d::CCDirector::sharedDirector()->pushScene(editor);
        // The viewer has to be really covered before the record changes, so that the pop below
        // brings it back through a fresh entry.
        ASSERT_TRUE(harness.stepUntil([&] { return editor->isRunning(); }));
        record->template_type = 16 | 256;
        record->content = withPlan;
        record->reload = c.reload;
        cocos2d::CCDirector::sharedDirector()->popScene();
        ASSERT_TRUE(harness.stepUntil([&] { return viewer->isRunning(); }));
        std::vector<int> kinds;
        for (CNewRscShowTypeBase* kind : viewer->GetKinds())
            kinds.push_back(kind->GetType());
        EXPECT_EQ(kinds, c.kinds);
        // The viewer clears the flag once it has reloaded, so a later return does not rebuild
        // again.
        EXPECT_FALSE(record->reload);
    }
}

TEST_F(ResourceViewer, AVideoKindShowsItsVideoPlaceAndOnePreviewPictureBeforeIt) {
    const std::string content = std::string(R"({"weike":{"item_array":[)") + kQuestion + "]}}";
    CNewRscInfo* record = Record(512, content);
    record->tiku_tu_i = "p/cover.png";
    record->tiku_tu_w = 400;
    record->tiku_tu_h = 300;
    vqNewRscShowScene* viewer = Open(record);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(Count(viewer, CLCVideo::kTypeCode), 1);
    // Applied twice because the rows are laid out anew; the preview must not be added a second
    // time.
    viewer->ApplyFilterAndScroll();
    viewer->ApplyFilterAndScroll();
    EXPECT_EQ(Count(viewer, CLCImage::kTypeCode), 1);
    std::vector<CLCBase*> rows = Rows(viewer);
    // These start past the last index, so a picture or video row that is not found makes its
    // comparison below fail.
    size_t picture = rows.size(), video = rows.size(), question = rows.size();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->typeCode == CLCImage::kTypeCode)
            picture = i;
        if (rows[i]->typeCode == CLCVideo::kTypeCode)
            video = i;
        auto* text = dynamic_cast<CLCText*>(rows[i]);
        // rfind with position 0 tries only the start of the text, which makes it a prefix test.
        if (text && text->text.rfind("1.", 0) == 0)
            question = i;
    }
    EXPECT_LT(picture, video);
    EXPECT_LT(video, question);
    EXPECT_EQ(Open(nullptr), nullptr) << "no record";
}

// Picture sizes come from the server's summary.
TEST_F(ResourceViewer, APreviewPictureWithoutADrawableSizeIsLeftOut) {
    const std::string content = std::string(R"({"weike":{"item_array":[)") + kQuestion + "]}}";
    // Each case spoils one side with zero, a negative or a huge number and keeps the other usable,
    // so both sides are checked on their own.
    const struct Case {
        float w;
        float h;
    } cases[] = {{0, 300}, {400, 0}, {-5, 300}, {400, -1}, {1e9f, 300}, {400, 1e9f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        CNewRscInfo* record = Record(512, content);
        record->tiku_tu_i = "p/cover.png";
        record->tiku_tu_w = c.w;
        record->tiku_tu_h = c.h;
        vqNewRscShowScene* viewer = Open(record);
        ASSERT_NE(viewer, nullptr);
        // The video row must remain: only the picture is dropped, not the whole kind.
        EXPECT_EQ(Count(viewer, CLCVideo::kTypeCode), 1);
        EXPECT_EQ(Count(viewer, CLCImage::kTypeCode), 0);
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

// While a lesson preparation is assembled, each tap on a question's title adds the question to the
// chosen section once more; a preparation whose content does not read keeps it.
TEST_F(ResourceViewer, InReferenceModeAQuestionJoinsTheChosenSectionOfThePreparationEachTimeItIsPicked) {
    const std::string content = std::string(R"({"zuoye":{"item_array":[)") + kQuestion + "]}}";
    vqNewRscShowScene* plain = Open(Record(256, content));
    ASSERT_NE(plain, nullptr);
    CLCBase* plainTitle = nullptr;
    for (CLCBase* row : Rows(plain)) {
        if (auto* text = dynamic_cast<CLCText*>(row); text && text->text.rfind("1.", 0) == 0)
            plainTitle = row;
    }
    ASSERT_NE(plainTitle, nullptr);
    EXPECT_TRUE(plainTitle->backgroundImagePath.empty()) << "no menu outside reference mode";
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();

    // The preparation screen that set "RscRef" holds its record.
    CNewRscInfo* preparation = CNewRscInfo::create();
    // Frames run between here and the end of the test, so it holds its own reference until the
    // release below.
    preparation->retain();
    // Set before opening and, unlike the parameters in Open, left in place while questions are
    // picked.
    SetGlobalParam("RscRef", preparation);
    vqNewRscShowScene* viewer = Open(Record(256, content));
    ASSERT_NE(viewer, nullptr);
    CLCBase* title = nullptr;
    for (CLCBase* row : Rows(viewer)) {
        if (auto* text = dynamic_cast<CLCText*>(row); text && text->text.rfind("1.", 0) == 0)
            title = row;
    }
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->backgroundImagePath, CNewRscShowProblem::kMenuPicture);
    // Fires the title's event as a tap would, lets a frame bring up the menu, finds it among the
    // running scene's direct children and taps an entry. Entry 0 adds to "yuxi", 1 to "suitang", 2
    // to "zuoye". Its assertions leave only the lambda, so callers wrap it.
    auto pick = [&](int entry) {
        title->event.Fire(CLCBase::kEventNotify, nullptr, title);
        harness.step();
        CLabelSelect* menu = nullptr;
        cocos2d::CCScene* top = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        for (unsigned i = 0; top && i < top->getChildrenCount() && !menu; ++i)
            menu = dynamic_cast<CLabelSelect*>(top->getChildren()->objectAtIndex(i));
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->GetNodeCount(), 3);
        tap(menu->GetNode(entry));
        harness.step();
    };
    // In the second case "yuxi" starts with one item and entry 0 makes it two; entry 1 then
    // creates "suitang" with one. The unrelated note must survive the rewriting.
    struct Case {
        const char* start;
        std::vector<int> entries;
        std::vector<std::pair<const char*, size_t>> sections;  // the items each section holds after
    } cases[] = {
        {"", {2, 2}, {{"zuoye", 2}}},
        {R"({"note":"mine","yuxi":{"item_array":[{"item_type":2}]}})", {0, 1}, {{"yuxi", 2}, {"suitang", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        preparation->content = c.start;
        for (int entry : c.entries)
            ASSERT_NO_FATAL_FAILURE(pick(entry));
        vqJson result;
        ASSERT_TRUE(result.parse(preparation->content.c_str())) << preparation->content;
        for (const auto& [section, count] : c.sections) {
            std::vector<vqJsonNode*>* items = result.getObject(section, true)->getArray("item_array");
            ASSERT_NE(items, nullptr) << section;
            EXPECT_EQ(items->size(), count) << section;
        }
        if (c.start[0]) {
            EXPECT_STREQ(result.getString("note", ""), "mine");
        }
    }
    // The preparation still holds the last case's result, so the item in "suitang" must be the
    // picked question, with its item_type 3.
    vqJson added;
    ASSERT_TRUE(added.parse(preparation->content.c_str()));
    EXPECT_EQ(
        added.getObject("suitang", false)->getArray("item_array")->at(0)->getObject()->getInt("item_type", 0),
        3);
    // Three ways to be unreadable: broken JSON, a section that is a number, and an item_array that
    // is a string. Entry 2 targets "zuoye", the damaged place, and the text must stay the same to
    // the character.
    for (const char* kept : {"{broken", R"({"zuoye":7})", R"({"zuoye":{"item_array":"x"}})"}) {
        preparation->content = kept;
        ASSERT_NO_FATAL_FAILURE(pick(2));
        EXPECT_EQ(preparation->content, kept);
    }
    // The parameter goes before the reference, so the global table does not point at a record that
    // may be gone.
    RemoveGlobalParam("RscRef");
    preparation->release();
}

}  // namespace
