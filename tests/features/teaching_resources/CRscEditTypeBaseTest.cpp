/*
 * Builds edit kinds through MakeRscEditKind on one real list view and checks their controls, items
 * and saved JSON. The fixture makes the list first; Kind() then initialises a kind on it with a
 * type, a band and, for an existing record, the stored JSON. The band is the base of the kind's
 * layout orders: items count up from band + 1 and the add link sits at band + 4095, so kinds with
 * bands 4096 apart stay separate in the shared list.
 */
#include "features/teaching_resources/older/edit/CRscEditTypeBase.h"

#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/edit/CRscEditDoc.h"
#include "features/teaching_resources/older/edit/CRscEditProblem.h"
#include "features/teaching_resources/older/edit/CRscEditSuCai.h"
#include "features/teaching_resources/older/edit/CRscEditVideo.h"
#include "features/teaching_resources/older/edit/vqRscEditItem.h"
#include "features/teaching_resources/older/edit/vqRscEditKinds.h"
#include "runtime/vqTextTables.h"
#include "testing/EngineHarness.h"
#include "ui/common/CDocInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/content/CLCGridDocList.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<vqJson> Parse(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

// "item_array" of n stored fill-in items.
std::string StoredItems(int n) {
    // For n = 2 this gives
    // {"item_array":[{"item_type":6,"item_context":"q0"},{"item_type":6,"item_context":"q1"}]};
    // for n = 0 the array is empty.
    std::string text = R"({"item_array":[)";
    for (int i = 0; i < n; ++i)
        text +=
            (i ? "," : "") + std::string(R"({"item_type":6,"item_context":"q)") + std::to_string(i) + "\"}";
    return text + "]}";
}

// Each text equals its own key, so a caption can be compared with the key's name and a wrong
// lookup shows which key was used.
constexpr const char* kTexts = R"({"RscStrings":{"rsc_edit_add_problem":"rsc_edit_add_problem",)"
                               R"("rsc_edit_add_problem_exam":"rsc_edit_add_problem_exam",)"
                               R"("rsc_edit_add_problem_weike":"rsc_edit_add_problem_weike",)"
                               R"("rsc_edit_jiaoan":"rsc_edit_jiaoan","rsc_edit_kejian":"rsc_edit_kejian",)"
                               R"("rsc_edit_shijuan":"rsc_edit_shijuan","rsc_edit_sucai":"rsc_edit_sucai",)"
                               R"("weike_edit_src":"weike_edit_src"},"MsgStrings":{}})";

class OlderEditKinds : public ::testing::Test {
protected:
    void SetUp() override {
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(kTexts);
        vqSetTextTables(std::move(tables));
        scene = cocos2d::CCScene::create();
        harness.director().runWithScene(scene);
        harness.step();
        list = CListView::create();
        ASSERT_TRUE(list->InitWithViewSize(cocos2d::CCSize(1000, 1600), CListView::kDirectionVertical, 2));
        scene->addChild(list);
    }

    // Gives null when Init refuses the kind, which the item limit test relies on. A null json
    // means a new record. The pointer is borrowed: the fixture holds the reference until TearDown,
    // so tests must not release it.
    CRscEditTypeBase* Kind(int type, int band, vqJson* json = nullptr) {
        CRscEditTypeBase* kind = MakeRscEditKind(type);
        EXPECT_NE(kind, nullptr);
        if (!kind || !kind->Init(list, type, band, json))
            return nullptr;
        // The vector holds exactly the kinds retained here, so the releases in TearDown match one
        // for one; a refused kind is in neither.
        kinds.push_back(kind);
        kind->retain();
        return kind;
    }
    void TearDown() override {
        vqSetTextTables(nullptr);
        for (CRscEditTypeBase* kind : kinds)
            kind->release();
    }

    // Reads the orders from the list's rows, not from a kind's vector, and stops at the first
    // index without a node.
    std::vector<int> MajorOrders() {
        std::vector<int> orders;
        for (int i = 0; cocos2d::CCNode* node = list->GetNodeAt(i); ++i)
            orders.push_back(CLCBase::AsControl(node)->layoutOrder);
        return orders;
    }

    vqtest::EngineHarness harness;
    cocos2d::CCScene* scene = nullptr;
    CListView* list = nullptr;
    std::vector<CRscEditTypeBase*> kinds;
};

