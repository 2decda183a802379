/*
 * Tests one topic of the older notice editor: a text field whose attachments are added to a list
 * as cells of their own. The tests pass event numbers straight to the topic's handlers where a
 * user would tap, then look at the attachment count, the list's cells, the add menu, the screen's
 * insert delegate or the JSON the topic writes. makeTopic() must come first in each case, since it
 * creates the list that the topic fills.
 */
#include "features/notices/older/CNoticeTopic.h"

#include "base/vqJson.h"
#include "tests/features/notices/NoticeScreens.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/CListView.h"
#include "engine/core/ui/Button.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImageList.h"
#include "ui/widgets/content/CLCSelectEventStudent.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/popups/CButtonSelectView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vqtest;

class NoticeTopic : public NoticeScreenFixture {
protected:
    CNoticeTopic* makeTopic() {
        // Every call makes a new list and overwrites the member, so after two calls it belongs to
        // the second topic.
        list = CListView::create();
        list->InitWithViewSize(cocos2d::CCSize(1080, 1600), CListView::kDirectionVertical, 10);
        scene->addChild(list);
        CNoticeTopic* topic = CNoticeTopic::create();
        EXPECT_TRUE(topic->Init(1, list, 1));
        return topic;
    }
    // A null node gives an empty string, so a failed check can still print it.
    static std::string text(vqJson* json) {
        std::string out;
        if (json)
            json->toString(&out);
        return out;
    }

    CListView* list = nullptr;
};

TEST_F(NoticeTopic, TwentyAttachmentsOpenNoMenuUntilOneIsDeleted) {
    CNoticeTopic* topic = makeTopic();
    for (int i = 0; i < CNoticeTopic::kMaxAttachments; ++i)
        topic->AddImage();
    EXPECT_EQ(topic->GetAttachmentCount(), 20);
    // The 20 attachments and the topic's own cell.
    EXPECT_EQ(list->GetCellCount(), 21);
    // Event 1000 from the editor asks for the add menu, which is refused while the topic is full.
    topic->OnEditorEvent(1000, topic->GetEditor(), nullptr, nullptr);
    EXPECT_FALSE(topic->IsMenuOffered());

    auto* last = static_cast<CLCBase*>(topic->GetAttachments()->lastObject());
    // Event 1001 from an attachment deletes it, and its cell leaves the list too: 21 cells become
    // 20.
    EXPECT_TRUE(topic->OnAttachmentEvent(1001, last, nullptr, nullptr));
    EXPECT_EQ(topic->GetAttachmentCount(), 19);
    EXPECT_EQ(list->GetCellCount(), 20);
    topic->OnEditorEvent(1000, topic->GetEditor(), nullptr, nullptr);
    EXPECT_TRUE(topic->IsMenuOffered());
}

TEST_F(NoticeTopic, TheAddMenuOffersEventStudentsOnlyToUsersWithClasses) {
    const std::vector<std::string> common = {"image", "imagelist", "voice", "doc", "sharelink", "color", "cancel"};
    // Gives each button a short title, so the menu's entries can be compared by name and in order.
    installTextTables(R"({"RscStrings":{"notice_edit_add_eventstudent":"eventstudent","notice_edit_add_image":"image",)"
                      R"("notice_edit_add_imagelist":"imagelist","notice_edit_add_voice":"voice",)"
                      R"("notice_edit_add_doc":"doc","notice_edit_add_sharelink":"sharelink",)"
                      R"("lc_topbutton_color":"color","cancel":"cancel"},"MsgStrings":{}})");
    for (bool classes : {false, true}) {
        session.classZoneCount = classes ? 1 : 0;
        CNoticeTopic* topic = makeTopic();
        topic->OnEditorEvent(1000, topic->GetEditor(), nullptr, nullptr);
        CButtonSelectView* menu = nullptr;
        // The menu hangs on the running scene and not on the topic, so it is searched for there.
        cocos2d::CCArray* children = harness.director().getRunningScene()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            if (auto* found = dynamic_cast<CButtonSelectView*>(children->objectAtIndex(i)))
                menu = found;
        }
        ASSERT_NE(menu, nullptr);
        std::vector<std::string> entries;
        for (int i = 0; i < menu->GetButtonCount(); ++i)
            entries.push_back(static_cast<cocos2d::ui::Button*>(menu->GetButton(i))->getTitleText());
        std::vector<std::string> expected = common;
        if (classes)
            expected.insert(expected.begin(), "eventstudent");
        EXPECT_EQ(entries, expected) << "classes: " << classes;
        // The loop keeps the last menu it finds; removing this one keeps it out of the next pass.
        menu->removeFromParent();
    }
}

