/*
 * Builds homework records from JSON, has them append a preview to a list view, and takes the
 * resulting cell apart to check its controls. A preview is one cell whose parts are stacked by
 * layoutOrder: the question text, then each content element with its note, then a spacer. Further
 * tests cover content taken from the editor, restacking on relayout, looking up a control by its
 * order, kind names, and flip-class items made from one control. The fixture keeps a reference to
 * the records it makes until the test ends.
 */
#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/record/vqHomeworkKinds.h"

#include "base/vqJson.h"
#include "features/homework/topics/vqTopicObject.h"
#include "tests/features/homework/TopicFixture.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/content/CLCVote.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using topictest::TopicTest;

// The content of a homework as the service sends it: a picture with a note, a document list, a video and a
// vote.
constexpr const char* kContent =
    R"({"list":[{"type":20,"rsc":"hw/house.png","w":400,"h":300,"note":"Our house"},)"
    R"({"type":51,"doclist":[{"rsc":"hw/rules.doc","name":"Rules.doc"}]},)"
    R"({"type":30,"rsc":"video:lesson.mp4","w":640,"h":360,"d":100000},)"
    R"({"type":53,"id":"v1","title":"Which day?","list":[{"text":"Mon"},{"text":"Tue"}]}]})";

// Adds to the topic fixture a way to make records and a way to read a preview back as a sorted
// list of controls.
class HomeworkPreview : public TopicTest {
protected:
    // A record of the kind whose first item has the text and the content.
    vqHomework* Make(int kind, const std::string& text, const char* content = kContent) {
        vqHomework* record = vqHomework::create(kind);
        record->retain();
        // Kept here so that the destructor gives back the reference, even when a failed ASSERT
        // leaves the test body early.
        records.push_back(record);
        record->getFirstItem()->SetQuestionText(text);
        record->getFirstItem()->SetContentJson(vqTopicObject::kQuestion, Json(content).get());
        return record;
    }
    ~HomeworkPreview() override {
        for (vqHomework* record : records)
            record->release();
    }
    // The parts of a preview in their stacking order.
    static std::vector<CLCBase*> Parts(cocos2d::CCNode* view) {
        std::vector<CLCBase*> parts;
        // getChildren can be null for a node without children, hence the guard here and in the
        // loop. Children that are no controls are skipped.
        cocos2d::CCArray* children = view ? view->getChildren() : nullptr;
        for (unsigned i = 0; children && i < children->count(); ++i) {
            if (CLCBase* part = CLCBase::AsControl(children->objectAtIndex(i)))
                parts.push_back(part);
        }
        // Sorted because the order of the child array need not be the order on screen; layoutOrder
        // is what the stacking goes by.
        std::sort(parts.begin(), parts.end(),
                  [](CLCBase* a, CLCBase* b) { return a->layoutOrder < b->layoutOrder; });
        return parts;
    }

    std::vector<vqHomework*> records;
};