TEST_F(OlderEditKinds, EachKindMakesItsControlsInItsBand) {
    struct Case {
        int type;
        // The leading @ is dropped before comparing, so "@rsc_edit_jiaoan" expects the caption
        // "rsc_edit_jiaoan". Null skips the checks of the first control's place and caption.
        const char* firstCaption;  // of the control at (band, 0)
        std::vector<std::string> fileTypes;
        int limit;         // documents, 0 for none
        const char* link;  // the add link's text, null for none
    };
    const Case cases[] = {
        {16, "@rsc_edit_jiaoan", {".doc", ".docx", ".txt"}, 10, nullptr},
        {32, "@rsc_edit_kejian", {".ppt", ".pptx", ".pdf"}, 10, nullptr},
        {2048, "@rsc_edit_shijuan", {".doc", ".docx"}, 10, nullptr},
        {64, "@rsc_edit_sucai", {}, 128, nullptr},
        {128, nullptr, {}, 0, "@rsc_edit_add_problem"},
        {256, nullptr, {}, 0, "@rsc_edit_add_problem"},
        {0x4000, nullptr, {}, 0, "@rsc_edit_add_problem"},
        {4096, nullptr, {}, 0, "@rsc_edit_add_problem_exam"},
        {512, "@weike_edit_src", {}, 0, "@rsc_edit_add_problem_weike"},
        {1024, "@weike_edit_src", {}, 0, nullptr},
    };
    const int band = 8192;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CRscEditTypeBase* kind = Kind(c.type, band);
        ASSERT_NE(kind, nullptr);
        const std::vector<CLCBase*>& controls = kind->GetControls();
        ASSERT_FALSE(controls.empty());
        if (c.firstCaption) {
            EXPECT_EQ(controls[0]->layoutOrder, band);
            EXPECT_EQ(controls[0]->layoutSubOrder, 0);
            EXPECT_EQ(controls[0]->caption, std::string(c.firstCaption).substr(1));
        }
        // The casts decide which checks apply: a first control that is neither a document list nor
        // a grid leaves the row's file types and limit uncompared.
        if (auto* docs = dynamic_cast<CLCDocList*>(controls[0])) {
            EXPECT_EQ(docs->allowedExtensions, c.fileTypes);
            EXPECT_EQ(docs->maxCount, c.limit);
        }
        if (auto* grid = dynamic_cast<CLCGridDocList*>(controls[0])) {
            EXPECT_EQ(grid->maxCount, c.limit);
        }
        auto* problem = dynamic_cast<CRscEditProblem*>(kind);
        CLCClickText* link = problem ? problem->GetAddLink() : nullptr;
        EXPECT_EQ(link != nullptr, c.link != nullptr);
        if (link) {
            EXPECT_EQ(link->text, std::string(c.link).substr(1));
            // With band 8192 the link is at 12287, just below a next band at 12288. The largest
            // sub order keeps it behind anything else on that order.
            EXPECT_EQ(link->layoutOrder, band + 4095);
            EXPECT_EQ(link->layoutSubOrder, INT_MAX);
        }
        EXPECT_TRUE(kind->IsEmpty());
    }
}

// The fixed items are added only when no JSON is given: one stored item loads as one item, not
// three.
TEST_F(OlderEditKinds, AWorkedExampleStartsWithItsTwoFixedItemsOnlyWhenNew) {
    CRscEditTypeBase* fresh = Kind(4096, 4096);
    ASSERT_EQ(fresh->GetItems().size(), 2u);
    EXPECT_EQ(fresh->GetItems()[0]->subType, 5);
    EXPECT_EQ(fresh->GetItems()[1]->subType, 6);
    // Two items and still empty: IsEmpty judges what the items hold, not how many there are.
    EXPECT_TRUE(fresh->IsEmpty());

    auto stored = Parse(StoredItems(1));
    CRscEditTypeBase* existing = Kind(4096, 8192, stored.get());
    ASSERT_EQ(existing->GetItems().size(), 1u);
    EXPECT_EQ(existing->GetItems()[0]->itemType, vqRscEditItem::kFill);
    EXPECT_FALSE(existing->IsEmpty());
}

TEST_F(OlderEditKinds, TheAddMenuOffersTheKindsEntries) {
    auto* homework = static_cast<CRscEditProblem*>(Kind(256, 4096));
    auto* inClass = static_cast<CRscEditProblem*>(Kind(0x4000, 8192));
    // The vectors compare element by element, so the order of the menu is checked as well as its
    // entries.
    EXPECT_EQ(homework->AddMenuValues(), (std::vector<int>{502, 500, 1, 501, 2, 3, 4, 5, 6, 100}));
    EXPECT_EQ(inClass->AddMenuValues(), (std::vector<int>{2, 3, 4, 5, 6}));
}