TEST_F(NoticeTopic, TheTopicLastWrittenInTakesThePicturesTheScreenIsHanded) {
    CEasyScene* screen = CEasyScene::create();
    scene->addChild(screen);
    // The screen becomes the current one only after it has entered the running scene, and the
    // topics look for it there.
    harness.step();
    ASSERT_EQ(CEasyScene::GetCurrentScene(), screen);
    CNoticeTopic* first = makeTopic();
    CNoticeTopic* second = makeTopic();
    second->OnEditorEvent(106, second->GetEditor(), nullptr, nullptr);
    EXPECT_EQ(screen->GetInsertDelegate(), second->GetEditor());
    // The second topic is newer and was the last to register, so this shows that the latest event
    // 106 decides, not the order of creation.
    first->OnEditorEvent(106, first->GetEditor(), nullptr, nullptr);
    EXPECT_EQ(screen->GetInsertDelegate(), first->GetEditor());
}

TEST_F(NoticeTopic, EventStudentsAndPictureListsJoinTheTopicAsEditableAttachments) {
    CNoticeTopic* topic = makeTopic();
    topic->AddEventStudents();
    topic->AddImageList();
    ASSERT_EQ(topic->GetAttachmentCount(), 2);
    EXPECT_NE(dynamic_cast<CLCSelectEventStudent*>(topic->GetAttachments()->objectAtIndex(0)), nullptr);
    auto* pictures = dynamic_cast<CLCImageList*>(topic->GetAttachments()->objectAtIndex(1));
    ASSERT_NE(pictures, nullptr);
    EXPECT_TRUE(pictures->editable);
    EXPECT_TRUE(topic->IsEmpty()) << "empty attachments leave the topic empty";
    // The topic's own cell and one for each attachment, though both are still empty.
    EXPECT_EQ(list->GetCellCount(), 3);
}

// A text longer than a field's first lines grows the field: the topic's own and the event students'.
TEST_F(NoticeTopic, LongTextsGrowTheirFields) {
    CNoticeTopic* topic = makeTopic();
    topic->AddEventStudents();
    auto* students = dynamic_cast<CLCSelectEventStudent*>(topic->GetAttachments()->objectAtIndex(0));
    ASSERT_NE(students, nullptr);
    std::string longText;
    for (int i = 0; i < 12; ++i)
        longText += "Dear parents, this sentence runs over several lines of the field. ";
    for (CLCEdit* field : {topic->GetEditor(), static_cast<CLCEdit*>(students)}) {
        // Taken before the text is set, because the test compares heights and assumes no fixed
        // line size.
        const float before = field->getContentSize().height;
        CRichEdit* editor = field->GetEditor();
        ASSERT_NE(editor, nullptr);
        editor->SetText(longText.c_str());
        // The change event is fired by hand, as the field fits its height in answer to it.
        editor->Fire(CRichEdit::kEventChanged, nullptr, editor);
        EXPECT_GT(field->getContentSize().height, before) << (field == topic->GetEditor() ? "text" : "students");
    }
}

TEST_F(NoticeTopic, ATopicWritesItsTextOrderAndAttachments) {
    CNoticeTopic* empty = makeTopic();
    EXPECT_TRUE(empty->IsEmpty());
    // The caller owns what ToJson() returns. An empty topic gives an object without members, not
    // null.
    std::unique_ptr<vqJson> nothing(empty->ToJson());
    ASSERT_NE(nothing, nullptr);
    EXPECT_EQ(nothing->getNodeAt(0), nullptr);

    CNoticeTopic* attachmentOnly = makeTopic();
    vqJson video;
    ASSERT_TRUE(video.parse(R"({"type":30,"rsc":"videos/a.mp4","w":640,"h":360,"d":5000})"));
    ASSERT_TRUE(attachmentOnly->AddVideo(&video));
    std::unique_ptr<vqJson> written(attachmentOnly->ToJson());
    ASSERT_NE(written, nullptr);
    const std::string json = text(written.get());
    // rfind() with position 0 matches at the start only, so this pins the order of the keys and
    // shows that the content is written even when empty.
    EXPECT_EQ(json.rfind(R"({"content":"","order":1,"attachmentlist":[{)", 0), 0u) << json;
    EXPECT_NE(json.find("a.mp4"), std::string::npos) << json;
    // A picture with nothing in it is no attachment.
    attachmentOnly->AddImage();
    std::unique_ptr<vqJson> again(attachmentOnly->ToJson());
    ASSERT_NE(again, nullptr);
    // Still the video alone: the picture counts as an attachment in the editor but is left out of
    // the JSON.
    EXPECT_EQ(again->getArray("attachmentlist")->size(), 1u);
}

}  // namespace