TEST_F(HomeworkPreview, TheFirstItemShowsItsTextThenEachElementWithItsNoteAndASpacer) {
    struct Case {
        const char* name;
        int kind;
        const char* text;
        std::vector<const char*> parts;
        bool videoReported;
    };
    // The four content elements give five parts, since the picture's note is a part of its own.
    // With the spacer that makes six, and a question text makes seven. An empty text must leave no
    // blank part at the top.
    const Case cases[] = {
        {"micro-lesson with a text",
         vqHomework::kWeike,
         R"(<type="text",size=5>Watch)",
         {"text", "picture", "note", "documents", "video", "vote", "spacer"},
         true},
        {"notice without a text",
         vqHomework::kNotice,
         "",
         {"picture", "note", "documents", "video", "vote", "spacer"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLCListView* list = List();
        vqHomework* record = Make(c.kind, c.text);
        ASSERT_TRUE(record->buildPreview(list, 12, 1000));
        ASSERT_EQ(list->GetCellCount(), 1);
        CLCBase* view = CLCBase::AsControl(list->GetCellAt(0)->GetNode());
        ASSERT_NE(view, nullptr);
        // The order handed to buildPreview ends up on the whole view, while the parts inside count
        // from 1 on their own.
        EXPECT_EQ(view->layoutOrder, 12);
        EXPECT_EQ(view->getTag(), 1);
        const std::vector<CLCBase*> parts = Parts(view);
        ASSERT_EQ(parts.size(), c.parts.size());
        std::vector<std::string> kinds;
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(parts[i]->layoutOrder, static_cast<int>(i) + 1);
            EXPECT_EQ(parts[i]->getTag(), static_cast<int>(i) + 1);
            CLCBase* part = parts[i];
            auto* edit = dynamic_cast<CLCEdit*>(part);
            if (edit) {
                EXPECT_FALSE(edit->editable);
                // The three gaps are added up so that one check covers them all; a text in a
                // preview is drawn without a border.
                EXPECT_EQ(edit->borderGap + edit->lrBorderGap + edit->tbBorderGap, 0);
            }
            // The question text and a note are both CLCEdit controls, so the grey text colour is
            // what tells them apart.
            const bool grey =
                edit && edit->textColor.r == 128 && edit->textColor.g == 128 && edit->textColor.b == 128;
            if (auto* documents = dynamic_cast<CLCDocList*>(part)) {
                EXPECT_FALSE(documents->editable) << "documents are only read";
            }
            if (auto* vote = dynamic_cast<CLCVote*>(part)) {
                EXPECT_TRUE(vote->preview) << "nobody votes in a preview";
            }
            // The casts come first, and the type code then picks out the picture. Whatever is left
            // counts as the spacer, so an unexpected control shows up as a wrong name in the
            // comparison.
            kinds.push_back(edit                              ? (grey ? "note" : "text")
                            : dynamic_cast<CLCDocList*>(part) ? "documents"
                            : dynamic_cast<CLCVideo*>(part)   ? "video"
                            : dynamic_cast<CLCVote*>(part)    ? "vote"
                            : part->typeCode == 20            ? "picture"
                                                              : "spacer");
        }
        EXPECT_EQ(kinds, std::vector<std::string>(c.parts.begin(), c.parts.end()));
        EXPECT_FLOAT_EQ(parts.back()->getContentSize().height, 16);
        EXPECT_EQ(record->GetProgressVideo() != nullptr, c.videoReported);
        if (c.videoReported) {
            // With a text on top the parts run text, picture, note, documents, video, so the video
            // is at index 4.
            EXPECT_EQ(record->GetProgressVideo(), dynamic_cast<CLCVideo*>(parts[4]));
        }
    }
}

TEST_F(HomeworkPreview, AVideoFromAResourceIsReportedInAnyKindAndNothingIsBuiltWithoutAFirstItemOrList) {
    CLCListView* list = List();
    // The same kind reported no video in the test above; here the element carries fromrsc, and
    // that alone makes the record report it.
    vqHomework* notice = Make(vqHomework::kNotice, "",
                              R"({"list":[{"type":30,"rsc":"video:a.mp4","w":64,"h":36,"fromrsc":1}]})");
    ASSERT_TRUE(notice->buildPreview(list, 1, 1000));
    EXPECT_NE(notice->GetProgressVideo(), nullptr);

    EXPECT_FALSE(notice->buildPreview(nullptr, 1, 1000));
    // The record's single item is of type 3, which getFirstItem does not return, so there is an
    // item but nothing to preview.
    vqHomework* withoutFirst =
        vqHomework::createFromJson(Json(R"({"hw_type":5,"item_array":[{"item_type":3,"correct_answer":"1",)"
                                        R"("item_context":"{\"list\":[{\"type\":10,\"content\":\"Q\"}]}"}]})")
                                       .get());
    ASSERT_NE(withoutFirst, nullptr);
    ASSERT_EQ(withoutFirst->getFirstItem(), nullptr);
    EXPECT_FALSE(withoutFirst->buildPreview(list, 2, 1000));
    // The one cell is from the notice: neither refused call may leave an empty cell behind.
    EXPECT_EQ(list->GetCellCount(), 1);
}

// The content editor's items are what the preview shows once it holds some.
// Saving puts the question text at the head of the content list; the preview still shows it once.
TEST_F(HomeworkPreview, ARecordSavedBeforeShowsItsTextOnce) {
    vqHomework* notice =
        Make(vqHomework::kNotice, "Hello", R"({"list":[{"type":20,"rsc":"image:a.png","w":64,"h":36}]})");
    // Each call builds into a list of its own, so an earlier preview cannot add to the count. A
    // list without exactly one cell counts as 0 parts, which the comparison then reports.
    auto partsShown = [&] {
        CLCListView* list = List();
        EXPECT_TRUE(notice->buildPreview(list, 1, 1000));
        return list->GetCellCount() == 1 ? Parts(list->GetCellAt(0)->GetNode()).size() : 0u;
    };
    const size_t unsaved = partsShown();
    ASSERT_GT(unsaved, 0u);
    for (const char* round : {"saved once", "saved twice"}) {
        SCOPED_TRACE(round);
        // Asking for the items' text is the save itself and changes the record's content list. The
        // second round would catch a text that is put in front again on every save.
        EXPECT_NE(notice->getItemsJsonText(), "[]");
        EXPECT_EQ(partsShown(), unsaved);
    }
}