TEST_F(OlderEditKinds, TheMicroLectureEntryOpensThePickerAndAFillInGoesLastBeforeTheLink) {
    auto* kind = static_cast<CRscEditProblem*>(Kind(256, 4096));
    kind->Show(true);
    CRscEditProblem* asked = nullptr;
    // Takes the picker's place: it notes which kind asked and reports success. The menu entry
    // itself adds no item.
    kind->weikePicker = [&](CRscEditProblem* which) {
        asked = which;
        return true;
    };
    kind->OnAddMenuValue(CRscEditProblem::kWeikeEntry);
    EXPECT_EQ(asked, kind);
    EXPECT_TRUE(kind->GetItems().empty());

    kind->OnAddMenuValue(3);
    kind->OnAddMenuValue(6);
    ASSERT_EQ(kind->GetItems().size(), 2u);
    EXPECT_EQ(kind->GetItems().back()->itemType, vqRscEditItem::kFill);
    // The items take band + 1 and band + 2 while the link stays at 8191, so later items fit in
    // between without moving it.
    EXPECT_EQ(MajorOrders(), (std::vector<int>{4097, 4098, 4096 + 4095}));
}

TEST_F(OlderEditKinds, ItemsMoveAndInsertWithinTheBand) {
    auto stored = Parse(StoredItems(4));
    auto* liti = static_cast<CRscEditProblem*>(Kind(4096, 4096, stored.get()));
    liti->Show(true);
    // A copy, because a move reorders the kind's own vector; items[1] goes on naming the item that
    // was second.
    std::vector<vqRscEditItem*> items = liti->GetItems();
    EXPECT_FALSE(liti->MoveItemUp(items[0]));
    EXPECT_FALSE(liti->MoveItemUp(items[2]));  // the worked example's third stays
    EXPECT_FALSE(liti->MoveItemDown(items[3]));
    // The neighbours swap numbers: the second item goes from 4098 to 4097 and the first takes
    // 4098.
    EXPECT_TRUE(liti->MoveItemUp(items[1]));
    EXPECT_EQ(liti->GetItems()[0], items[1]);
    EXPECT_EQ(items[1]->GetOrder(), 4097);
    EXPECT_EQ(items[0]->GetOrder(), 4098);
}

// Items added and removed for long never reach the add link's row nor the next kind's band.
TEST_F(OlderEditKinds, ItemsAreNumberedAgainBeforeTheyLeaveTheBand) {
    auto* kind = static_cast<CRscEditProblem*>(Kind(256, 4096));
    CRscEditTypeBase* next = Kind(16, 8192);
    kind->Show(true);
    next->Show(true);
    // Between band and link lie 4094 numbers, 4097 to 8190. Numbering that only counted up would
    // give the 5000th item 9096, past the link at 8191 and inside the next kind's band.
    for (int i = 0; i < 5000; ++i) {
        ASSERT_TRUE(kind->AddItem(3, nullptr));
        // Taking from the front leaves the highest numbers in use, so the removals do not bring
        // the numbering down by themselves.
        if (kind->GetItems().size() > 2)
            kind->RemoveItem(kind->GetItems().front());
    }
    for (vqRscEditItem* item : kind->GetItems()) {
        EXPECT_GT(item->GetOrder(), 4096);
        EXPECT_LT(item->GetOrder(), 4096 + 4095);
    }
    EXPECT_GE(list->GetNodeIndex(next->GetControls()[0]), 0);
}

TEST_F(OlderEditKinds, AKindWithMoreItemsThanItsBandNumbersDoesNotOpen) {
    // One item over the limit makes Init fail, so Kind gives null. Exactly kMaxItems still opens
    // with its last item below the link, so the limit has to fit the band.
    auto tooMany = Parse(StoredItems(CRscEditProblem::kMaxItems + 1));
    EXPECT_EQ(Kind(256, 4096, tooMany.get()), nullptr);
    auto enough = Parse(StoredItems(CRscEditProblem::kMaxItems));
    CRscEditTypeBase* kind = Kind(256, 4096, enough.get());
    ASSERT_NE(kind, nullptr);
    EXPECT_LT(kind->GetItems().back()->GetOrder(), 4096 + 4095);
}

