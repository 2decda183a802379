/*
 * Exercises the kinds of content a teaching resource can be edited as: documents, a material grid,
 * problem lists and videos. A kind is made from its type number, initialised on the fixture's list
 * with a base order and optional stored JSON, and then driven through its items. The tests read
 * back the items' order, the rows in the list, the emptiness answers and the JSON that saving
 * writes. Items are numbered upwards from the base order, and that number also decides where their
 * rows stand in the list.
 */
#include "features/teaching_resources/edit/CNewRscEditTypeBase.h"

#include "app/public/CNewRscInfo.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/teaching_resources/edit/vqRscItemEditor.h"
#include "features/teaching_resources/edit/vqHWItemStandIn.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCGridDocList.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The two video prompts differ on purpose: the micro-lesson test tells from the text which of them
// was chosen.
constexpr const char* kTexts =
    R"t({"RscStrings":{"rsc_edit_add_problem":"Add","rsc_edit_add_problem_exam":"Add ex",
  "rsc_edit_add_problem_weike":"Add wk","hw_edit_video_prompt":"Watch","hw_edit_video_prompt_problem":"Watch and answer"}})t";
constexpr const char* kVideo = R"({"type":30,"rsc":"v/lesson.mp4","w":640,"h":360,"d":5000})";

// Builds one stored item. Its item_context is itself JSON held as a string, so the inner quotes
// are escaped: Question(3, "a") gives an item_type of 3 and a context whose list has one entry
// with content a. The text is pasted in as it is, so it must not contain quotes or backslashes.
std::string Question(int type, const char* text) {
    return "{\"item_type\":" + std::to_string(type) +
           R"(,"item_context":"{\"list\":[{\"type\":10,\"content\":\")" + text + R"(\"}]}"})";
}

class EditKinds : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // A fatal assertion inside a helper only leaves that helper; the macro makes SetUp stop as
        // well.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7001), kTexts));
        list = CListView::create();
        list->retain();
        list->InitWithViewSize(cocos2d::CCSize(1000, 1600), CListView::kDirectionVertical, 0);
    }
    void TearDown() override {
        // Gives back the one reference that Make took for each kind.
        for (CNewRscEditTypeBase* kind : kinds)
            kind->release();
        // The kinds go with the frame's autorelease pool, before the list they leave.
        harness.step();
        list->release();
    }
    // Makes a kind the way a screen would and keeps it alive until TearDown. Empty or unreadable
    // JSON is passed on as null, which starts a new kind. The result is null for an unknown type,
    // and also when the kind is not of the class asked for; in that second case it is still in
    // kinds and gets released.
    template <class Kind = CNewRscEditTypeBase>
    Kind* Make(int type, const std::string& kindJson = "") {
        CNewRscEditTypeBase* kind = CNewRscEditTypeBase::CreateForType(type);
        if (!kind)
            return nullptr;
        kind->retain();
        kinds.push_back(kind);
        // This object ends with the call, so Init has to take what it needs from it before
        // returning.
        vqJson json;
        const bool given = !kindJson.empty() && json.parse(kindJson.c_str());
        // The base order is 0x1000, which is why the tests expect the first item at 0x1001.
        EXPECT_TRUE(kind->Init(list, type, 0x1000, given ? &json : nullptr));
        return dynamic_cast<Kind*>(kind);
    }
    CNewRscEditProblem* Problem(int type = 256, const std::string& kindJson = "") {
        return Make<CNewRscEditProblem>(type, kindJson);
    }
    static std::string TextOf(vqRscItemEditor* item) {
        return static_cast<vqHWItemStandIn*>(item)->GetEdit()->GetText();
    }
    static void Type(vqRscItemEditor* item, const char* text) { item->SetText(text); }
    static std::vector<std::string> Texts(CNewRscEditProblem* kind) {
        std::vector<std::string> texts;
        for (vqRscItemEditor* item : kind->GetItems())
            texts.push_back(TextOf(item));
        return texts;
    }
    static std::vector<int> Orders(CNewRscEditProblem* kind) {
        std::vector<int> orders;
        for (vqRscItemEditor* item : kind->GetItems())
            orders.push_back(item->GetOrder());
        return orders;
    }
    // What the kind writes under its word.
    static std::unique_ptr<vqJson> Saved(CNewRscEditTypeBase* kind, const char* word) {
        auto content = std::make_unique<vqJson>();
        EXPECT_TRUE(kind->SaveToJson(content.get(), word));
        std::string text;
        content->toString(&text);
        auto parsed = std::make_unique<vqJson>();
        parsed->parse(text.c_str());
        return parsed;
    }

    // Members are destroyed in reverse order, so the app goes before the server it was signed in
    // with.
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    CListView* list = nullptr;
    std::vector<CNewRscEditTypeBase*> kinds;
};

