#include "features/blogs/reading/CBookBlogEdit.h"
#include "features/blogs/reading/CBookBlogInfo.h"
#include "features/blogs/reading/CBookBlogListScene.h"
#include "features/blogs/reading/CBookBlogListView.h"
#include "features/blogs/reading/CNewBookBlog.h"
#include "tests/features/blogs/BlogTestSupport.h"

#include "app/public/vqAppFolders.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCRetained.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingSessionUser.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kEditTexts =
    R"({"RscStrings":{"blog_edit_title":"Write a blog","blog_edit_draft":"Save draft","blog_edit_send":"Publish"},
    "MsgStrings":{"blog_edit_successed":"Published.","blog_modify_successed":"Changed."}})";

// A reading-blog item of book 301 as the list service sends it.
std::string BookItem(int id, const std::string& headline, const std::string& extra) {
    vqJson title;
    title.setStdString("title", headline);
    title.setStdString("book", "Charlotte's Web");
    std::string titleText;
    title.toString(&titleText);
    vqJson item;
    item.setInt("talent_id", id);
    item.setInt("type", 301);
    item.setInt("tag", 1);
    item.setStdString("title", titleText);
    item.setStdString("content", R"({"list":[{"type":10,"text":"Old body"}]})");
    std::string text;
    item.toString(&text);
    return text.substr(0, text.size() - 1) + "," + extra + "}";
}

std::string Draft(const std::string& title, int id, int tag) {
    return R"({"Title":")" + title + R"(","Time":1,"ID":)" + std::to_string(id) + R"(,"UserID":0,"Tag":)" +
           std::to_string(tag) + R"(,"list":[{"type":10,"text":"Body of )" + title + R"("}]})";
}

std::vector<std::string> Names(const vqtest::NameValues& fields) {
    std::vector<std::string> names;
    for (const auto& [name, value] : fields)
        names.push_back(name);
    return names;
}

class BookBlogEditing : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            startSignedIn(app, server, vqtest::SessionUser::pupil(2001).inClass(601, 501), kEditTexts));
        sessionUser.userType = 1;
        sessionUser.userId = 2001;
        server.on("POST", CBookBlogListView::kListPath,
                  vqtest::jsonReply(blogtest::Page(BookItem(5, "Five", R"("user_id":2001)"))));
        server.on("POST", CBookBlogEdit::kAddPath, vqtest::jsonReply(R"({"result":0,"talent_id":77})"));
        server.on("POST", CBookBlogEdit::kModifyPath, vqtest::jsonReply(R"({"result":0})"));
        runScene();
    }
    void writeDrafts(const std::vector<std::string>& entries) {
        std::string json = R"({"draft":[)";
        for (size_t i = 0; i < entries.size(); ++i)
            json += (i ? "," : "") + entries[i];
        std::ofstream(vqApp::GetUserShareDir() + "bookblog_draft.json") << json << "]}";
    }
    std::vector<std::string> storedTitles() {
        vqJson file;
        std::vector<std::string> titles;
        if (!file.loadFromFile((vqApp::GetUserShareDir() + "bookblog_draft.json").c_str()) ||
            !file.getArray("draft"))
            return titles;
        for (vqJsonNode* node : *file.getArray("draft"))
            titles.push_back(node->getObject()->getString("title", ""));
        return titles;
    }
    // The public reading blogs of the book on the running scene, their first page in.
    CBookBlogListView* openList(const std::string& bookName = "Charlotte's Web") {
        list.reset(CBookBlogListView::create());
        list->query.tag = CBlogInfo::kPublic;
        list->query.type = 301;
        list->query.type_name = bookName;
        EXPECT_TRUE(list->InitView(cocos2d::CCSize(1080, 1600), 2, true));
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(list.get());
        EXPECT_TRUE(harness.stepUntil([&] { return listAsked() >= 1 && !list->GetItems().empty(); }));
        return list.get();
    }
    size_t listAsked() const { return server.requestsTo(CBookBlogListView::kListPath).size(); }
    CBookBlogEdit* running() {
        harness.steps(2);
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return scene ? dynamic_cast<CBookBlogEdit*>(scene->getUserObject()) : nullptr;
    }
    std::vector<int> barValues(CBookBlogEdit* editor) {
        std::vector<int> values;
        for (int i = 0; i < editor->GetButtonBar()->GetItemCount(); ++i)
            values.push_back(editor->GetButtonBar()->GetItemValue(i));
        return values;
    }
    void press(CBookBlogEdit* editor, int value) {
        CLCMultiNodeButton* bar = editor->GetButtonBar();
        for (int i = 0; i < bar->GetItemCount(); ++i)
            if (bar->GetItemValue(i) == value)
                editor->OnButtonBar(vqEvents::kClicked, bar, reinterpret_cast<void*>(static_cast<intptr_t>(i)),
                                    nullptr);
    }
    std::string notice() {
        cocos2d::CCArray* children = cocos2d::CCDirector::sharedDirector()->getRunningScene()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* box = dynamic_cast<CTouchClearMsg*>(children->objectAtIndex(i)))
                return box->GetText() ? box->GetText() : "";
        return "";
    }
    std::vector<vqtest::RecordedRequest> posted(const char* path) { return server.requestsTo(path); }

    vqtest::RecordingSessionUser sessionUser;
    vqtest::ScopedService<vqSessionUserServices> sessionUserRegistered{sessionUser};
    vqUploadBatchProvider uploads;
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    cocos2d::CCRetained<CBookBlogListView> list;
};