TEST_F(OlderEditKinds, QuestionItemsSaveWithTheirPriorityAndUnknownTypesAreSkipped) {
    // Two of the four entries survive: the bare 7 is no object and 77 is no known item type.
    // Neither keeps the entry after it from loading.
    auto stored = Parse(R"({"item_array":[{"item_type":4,"item_context":"a"},7,{"item_type":77},)"
                        R"({"item_type":1,"sub_type":4,"item_context":"b"}]})");
    CRscEditTypeBase* kind = Kind(128, 4096, stored.get());
    ASSERT_EQ(kind->GetItems().size(), 2u);
    EXPECT_EQ(kind->GetItems()[1]->contentMask, 31);
    vqJson content;
    ASSERT_TRUE(kind->SaveToJson(&content, "yuxi"));
    std::vector<vqJsonNode*>* saved = content.getObject("yuxi", false)->getArray("item_array");
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->size(), 2u);
    // Priorities count the saved items, so the second gets 1 although it stood fourth in the
    // stored array.
    EXPECT_EQ((*saved)[0]->getObject()->getInt("priority", -1), 0);
    EXPECT_STREQ((*saved)[1]->getObject()->getString("item_context", ""), "b");
    EXPECT_EQ((*saved)[1]->getObject()->getInt("priority", -1), 1);
    EXPECT_FALSE(kind->SaveToJson(nullptr, "yuxi"));
}

// A stored record marking its documents as drafts still names files the server holds.
TEST_F(OlderEditKinds, StoredDocumentsAreNeverUploadedAndTheirIdsAreCollectedOnce) {
    auto stored = Parse(R"({"type":51,"doclist":[{"rsc":"abc.doc","name":"a.doc","draft":true},)"
                        R"({"rsc":"Def.docx","name":"b.docx","draft":true}]})");
    auto* lesson = static_cast<CRscEditDoc*>(Kind(16, 4096, stored.get()));
    ASSERT_EQ(lesson->GetDocList()->GetDocumentCount(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(lesson->GetDocList()->GetDocument(i)->flag, 0);
    // The id already present differs from "abc.doc" only in case, so it is not added again and
    // keeps its spelling; "Def.docx" is new and goes in as stored.
    std::vector<std::string> ids = {"ABC.DOC"};
    EXPECT_TRUE(lesson->CollectResIds(&ids));
    EXPECT_EQ(ids, (std::vector<std::string>{"ABC.DOC", "Def.docx"}));
    std::vector<std::string> none;
    Kind(256, 8192)->CollectResIds(&none);
    EXPECT_TRUE(none.empty());
}

TEST_F(OlderEditKinds, APickedMicroLectureBringsItsVideoAndItsItemsOfTheSameKind) {
    CRscInfo* picked = CRscInfo::create();
    picked->video_id = "v1";
    picked->summary = R"({"video":{"type":30,"rsc":"v1.mp4","duration":12}})";
    picked->problem_cnt = 1;
    // The content is keyed by kind: type 256 takes the items under "zuoye" and leaves those under
    // "yuxi".
    picked->content = R"({"zuoye":{"item_array":[{"item_type":3,"item_context":"x"}]},)"
                      R"("yuxi":{"item_array":[{"item_type":4}]}})";
    auto* kind = static_cast<CRscEditProblem*>(Kind(256, 4096));
    ASSERT_TRUE(kind->LoadFromResource(picked));
    // One item for the video, placed first as a notice, and one for the single "zuoye" entry.
    ASSERT_EQ(kind->GetItems().size(), 2u);
    EXPECT_EQ(kind->GetItems()[0]->itemType, vqRscEditItem::kNotice);
    EXPECT_EQ(kind->GetItems()[0]->subType, 2);
    EXPECT_EQ(kind->GetItems()[0]->contentMask, 32);
    EXPECT_EQ(kind->GetItems()[1]->itemType, vqRscEditItem::kJudge);
    EXPECT_FALSE(Kind(16, 8192)->LoadFromResource(picked));
}

TEST_F(OlderEditKinds, AVideoKindIsEmptyUntilItHasAVideo) {
    // The video control exists from the start, so finding it does not mean a video is set; IsEmpty
    // and HasEmptyPart tell that. A document kind has no such control and gives null.
    CRscEditTypeBase* fresh = Kind(512, 4096);
    EXPECT_TRUE(fresh->IsEmpty());
    EXPECT_TRUE(fresh->HasEmptyPart());
    EXPECT_NE(fresh->GetVideoControl(), nullptr);
    EXPECT_EQ(Kind(16, 8192)->GetVideoControl(), nullptr);
}

}  // namespace