TEST_F(EditKinds, EachKindHasItsControlsCaptionAndLimits) {
    struct Case {
        int type;
        std::vector<std::string> extensions;  // document kinds
        int maxCount;                         // documents or grid entries; 0 for problem kinds
        bool addButton;
        bool video;
    } cases[] = {
        {16, {".doc", ".docx", ".txt"}, 10, false, false},
        {32, {".ppt", ".pptx", ".pdf"}, 10, false, false},
        {2048, {".doc", ".docx"}, 10, false, false},
        {64, {}, 128, false, false},
        {128, {}, 0, true, false},
        {256, {}, 0, true, false},
        {4096, {}, 0, true, false},
        {512, {}, 0, true, true},
        {1024, {}, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CNewRscEditTypeBase* kind = Make(c.type);
        ASSERT_NE(kind, nullptr);
        // The kind's class picks which checks run, so the extension list and the count of 0 in the
        // problem rows are fillers that are not compared.
        if (auto* docs = dynamic_cast<CNewRscEditDoc*>(kind)) {
            EXPECT_EQ(docs->GetDocList()->allowedExtensions, c.extensions);
            EXPECT_EQ(docs->GetDocList()->maxCount, c.maxCount);
        }
        if (auto* grid = dynamic_cast<CNewRscEditSuCai*>(kind)) {
            EXPECT_EQ(grid->GetGrid()->maxCount, c.maxCount);
        }
        if (auto* problem = dynamic_cast<CNewRscEditProblem*>(kind)) {
            EXPECT_EQ(problem->GetAddButton() != nullptr, c.addButton);
            if (CLCBase* button = problem->GetAddButton()) {
                // The button takes the last place of the block, 0x1000 + 0xFFF = 0x1FFF, with the
                // largest int as its sub order, so items numbered from 0x1001 stay ahead of it.
                EXPECT_EQ(button->layoutOrder, 0x1000 + 0xFFF);
                EXPECT_EQ(button->layoutSubOrder, 0x7FFFFFFF);
            }
        }
        EXPECT_EQ(kind->GetVideoControl() != nullptr, c.video);
        EXPECT_TRUE(kind->IsEmpty());
    }
    // A type outside the table gives null instead of some default kind.
    EXPECT_EQ(CNewRscEditTypeBase::CreateForType(0x4000), nullptr);
}

TEST_F(EditKinds, ItemTypesGetTheirEditorSubTypeMaskAndModes) {
    using E = vqRscItemEditor::Editor;
    struct Case {
        std::string json;  // empty: added by type
        int type;
        bool added;
        E editor;
        // The mask does not follow from the sub type alone: type 505 gives sub type 7 with mask 1,
        // while a stored notice with sub type 7 gets mask 31. In rows with added false these four
        // and the editor are fillers.
        int subType, mask, titleMode, toolMode;
    } cases[] = {
        {"", 1, true, E::Notice, 3, 31, 2, 3},
        {"", 500, true, E::Notice, 1, 16, 2, 3},
        {"", 502, true, E::Notice, 4, 15, 2, 3},
        {"", 503, true, E::Notice, 5, 31, 2, 1},
        {"", 504, true, E::Notice, 6, 32, 3, 3},
        {"", 505, true, E::Notice, 7, 1, 2, 1},
        {"", 501, true, E::Upload, 1, 0, 2, 3},
        {"", 2, true, E::Upload, 0, 0, 2, 3},
        {"", 3, true, E::Judge, 0, 0, 2, 3},
        {"", 4, true, E::Select, 0, 0, 2, 3},
        {"", 5, true, E::MultiSelect, 0, 0, 2, 3},
        {"", 6, true, E::Fill, 0, 0, 2, 3},
        {"", 7, false, E::Notice, 0, 0, 0, 0},
        {"", 100, false, E::Notice, 0, 0, 0, 0},
        // The item's own type wins over the one asked for; its sub type fixes a notice's role.
        {R"({"item_type":1,"sub_type":2})", 3, true, E::Notice, 2, 32, 2, 3},
        {R"({"item_type":1,"sub_type":1})", 3, true, E::Notice, 1, 16, 2, 3},
        {R"({"item_type":1,"sub_type":6})", 3, true, E::Notice, 6, 32, 3, 3},
        {R"({"item_type":1,"sub_type":7})", 3, true, E::Notice, 7, 31, 2, 1},
        {R"({"item_type":9})", 3, false, E::Notice, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json + " " + std::to_string(c.type));
        // A fresh kind for each row keeps the item under test at index 0 with order 0x1001.
        CNewRscEditProblem* kind = Problem();
        vqJson json;
        const bool given = !c.json.empty() && json.parse(c.json.c_str());
        ASSERT_EQ(kind->AddItem(c.type, given ? &json : nullptr), c.added);
        // A refused type must also leave no half-made item behind.
        ASSERT_EQ(kind->GetItems().size(), c.added ? 1u : 0u);
        if (!c.added)
            continue;
        vqRscItemEditor* item = kind->GetItems()[0];
        EXPECT_EQ(item->GetEditor(), c.editor);
        EXPECT_EQ(item->subType, c.subType);
        EXPECT_EQ(item->contentMask, c.mask);
        EXPECT_EQ(item->titleMode, c.titleMode);
        EXPECT_EQ(item->toolMode, c.toolMode);
        EXPECT_EQ(item->GetOrder(), 0x1001);
    }
}

TEST_F(EditKinds, InsertingBeforeAnItemTakesItsPlaceUntilTheAddButtonIsTappedOrTheItemIsGone) {
    CNewRscEditProblem* kind = Problem(
        256, "{\"item_array\":[" + Question(3, "a") + "," + Question(3, "b") + "," + Question(3, "c") + "]}");
    ASSERT_EQ(Orders(kind), (std::vector<int>{0x1001, 0x1002, 0x1003}));
    vqRscItemEditor* b = kind->GetItems()[1];
    // This only marks b as the place for later adds; the items change when AddItem runs.
    ASSERT_TRUE(kind->InsertItemBefore(b));
    ASSERT_TRUE(kind->AddItem(4, nullptr));
    // The new item has taken b's old index 1. Typing into it here shows where it landed, and b
    // moves on from 0x1002 to 0x1003 as the orders are renumbered without a gap.
    Type(kind->GetItems()[1], "x");
    EXPECT_EQ(Texts(kind), (std::vector<std::string>{"a", "x", "b", "c"}));
    EXPECT_EQ(Orders(kind), (std::vector<int>{0x1001, 0x1002, 0x1003, 0x1004}));
    // A later plain add still goes before b.
    ASSERT_TRUE(kind->AddItem(4, nullptr));
    Type(kind->GetItems()[2], "y");
    EXPECT_EQ(Texts(kind), (std::vector<std::string>{"a", "x", "y", "b", "c"}));
    // The add button forgets it.
    kind->OnAddButton(2001, nullptr, nullptr, nullptr);
    EXPECT_EQ(kind->GetInsertBefore(), nullptr);
    ASSERT_TRUE(kind->InsertItemBefore(b));
    // Deleting it does too: the next add appends.
    ASSERT_TRUE(kind->DeleteItem(b));
    EXPECT_EQ(kind->GetInsertBefore(), nullptr);
    ASSERT_TRUE(kind->AddItem(4, nullptr));
    Type(kind->GetItems().back(), "z");
    EXPECT_EQ(Texts(kind), (std::vector<std::string>{"a", "x", "y", "c", "z"}));
}

TEST_F(EditKinds, ItemsMoveAndDeleteWithTheirRowsWithinTheirBounds) {
    CNewRscEditProblem* kind =
        Problem(256, "{\"item_array\":[" + Question(3, "a") + "," + Question(3, "b") + "]}");
    // The checks further down count and read rows in the list, so the kind has to be shown first.
    kind->Show(true);
    vqRscItemEditor* a = kind->GetItems()[0];
    vqRscItemEditor* b = kind->GetItems()[1];
    // The first item cannot go up and the last cannot go down; both calls return false and change
    // nothing, as the swap that follows starts from a, b.
    EXPECT_FALSE(kind->MoveItemUp(a));
    EXPECT_FALSE(kind->MoveItemDown(b));
    EXPECT_TRUE(kind->MoveItemDown(a));
    EXPECT_EQ(Texts(kind), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(Orders(kind), (std::vector<int>{0x1001, 0x1002}));
    // The list follows the items' orders.
    std::vector<int> majors;
    for (int i = 0; i < list->GetCellCount(); ++i)
        majors.push_back(CLCBase::AsControl(list->GetNodeAt(i))->layoutOrder);
    // Equal neighbours count as sorted, so several rows may share the order of one item.
    EXPECT_TRUE(std::is_sorted(majors.begin(), majors.end()));
    const int rowsBefore = list->GetCellCount();
    // b is used after its deletion, for its order and for the two refused calls, so the test holds
    // its own reference until then.
    b->retain();
    EXPECT_TRUE(kind->DeleteItem(b));
    for (int i = 0; i < list->GetCellCount(); ++i)
        EXPECT_NE(CLCBase::AsControl(list->GetNodeAt(i))->layoutOrder, b->GetOrder());
    EXPECT_LT(list->GetCellCount(), rowsBefore);
    // An item that no longer belongs to the kind is refused, not searched for past the end.
    EXPECT_FALSE(kind->DeleteItem(b));
    EXPECT_FALSE(kind->MoveItemUp(b));
    b->release();

    // A worked example keeps its two fixed items first.
    auto* example = Make<CNewRscEditProblem>(4096);
    // Without stored JSON this kind creates the pair 503 and 504 by itself, so an added item
    // starts at index 2.
    ASSERT_EQ(example->GetItems().size(), 2u);
    EXPECT_EQ(example->GetItems()[0]->GetItemType(), 503);
    EXPECT_EQ(example->GetItems()[1]->GetItemType(), 504);
    ASSERT_TRUE(example->AddItem(3, nullptr));
    // The upper bound for added items is index 2, which keeps them from getting in among the fixed
    // pair. The pair itself may still change places.
    EXPECT_FALSE(example->MoveItemUp(example->GetItems()[2]));
    EXPECT_TRUE(example->MoveItemDown(example->GetItems()[0]));
}

TEST_F(EditKinds, FillInItemsFillTheirBlanksOneOrAll) {
    CNewRscEditProblem* kind = Problem(
        256, "{\"item_array\":[" + Question(6, "a") + "," + Question(3, "b") + "," + Question(6, "c") + "]}");
    auto fills = [&](int i) {
        return static_cast<vqHWItemStandIn*>(kind->GetItems()[i])->GetAutoFillCount();
    };
    // Item 1 is not a fill-in item, so the event passes it by and its count stays 0; the next
    // event reaches item 2 alone.
    kind->OnItemEvent(vqRscItemEditor::kEventAutoFill, kind->GetItems()[1]);
    kind->OnItemEvent(vqRscItemEditor::kEventAutoFill, kind->GetItems()[2]);
    EXPECT_EQ(fills(1), 0);
    EXPECT_EQ(fills(2), 1);
    // The item sent with the fill-all event does not limit it: although item 1 is no fill-in, both
    // fill-in items are filled, taking item 0 from 0 to 1 and item 2 from 1 to 2.
    kind->OnItemEvent(vqRscItemEditor::kEventAutoFillAll, kind->GetItems()[1]);
    EXPECT_EQ(fills(0), 1);
    EXPECT_EQ(fills(1), 0);
    EXPECT_EQ(fills(2), 2);
}

TEST_F(EditKinds, SavedItemsArePrioritisedInOrderAndKeepWhatTheEditorDoesNotShow) {
    CNewRscEditProblem* kind = Problem(
        128,
        R"({"item_array":[{"item_type":4,"correct_answer":"2","item_context":"{\"list\":[{\"type\":10,\"content\":\"q1\"}]}"},)" +
            Question(3, "q2") + R"(,{"item_type":77},7]})");
    // Four entries are stored but two survive: the unknown type 77 and the bare number 7 are
    // skipped without making Init fail.
    ASSERT_EQ(kind->GetItems().size(), 2u);
    ASSERT_TRUE(kind->AddItem(5, nullptr));
    Type(kind->GetItems()[2], "q3");
    std::unique_ptr<vqJson> saved = Saved(kind, "yuxi");
    std::vector<vqJsonNode*>* items = saved->getObject("yuxi", false)->getArray("item_array");
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->size(), 3u);
    // The priority is the item's position counted from 0; the default of -1 makes a missing one
    // fail.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ((*items)[i]->getObject()->getInt("priority", -1), i);
    // The answer came in with the stored item and was not touched by the test, so saving must
    // carry it over and not rebuild the item from its text alone.
    EXPECT_STREQ((*items)[0]->getObject()->getString("correct_answer", ""), "2");
    EXPECT_EQ((*items)[2]->getObject()->getInt("item_type", 0), 5);
    // The context is JSON text inside a string and needs a parse of its own.
    vqJson context;
    ASSERT_TRUE(context.parse((*items)[2]->getObject()->getString("item_context", "")));
    EXPECT_STREQ((*context.getArray("list"))[0]->getObject()->getString("content", ""), "q3");
}