TEST_F(HomeworkPreview, ShowsWhatTheContentEditorHolds) {
    // The stored content and the question text are both empty, so a text found in the preview can
    // only have come from the editor.
    vqHomework* record = Make(vqHomework::kMultiMedia, "", R"({"list":[]})");
    auto* multimedia = dynamic_cast<vqHomeworkMultiMedia*>(record);
    ASSERT_NE(multimedia, nullptr);
    CMultiContentEdit* editor = multimedia->getContentEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(multimedia->getContentEditor(), editor) << "made once, kept by the item";
    EXPECT_EQ(record->getFirstItem()->GetContentEditor(vqTopicObject::kQuestion, false), editor);
    CLCListView* editing = List();
    ASSERT_TRUE(editor->Init(1146, editing->listView, 1,
                             Json(R"({"list":[{"type":10,"content":"<type=\"text\",size=4>Draw"}]})").get(),
                             14));
    CLCListView* list = List();
    ASSERT_TRUE(record->buildPreview(list, 1, 1000));
    const std::vector<CLCBase*> parts = Parts(list->GetCellAt(0)->GetNode());
    // The editor's one element and the spacer.
    ASSERT_EQ(parts.size(), 2u);
    auto* text = dynamic_cast<CLCEdit*>(parts[0]);
    ASSERT_NE(text, nullptr);
    // The markup in front of the text sets its kind and size and must not show up in the text
    // itself.
    EXPECT_STREQ(text->GetText(), "Draw");

    vqHomework* online = vqHomework::createFromJson(
        Json(R"({"hw_type":4,"item_array":[{"item_type":3,"correct_answer":"1"}]})").get());
    ASSERT_NE(online, nullptr);
    // The cast is followed without a check, so it relies on type 4 being made as
    // vqHomeworkMultiMedia. The record has one item of type 3 and thus no first item that could
    // keep an editor.
    EXPECT_EQ(dynamic_cast<vqHomeworkMultiMedia*>(online)->getContentEditor(), nullptr) << "no first item";
}

// A part that changes its size has the list re-laid out (event 47): the preview stacks its parts again,
// whether or not the record that built it still lives.
TEST_F(HomeworkPreview, ThePreviewIsStackedAgainWhenTheListReLaysOut) {
    CLCListView* list = List();
    {
        vqHomework* record = vqHomework::create(vqHomework::kNotice);
        record->retain();
        record->getFirstItem()->SetQuestionText(R"(<type="text",size=4>Read)");
        record->getFirstItem()->SetContentJson(vqTopicObject::kQuestion, Json(kContent).get());
        ASSERT_TRUE(record->buildPreview(list, 1, 1000));
        // Gives back the test's reference. By cocos2d convention the one from create goes with the
        // autorelease pool, so a step is run before the relayout to let the record go.
        record->release();
    }
    harness.step();
    // The parts are taken from the list's cell and not from the record, which may be gone by now.
    const std::vector<CLCBase*> parts = Parts(list->GetCellAt(0)->GetNode());
    ASSERT_GE(parts.size(), 2u);
    cocos2d::CCNode* view = list->GetCellAt(0)->GetNode();
    const float laidOut = view->getContentSize().height;
    // Only the first part grows, by 300. If the parts are stacked again, the view must become
    // taller by exactly that amount.
    parts[0]->setContentSize(
        cocos2d::CCSize(parts[0]->getContentSize().width, parts[0]->getContentSize().height + 300));
    list->Relayout(0);
    EXPECT_FLOAT_EQ(view->getContentSize().height, laidOut + 300);
}