TEST_F(BookBlogEditing, WithoutABookTheEditorIsNotMade) {
    struct Case {
        const char* what;
        int book;
        const char* name;
        bool made;
    } const cases[] = {
        {"a book", 301, "Charlotte's Web", true},
        {"no book id", 0, "Charlotte's Web", false},
        {"no book name", 301, "", false},
    };
    for (const Case& c : cases) {
        CBookBlogParam param;
        param.type = c.book;
        param.type_name = c.name;
        SetGlobalParam(CBookBlogListScene::kParamName, &param);
        cocos2d::CCScene* editor = CBookBlogEdit::scene();
        RemoveGlobalParam(CBookBlogListScene::kParamName);
        EXPECT_EQ(editor != nullptr, c.made) << c.what;
    }
    EXPECT_EQ(CBookBlogEdit::scene(), nullptr) << "nothing named at all";
    cocos2d::CCScene* before = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    openList("")->GetDraftMng()->OpenDraft(-1);
    harness.steps(2);
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), before) << "the new button pushes nothing";
}

// A draft changed by hand to name a published post still goes out as a new reading blog.
TEST_F(BookBlogEditing, ADraftGoesOutAsANewReadingBlogOfTheListsBookAndLeavesTheFile) {
    writeDrafts({Draft("Kept", 0, 1), Draft("Spiders", 7, 3)});
    openList()->GetDraftMng()->OpenDraft(1);
    CBookBlogEdit* editor = running();
    ASSERT_NE(editor, nullptr);
    EXPECT_STREQ(editor->GetTitleEdit()->GetText(), "Spiders") << "\"DraftNo\" 2 is the second entry";
    EXPECT_EQ(editor->GetTag(), 3);
    EXPECT_EQ(barValues(editor), (std::vector<int>{CBookBlogEdit::kBarEmpty, CBlogEdit::kBarSend, CBlogEdit::kBarDraft}));
    press(editor, CBlogEdit::kBarSend);
    ASSERT_TRUE(harness.stepUntil([&] { return posted(CBookBlogEdit::kAddPath).size() == 1 && !notice().empty(); }));
    const vqtest::RecordedRequest request = posted(CBookBlogEdit::kAddPath)[0];
    EXPECT_EQ(Names(request.form), (std::vector<std::string>{"title", "type", "user_id", "tag", "content"}));
    vqJson title;
    ASSERT_TRUE(title.parse(request.formValue("title").c_str()));
    EXPECT_STREQ(title.getString("title", ""), "Spiders");
    EXPECT_STREQ(title.getString("book", ""), "Charlotte's Web");
    EXPECT_EQ(request.formValue("type"), "301");
    EXPECT_EQ(request.formValue("user_id"), "2001");
    EXPECT_EQ(request.formValue("tag"), "3") << "the draft's tag as it stands";
    EXPECT_TRUE(posted(CBookBlogEdit::kModifyPath).empty());
    EXPECT_EQ(notice(), "Published.");
    EXPECT_EQ(storedTitles(), (std::vector<std::string>{"Kept"}));
    const size_t before = listAsked();
    editor->OnSentNoticeClosed(1, nullptr, nullptr, nullptr);
    EXPECT_TRUE(harness.stepUntil([&] { return listAsked() == before + 1; })) << "the public list reloads";
}

TEST_F(BookBlogEditing, AChangedReadingBlogGoesToItsWriterWithItsBookAndKeepsNoDraft) {
    CBlogInfo* listed = openList()->FindItem(5);
    ASSERT_NE(listed, nullptr);
    SetGlobalParam(CBookBlogEdit::kBlogParam, listed);
    cocos2d::CCScene* scene = CBookBlogEdit::scene();
    RemoveGlobalParam(CBookBlogEdit::kBlogParam);
    ASSERT_NE(scene, nullptr);
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    CBookBlogEdit* editor = running();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetBookId(), 301);
    EXPECT_EQ(editor->GetBookName(), "Charlotte's Web");
    EXPECT_EQ(barValues(editor), (std::vector<int>{CBookBlogEdit::kBarEmpty, CBlogEdit::kBarSend, CBookBlogEdit::kBarEmpty}));
    editor->GetTitleEdit()->SetPlainText("Five, again");
    press(editor, CBlogEdit::kBarSend);
    ASSERT_TRUE(harness.stepUntil([&] { return posted(CBookBlogEdit::kModifyPath).size() == 1 && !notice().empty(); }));
    const vqtest::RecordedRequest request = posted(CBookBlogEdit::kModifyPath)[0];
    EXPECT_EQ(Names(request.form), (std::vector<std::string>{"title", "type", "talent_id", "user_id", "tag", "content"}));
    EXPECT_EQ(request.formValue("talent_id"), "5");
    EXPECT_EQ(request.formValue("user_id"), "2001");
    EXPECT_EQ(listed->Headline(), "Five, again");
    EXPECT_TRUE(listed->changed);
    EXPECT_EQ(notice(), "Changed.");
}

TEST_F(BookBlogEditing, TheBackButtonLeavesAtOnceWithUnsavedText) {
    openList()->GetDraftMng()->OpenDraft(-1);
    CBookBlogEdit* editor = running();
    ASSERT_NE(editor, nullptr);
    editor->GetTitleEdit()->SetPlainText("Half a thought");
    cocos2d::CCScene* editorScene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    editor->OnBackButton(nullptr, 2);
    harness.steps(2);
    EXPECT_NE(cocos2d::CCDirector::sharedDirector()->getRunningScene(), editorScene);
    EXPECT_TRUE(dialogs.boxTexts().empty());
}

}  // namespace