// IsEmpty and HasEmptyPart answer different questions. Homework with one written and one blank
// item is not empty but has an empty part, while homework without items is the reverse. A worked
// example is empty only while it has no more than its two blank items: a third blank one already
// makes it non-empty. A micro-lesson depends on its video, so a written item without one still
// counts as empty.
TEST_F(EditKinds, EmptinessFollowsEachKindsRule) {
    const std::string empty = Question(3, "");
    const std::string full = Question(3, "q");
    const std::string exampleItems = R"({"item_array":[{"item_type":503},{"item_type":504}]})";
    struct Case {
        const char* what;
        int type;
        std::string json;
        bool isEmpty;
        bool emptyPart;
    } cases[] = {
        {"documents", 16, R"({"type":51,"doclist":[{"rsc":"d/a.doc","name":"a.doc"}]})", false, false},
        {"no documents", 16, "", true, true},
        {"material", 64, R"({"type":52,"doclist":[{"rsc":"d/a.png","name":"a.png"}]})", false, false},
        {"homework with an empty item", 256, "{\"item_array\":[" + full + "," + empty + "]}", false, true},
        {"homework without items", 256, "", true, false},
        {"a new worked example", 4096, "", true, true},
        {"both fixed items empty", 4096, exampleItems, true, true},
        {"three items", 4096, "{\"item_array\":[" + empty + "," + empty + "," + empty + "]}", false, true},
        {"one written fixed item", 4096, "{\"item_array\":[" + full + "," + empty + "]}", false, true},
        {"a micro-lesson without its video", 512, "{\"item_array\":[" + full + "]}", true, true},
        {"a micro-lesson's video", 512, std::string("{\"video\":") + kVideo + "}", false, false},
        {"a recorded lesson stored as a video", 1024, kVideo, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CNewRscEditTypeBase* kind = Make(c.type, c.json);
        EXPECT_EQ(kind->IsEmpty(), c.isEmpty);
        EXPECT_EQ(kind->HasEmptyPart(), c.emptyPart);
    }
}

// The kinds append to one shared vector, and a path that differs only in case from one already
// there is left out. The first spelling stays, so d/Plan.doc is kept over D/PLAN.DOC. Homework has
// no documents to give and still returns true.
TEST_F(EditKinds, DocumentPathsAreCollectedOnceWhateverTheirCase) {
    CNewRscEditTypeBase* plans = Make(16, R"({"type":51,"doclist":[{"rsc":"d/Plan.doc","name":"a.doc"}]})");
    CNewRscEditTypeBase* papers = Make(
        2048,
        R"({"type":51,"doclist":[{"rsc":"D/PLAN.DOC","name":"a.doc"},{"rsc":"d/t.docx","name":"t.docx"}]})");
    CNewRscEditTypeBase* homework = Make(256);
    std::vector<std::string> paths;
    for (CNewRscEditTypeBase* kind : {plans, papers, homework})
        EXPECT_TRUE(kind->CollectDocPaths(paths));
    EXPECT_EQ(paths, (std::vector<std::string>{"d/Plan.doc", "d/t.docx"}));
}

TEST_F(EditKinds, AVideoKindWritesItsVideoBesideItsItems) {
    CNewRscEditProblem* kind =
        Problem(512, std::string("{\"video\":") + kVideo + ",\"item_array\":[" + Question(3, "q") + "]}");
    std::unique_ptr<vqJson> saved = Saved(kind, "weike");
    vqJson* member = saved->getObject("weike", false);
    ASSERT_NE(member, nullptr);
    // The video was read from a nested video object, but its fields are written straight into the
    // member, next to item_array.
    EXPECT_EQ(member->getInt("type", 0), 30);
    EXPECT_STREQ(member->getString("rsc", ""), "v/lesson.mp4");
    ASSERT_NE(member->getArray("item_array"), nullptr);
    EXPECT_EQ(member->getArray("item_array")->size(), 1u);
    // An empty video writes nothing of a video.
    std::unique_ptr<vqJson> bare = Saved(Problem(512), "weike");
    // The default of 0 is what a member without a type yields.
    EXPECT_EQ(bare->getChildInt("weike", "type", 0), 0);
}

// The item count of 2 is the notice plus one question. The content holds questions under two
// words, and homework takes the one under zuoye and leaves the one under yuxi. The prompt follows
// problem_cnt, not the questions found: both rows carry the same content, yet 0 gives the short
// prompt and 2 the long one.
TEST_F(EditKinds, APickedMicroLessonAddsItsVideoNoticeThenItsItemsOfTheKind) {
    struct Case {
        int problems;
        const char* prompt;
    } cases[] = {{0, "Watch"}, {2, "Watch and answer"}};
    for (const Case& c : cases) {
        CNewRscEditProblem* kind = Problem(256);
        CNewRscInfo* picked = CNewRscInfo::create();
        picked->video_id = "v1";
        picked->problem_cnt = c.problems;
        picked->summary = std::string("{\"video\":") + kVideo + "}";
        picked->content = "{\"zuoye\":{\"item_array\":[" + Question(3, "q") +
                          "]},\"yuxi\":{\"item_array\":[" + Question(3, "other") + "]}}";
        ASSERT_TRUE(kind->AddFromResource(picked));
        ASSERT_EQ(kind->GetItems().size(), 2u);
        vqRscItemEditor* notice = kind->GetItems()[0];
        EXPECT_EQ(notice->GetItemType(), 1);
        EXPECT_EQ(notice->subType, 2);
        EXPECT_EQ(TextOf(notice), c.prompt);
        // A homework kind starts without a video control, so this one came with the picked lesson.
        ASSERT_NE(kind->GetVideoControl(), nullptr);
        EXPECT_EQ(kind->GetVideoControl()->rsc, "v/lesson.mp4");
        EXPECT_EQ(TextOf(kind->GetItems()[1]), "q");
    }
    // Hostile summaries and contents add nothing that does not read.
    CNewRscEditProblem* kind = Problem(256);
    CNewRscInfo* picked = CNewRscInfo::create();
    picked->video_id = "v1";
    // The summary is cut off before its closing brace and the content is an array where an object
    // is expected.
    picked->summary = "{\"video\":7";
    picked->content = "[1,2]";
    // The call still reports success; not even the notice is added when no video can be read.
    EXPECT_TRUE(kind->AddFromResource(picked));
    EXPECT_TRUE(kind->GetItems().empty());
}

}  // namespace