TEST_F(HomeworkPreview, FindsTheFirstControlOfAnOrderAmongTheListsCells) {
    CLCListView* list = List();
    vqHomework* record = Make(vqHomework::kNotice, R"(<type="text",size=4>Read)");
    // Order 7 is used by the first and the third cell, with the preview of order 5 between them,
    // so the search has both a duplicate and a different order to deal with.
    vqTopicObject* question = Load(2);
    ASSERT_TRUE(question->AddToListView(list, 7, vqTopicObject::kModeFull));
    ASSERT_TRUE(record->buildPreview(list, 5, 1000));
    ASSERT_TRUE(Load(2)->AddToListView(list, 7, vqTopicObject::kModeFull));
    CLCBase* found = FindListControlByOrder(list, 7);
    ASSERT_NE(found, nullptr);
    // A control's user data points to the topic object it shows, which tells the two cells of
    // order 7 apart.
    EXPECT_EQ(found->getUserData(), question) << "the first of its order";
    ASSERT_NE(FindListControlByOrder(list, 5), nullptr);
    // For a preview that object is the record's first item, not the record.
    EXPECT_EQ(FindListControlByOrder(list, 5)->getUserData(), record->getFirstItem());
    EXPECT_EQ(FindListControlByOrder(list, 9), nullptr);
    EXPECT_EQ(FindListControlByOrder(nullptr, 7), nullptr);
}

TEST_F(HomeworkPreview, KindNamesComeFromTheTextTables) {
    // The named kinds run from 1 to 6. The numbers just outside, 0 and 7, and one far off must
    // give an empty name.
    const std::pair<int, const char*> cases[] = {
        {1, "Notice"},
        {2, "Micro-lesson"},
        {3, "Reading aloud"},
        {4, "Pictures and words"},
        {5, "Online exercise"},
        {6, "Flipped class"},
        {0, ""},
        {7, ""},
        {500, ""},
    };
    for (const auto& [kind, name] : cases)
        EXPECT_EQ(GetHomeworkKindName(kind), name) << kind;
}

// A flip-class item made from one content control of the editor: the control's content is the item's one
// notice, and what it uploads (a document picked on this computer) is kept apart for the publish.
TEST_F(HomeworkPreview, AFlipClassItemTakesItsContentFromOneControl) {
    vqFlipClassItem* item = vqFlipClassItem::create(vqFlipClassItem::kSubjectiveItem);
    ASSERT_NE(item, nullptr);
    item->retain();
    EXPECT_FALSE(item->setContentFromControl(nullptr));
    CLCLayout* layout = CLCLayout::create();
    EXPECT_FALSE(item->setContentFromControl(layout)) << "not content";
    vqTopicObject* before = item->getFirstItem();
    // Both refused calls, with null and with a plain layout, must leave the item's original
    // subject in place.
    EXPECT_EQ(before->GetItemType(), vqTopicObject::kSubject);

    CLCDocList* documents = CLCDocList::create();
    {
        // The origin applies until the end of this block, so it covers setting up the document
        // list but not the document added after it.
        CLCContentOriginScope own(vqContentOrigin::Own);
        ASSERT_TRUE(documents->InitFromJson(Json(R"({"type":51})").get(), 800));
    }
    ASSERT_TRUE(documents->AddDocument(true, "/home/teacher/plan.doc", "plan.doc"));
    ASSERT_TRUE(item->setContentFromControl(documents));
    // Still one item, now a notice where a subject was: the control's content replaces the first
    // item and is not added next to it.
    ASSERT_EQ(item->getItemCount(), 1);
    vqTopicObject* notice = item->getFirstItem();
    EXPECT_EQ(item->getItemAt(0), notice);
    EXPECT_EQ(notice->GetItemType(), vqTopicObject::kNotice);
    vqJson* content = notice->GetContentJson(vqTopicObject::kQuestion);
    ASSERT_NE(content, nullptr);
    std::string shown;
    content->toString(&shown);
    EXPECT_NE(shown.find("plan.doc"), std::string::npos) << shown;
    // The two written forms differ on purpose. The content names the document without a draft
    // mark, while the form with the draft repeats the list under draft, question, with the local
    // path and the mark.
    EXPECT_EQ(shown.find("\"draft\":true"), std::string::npos) << "the content is what others read";
    std::string withDraft;
    notice->SaveToJsonWithDraft()->toString(&withDraft);
    EXPECT_NE(
        withDraft.find(
            R"("draft":{"question":{"list":[{"type":51,"doclist":[{"rsc":"/home/teacher/plan.doc","name":"plan.doc","draft":true}]}]}})"),
        std::string::npos)
        << "the upload form keeps the local file: " << withDraft;
    item->release();
}

}  // namespace
