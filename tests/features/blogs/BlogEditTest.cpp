/*
 * Exercises blog editing from the form rules up to the running screens. The BlogPostForm tests
 * call the functions that compose a post's tag and title JSON directly. The BlogEditing tests sign
 * a teacher in against a fake HTTP server, open an editor from a stored draft, from a listed post
 * or blank, and feed its button bar the events a tap would cause. Results are read from four
 * places: the recorded request forms, the draft file on disk, the recorded dialogs and the blog
 * list that stays open under the editor. Screen changes and replies arrive only as the harness
 * steps, so checks on them come after a wait.
 */
#include "features/blogs/edit/CBlogEdit.h"
#include "features/blogs/edit/CBlogEditSet.h"
#include "features/blogs/edit/vqBlogPostForm.h"
#include "features/blogs/list/CBlogListView.h"
#include "features/blogs/records/CBlogInfo.h"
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
#include "ui/scene/CDraftMng.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using blogtest::Item;

// The count is in pieces, not bytes, so a multi-byte character such as "春" is never split. Zero or
// a negative count gives an empty string.
std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// The result mixes two sources. Bits 0x2, 0x4, 0x20, 0x80 and 0x100 come from the options alone,
// so 0x2 | 0x4 edited with options 0 loses both and becomes 0x1. Bits 0x8 and 0x40 survive only
// from the edited post: 0x49 with option 0x100 gives 0x149. Public 0x1 is set whenever 0x2 is not
// chosen, and choosing 0x2 also drops 0x8, so 0x9 with option 0x2 ends as plain 0x2.
TEST(BlogPostForm, TheSentTagKeepsThePostsOwnBitsAndTakesTheOptions) {
    struct Case {
        const char* name;
        int edited;
        int options;
        int sent;
    } const cases[] = {
        {"a new public post", 0, 0, 0x1},
        {"a new private post with its options", 0, 0x2 | 0x4 | 0x20 | 0x80 | 0x100, 0x1a6},
        {"a recommended post stays recommended", 0x1 | 0x8 | 0x40, 0x100, 0x149},
        {"a recommended post made private loses it", 0x1 | 0x8, 0x2, 0x2},
        {"a private post made public", 0x2 | 0x4, 0, 0x1},
        {"the options' other bits are not taken", 0, 0x8 | 0x10 | 0x40, 0x1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqBlogPostForm::RebuildTag(c.edited, c.options), c.sent) << c.name;
}

// A hundred letters are cut to 80 and get dots, while 40 Chinese characters come back whole and
// still get them, so the dots alone do not prove that text was lost. For the cover, a picture item
// wins over a video standing before it and is copied whole, with its sound. A voice counts only if
// it has an image and gives just image, w and h. A video gives its preview, with pw and ph renamed
// to w and h.
TEST(BlogPostForm, TheSummaryIsShortWithoutBreaksAndTheCoverIsTheFirstPicture) {
    struct Case {
        const char* name;
        std::string texts;
        std::string items;
        std::string summary;
        std::string cover;
    } const cases[] = {
        {"100 letters", Repeat("a", 100), "", Repeat("a", 80) + "...", ""},
        {"40 Chinese characters", Repeat("春", 40), "", Repeat("春", 40) + "...", ""},
        {"breaks and leading spaces", "  We\r\nflew it", "", "Weflew it", ""},
        {"no text", "", "", "", ""},
        {"a picture with a voice first", "",
         R"({"type":30,"preview":"v.png","pw":4,"ph":3},{"type":23,"image":"p.png","w":8,"h":6,"rsc":"p.mp3"})", "",
         R"({"type":23,"image":"p.png","w":8,"h":6,"rsc":"p.mp3"})"},
        {"a voice with a picture before a video", "",
         R"({"type":22,"rsc":"a.mp3"},{"type":22,"rsc":"b.mp3","image":"b.png","w":2,"h":1},{"type":30,"preview":"v.png"})",
         "", R"({"image":"b.png","w":2,"h":1})"},
        {"a video's preview", "", R"({"type":30,"rsc":"v.mp4","preview":"v.png","pw":640,"ph":360})", "",
         R"({"image":"v.png","w":640,"h":360})"},
        {"nothing to show", "", R"({"type":30,"rsc":"v.mp4"},{"type":22,"rsc":"a.mp3"})", "", ""},
    };
    for (const Case& c : cases) {
        vqJson content;
        // The case holds only the items, so they are wrapped here; an empty string becomes a valid
        // empty list rather than a parse failure.
        ASSERT_TRUE(content.parse((R"({"list":[)" + c.items + "]}").c_str())) << c.name;
        vqJson title;
        ASSERT_TRUE(title.parse(vqBlogPostForm::TitleJson("Kites", c.texts, &content).c_str())) << c.name;
        EXPECT_STREQ(title.getString("title", ""), "Kites") << c.name;
        // The default "(none)" tells a missing summary from an empty one: with no text the member
        // must be absent altogether.
        EXPECT_EQ(title.getString("summary", "(none)"), c.summary.empty() ? "(none)" : c.summary) << c.name;
        // Without a cover there must be no img member. The null then leaves the string empty,
        // which is what the cases without a picture expect.
        vqJson* img = title.getObject("img", false);
        std::string cover;
        if (img)
            img->toString(&cover);
        EXPECT_EQ(cover, c.cover) << c.name;
    }
}

// MsgStrings is left empty, and the messages the tests wait for are written as "@" and a name,
// such as "@blog_draft". Adding one of those names here could change what the dialogs record.
constexpr const char* kEditTexts =
    R"({"RscStrings":{"blog_title":"Blogs","blog_edit_title":"Write a blog","blog_edit_draft":"Save draft",
    "blog_edit_send":"Publish","blog_edit_set":"Options","blog_ch_new":"Newest"},"MsgStrings":{}})";

// A draft entry as the editor saves it.
std::string Draft(const std::string& title, const std::string& text, int tag = 0, int target = 0) {
    vqJson entry;
    entry.setStdString("Title", title);
    entry.setInt("Time", 1);
    // ID 0 stands for a post that is not yet published: the tests that send such a draft expect it
    // at kAddPath, not at kModifyPath.
    entry.setInt("ID", 0);
    entry.setInt("UserID", target);
    entry.setInt("Tag", tag);
    std::string json;
    entry.toString(&json);
    // A draft without text has no list member at all, which is how the "no content" case gets an
    // editor with a title and nothing else.
    if (text.empty())
        return json;
    // The closing brace is cut off and the list spliced in as raw text. The text is not escaped,
    // so a caller writes JSON escapes itself: "We flew\\nit." in C++ reaches the parser as \n and
    // becomes a line break.
    return json.substr(0, json.size() - 1) + R"(,"list":[{"type":10,"text":")" + text + R"("}]})";
}

// Fixture of a signed-in teacher, user 1001, whose class 601 can be a blog's target. A test writes
// the draft file first if it needs one, opens an editor with openDraft or openPost, and then works
// on the pointer it gets back.
class BlogEditing : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // A fatal failure inside startSignedIn returns only from that function, so the macro is
        // needed to end SetUp as well.
        ASSERT_NO_FATAL_FAILURE(
            startSignedIn(app, server, vqtest::SessionUser::teacher(1001).inClass(601, 501), kEditTexts));
        // The session user is a separate object from the one signed in above, so its id must agree
        // with 1001. Class 601 has to be listed here for the drafts aimed at 601 to find their
        // target.
        sessionUser.userType = 3;
        sessionUser.userId = 1001;
        sessionUser.classes = {{601, "Class 1"}};
        // The content is JSON text inside a JSON string, hence the doubled escaping. The same page
        // answers each list request, so a reload shows only in the request count.
        server.on("POST", CBlogListView::kListPath,
                  vqtest::jsonReply(blogtest::Page(Item(5, "Five", R"("user_id":1001,"content":"{\"list\":[{\"type\":10,\"text\":\"Old body\"}]}")"))));
        server.on("POST", "/Users/Labels", vqtest::jsonReply(R"({"result":0,"data":[]})"));
        server.on("POST", CBlogEdit::kAddPath, vqtest::jsonReply(R"({"result":0,"talent_id":77})"));
        server.on("POST", CBlogEdit::kModifyPath, vqtest::jsonReply(R"({"result":0})"));
    }
    // Replaces the whole draft file of the user. The position in the vector is the index openDraft
    // takes.
    void writeDrafts(const std::vector<std::string>& entries) {
        std::string json = R"({"draft":[)";
        for (size_t i = 0; i < entries.size(); ++i)
            json += (i ? "," : "") + entries[i];
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before an editor can read it.
        std::ofstream(vqApp::GetUserShareDir() + "blog_draft.json") << json << "]}";
    }
    // Titles come in file order, the newest last. A missing file or one without a draft array
    // gives an empty vector, not a failure.
    std::vector<std::string> storedTitles() {
        vqJson file;
        std::vector<std::string> titles;
        if (!file.loadFromFile((vqApp::GetUserShareDir() + "blog_draft.json").c_str()) || !file.getArray("draft"))
            return titles;
        for (vqJsonNode* node : *file.getArray("draft"))
            titles.push_back(node->getObject()->getString("title", ""));
        return titles;
    }
    // A newest list of the public blogs on the running scene, its first page in.
    CBlogListView* openList() {
        // The query is set before InitView, so the first page is already asked for with the public
        // tag. These checks are EXPECT because ASSERT cannot be used in a function that returns a
        // value.
        list.reset(CBlogListView::create());
        list->query.tag = CBlogInfo::kPublic;
        EXPECT_TRUE(list->InitView(cocos2d::CCSize(1080, 1600), 2, false));
        runScene()->addChild(list.get());
        // The wait wants exactly one request, so this helper can succeed only once in a test;
        // openDraft calls it only while no list is held.
        EXPECT_TRUE(harness.stepUntil([&] { return listAsked() == 1 && !list->GetItems().empty(); }));
        return list.get();
    }
    size_t listAsked() const { return server.requestsTo(CBlogListView::kListPath).size(); }
    CBlogEdit* running() {
        // The two steps let a pushed or popped scene become the running one. The editor is found
        // as its scene's user object; with another screen on top the result is null.
        harness.steps(2);
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return scene ? dynamic_cast<CBlogEdit*>(scene->getUserObject()) : nullptr;
    }
    CBlogEdit* openDraft(int index) {
        // The editor is opened through the list's draft manager, so a list has to exist first.
        // Index -1 opens a blank editor.
        if (!list)
            openList();
        list->GetDraftMng()->OpenDraft(index);
        return running();
    }
    CBlogEdit* openPost(CBlogInfo* blog) {
        // The post travels through a global parameter that is set just around the creation of the
        // scene. If it were left behind, an editor opened later could pick it up.
        SetGlobalParam(CBlogEdit::kBlogParam, blog);
        cocos2d::CCScene* scene = CBlogEdit::scene();
        RemoveGlobalParam(CBlogEdit::kBlogParam);
        EXPECT_NE(scene, nullptr);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        return running();
    }
    // A tap on the bar's item of that value.
    void press(CBlogEdit* editor, int value) {
        // The event carries the item's index in the pointer argument, not its value, so the index
        // is looked up first. If no item has the value, nothing is sent and the caller's later
        // wait fails.
        CLCMultiNodeButton* bar = editor->GetButtonBar();
        for (int i = 0; i < bar->GetItemCount(); ++i)
            if (bar->GetItemValue(i) == value)
                editor->OnButtonBar(vqEvents::kClicked, bar, reinterpret_cast<void*>(static_cast<intptr_t>(i)),
                                    nullptr);
    }
    std::vector<vqtest::RecordedRequest> posted(const char* path) { return server.requestsTo(path); }

    // Members are destroyed in reverse order, so the registrations must follow the objects they
    // register, and the retained list comes last to be released while the app and server still
    // exist.
    vqtest::RecordingSessionUser sessionUser;
    vqtest::ScopedService<vqSessionUserServices> sessionUserRegistered{sessionUser};
    vqUploadBatchProvider uploads;
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    cocos2d::CCRetained<CBlogListView> list;
};

// The sent tag is 0x1 | 0x24 | 0x40, that is 0x65 or "101": public because 0x2 is not set, the
// draft's own option bits, and the staff bit for a teacher's own blog. The summary shows the
// cleaning on real input: the leading spaces and the break go, leaving "We flewit.".
TEST_F(BlogEditing, APostFromADraftGoesOutWithItsFieldsRemovesTheDraftAndReloadsTheLists) {
    writeDrafts({Draft("Old", "Kept"), Draft("Kite day", "  We flew\\nit.", 0x24)});
    CBlogEdit* editor = openDraft(1);
    ASSERT_NE(editor, nullptr);
    EXPECT_STREQ(editor->GetTitleEdit()->GetText(), "Kite day");
    EXPECT_EQ(editor->GetTag(), 0x24);
    press(editor, CBlogEdit::kBarSend);
    // The request is recorded before its reply has been handled. Waiting for the box to close as
    // well makes sure the reply was processed before the draft file is read.
    ASSERT_TRUE(harness.stepUntil([&] { return posted(CBlogEdit::kAddPath).size() == 1 && !dialogs.IsWaitingBoxShown(); }));
    const vqtest::RecordedRequest request = posted(CBlogEdit::kAddPath)[0];
    vqJson title;
    ASSERT_TRUE(title.parse(request.formValue("title").c_str()));
    EXPECT_STREQ(title.getString("title", ""), "Kite day");
    EXPECT_STREQ(title.getString("summary", ""), "We flewit.");
    EXPECT_EQ(request.formValue("user_id"), "1001");
    EXPECT_EQ(request.formValue("proxy_user_id"), "");
    EXPECT_EQ(request.formValue("tag"), std::to_string(0x1 | 0x24 | 0x40)) << "a teacher's own blog is a staff blog";
    vqJson content;
    ASSERT_TRUE(content.parse(request.formValue("content").c_str()));
    ASSERT_NE(content.getArray("list"), nullptr);
    EXPECT_EQ(request.formValue("type"), "0");
    EXPECT_EQ(storedTitles(), (std::vector<std::string>{"Old"})) << "the published draft is gone";
    // The notice is closed by calling its handler directly. The second list request is expected
    // only after this, not after the reply.
    editor->OnSentNoticeClosed(1, nullptr, nullptr, nullptr);
    EXPECT_TRUE(harness.stepUntil([&] { return listAsked() == 2; })) << "the public list asks its first page again";
}

// The cell is changed in place, so the pointer taken from the list before editing shows the new
// headline. It is only marked for removal here and remains in the list. The tag is exactly "2":
// private drops the public bit, and the staff bit a new blog of this teacher gets is not added.
TEST_F(BlogEditing, AChangedPostGoesToItsWriterAndTheListedCopyLeavesAPublicListWhenMadePrivate) {
    openList();
    CBlogInfo* listed = list->FindItem(5);
    ASSERT_NE(listed, nullptr);
    CBlogEdit* editor = openPost(listed);
    ASSERT_NE(editor, nullptr);
    EXPECT_STREQ(editor->GetTitleEdit()->GetText(), "Five");
    EXPECT_EQ(editor->GetButtonBar()->GetItemValue(0), CBlogEdit::kBarNone) << "a published post keeps no draft";
    editor->GetTitleEdit()->SetPlainText("Five, again");
    *editor->TagOfOptions() |= CBlogInfo::kPrivate;
    press(editor, CBlogEdit::kBarSend);
    ASSERT_TRUE(harness.stepUntil([&] { return posted(CBlogEdit::kModifyPath).size() == 1 && !dialogs.IsWaitingBoxShown(); }));
    const vqtest::RecordedRequest request = posted(CBlogEdit::kModifyPath)[0];
    EXPECT_EQ(request.formValue("talent_id"), "5");
    EXPECT_EQ(request.formValue("user_id"), "1001");
    EXPECT_EQ(request.formValue("tag"), "2");
    EXPECT_EQ(listed->Headline(), "Five, again");
    EXPECT_TRUE(listed->changed);
    EXPECT_TRUE(listed->remove_pending) << "a private blog leaves the public list";
    EXPECT_TRUE(posted(CBlogEdit::kAddPath).empty());
}

TEST_F(BlogEditing, SendingStopsAtWhatIsMissingOrAPrivatePostToAClass) {
    struct Case {
        const char* name;
        std::string draft;
        int options;
        const char* told;
    } const cases[] = {
        {"no title", Draft("", "Body"), 0, "@news_edit_emptytitle"},
        {"no content", Draft("Title", ""), 0, "@news_edit_emptycontent"},
        {"a private post to a class", Draft("Title", "Body", 0, 601), CBlogInfo::kPrivate, "@blog_edit_noprivate"},
    };
    // The list is opened in the first pass and kept, so each pass relies on OpenDraft seeing the
    // file just rewritten.
    for (const Case& c : cases) {
        writeDrafts({c.draft});
        CBlogEdit* editor = openDraft(0);
        ASSERT_NE(editor, nullptr) << c.name;
        *editor->TagOfOptions() = c.options;
        press(editor, CBlogEdit::kBarSend);
        harness.steps(3);
        // Ends the test if no box appeared, because back() on an empty vector is undefined.
        ASSERT_FALSE(dialogs.boxTexts().empty()) << c.name;
        EXPECT_EQ(dialogs.boxTexts().back(), c.told) << c.name;
        // Returns to the list's scene so that editors do not pile up from case to case.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
    EXPECT_TRUE(posted(CBlogEdit::kAddPath).empty());
}

// With a class as target the ids swap roles: user_id is the class, 601, and the teacher moves to
// proxy_user_id. The tag stays "1", without the 0x40 that the same teacher's own blog gets.
TEST_F(BlogEditing, AClassTargetSendsTheClassWithTheWriterAsProxyAndNoStaffBit) {
    writeDrafts({Draft("For the class", "Hello", 0, 601)});
    CBlogEdit* editor = openDraft(0);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->GetReleaseFor(), nullptr);
    press(editor, CBlogEdit::kBarSend);
    ASSERT_TRUE(harness.stepUntil([&] { return posted(CBlogEdit::kAddPath).size() == 1; }));
    const vqtest::RecordedRequest request = posted(CBlogEdit::kAddPath)[0];
    EXPECT_EQ(request.formValue("user_id"), "601");
    EXPECT_EQ(request.formValue("proxy_user_id"), "1001");
    EXPECT_EQ(request.formValue("tag"), "1");
}

// Ten drafts fill the file. Saving the one opened from index 2 removes its old entry and appends
// the new one, so the count stays ten and the limit does not stop it. A blank editor is refused
// first for having no content; a title alone passes that check, and only then does the limit
// refuse it, leaving the file unchanged.
TEST_F(BlogEditing, ADraftIsSavedAsTheNewestAndAnEleventhIsRefused) {
    std::vector<std::string> drafts;
    for (int i = 0; i < CDraftMng::kMaxDrafts; ++i)
        drafts.push_back(Draft("D" + std::to_string(i), "Body"));
    writeDrafts(drafts);
    CBlogEdit* editor = openDraft(2);
    ASSERT_NE(editor, nullptr);
    editor->GetTitleEdit()->SetPlainText("D2, longer");
    EXPECT_TRUE(editor->SaveDraft());
    std::vector<std::string> titles = storedTitles();
    ASSERT_EQ(titles.size(), 10u);
    EXPECT_EQ(titles.back(), "D2, longer");
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "D2"), 0) << "a re-saved draft counts once";
    EXPECT_EQ(dialogs.toastTexts().back(), "@msg_draft_saved");
    cocos2d::CCDirector::sharedDirector()->popScene();
    CBlogEdit* blank = openDraft(-1);
    ASSERT_NE(blank, nullptr);
    EXPECT_FALSE(blank->SaveDraft()) << "nothing written";
    EXPECT_EQ(dialogs.boxTexts().back(), "@news_edit_emptycontent");
    blank->GetTitleEdit()->SetPlainText("Eleventh");
    EXPECT_FALSE(blank->SaveDraft());
    EXPECT_EQ(dialogs.boxTexts().back(), "@blog_draft");
    EXPECT_EQ(storedTitles().size(), 10u);
}

TEST_F(BlogEditing, LeavingAsksOnlyWhenSomethingWasWritten) {
    CBlogEdit* blank = openDraft(-1);
    ASSERT_NE(blank, nullptr);
    // Kept only to compare addresses; the scene may be gone after leaving, so it must not be
    // dereferenced.
    cocos2d::CCScene* editorScene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    blank->OnBackButton(nullptr, 2);
    harness.steps(2);
    EXPECT_NE(cocos2d::CCDirector::sharedDirector()->getRunningScene(), editorScene) << "an empty post closes";
    CBlogEdit* written = openDraft(-1);
    ASSERT_NE(written, nullptr);
    written->GetTitleEdit()->SetPlainText("Half a thought");
    editorScene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    written->OnBackButton(nullptr, 2);
    harness.steps(2);
    ASSERT_EQ(dialogs.boxTexts().back(), "@msg_news_change_sure_leave");
    // The question alone must not close the editor; only the Ok answer below does.
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), editorScene);
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.steps(2);
    EXPECT_NE(cocos2d::CCDirector::sharedDirector()->getRunningScene(), editorScene);
}

// The first three boxes are inverted: they are checked while bits 0x2, 0x4 and 0x20 are clear. The
// last two are checked when 0x80 and 0x100 are set. Confirming returns only those five bits, so
// 0x29 shows the third box unchecked and comes back as 0x20, without 0x1 and 0x8.
TEST_F(BlogEditing, TheOptionsPageShowsTheTagsBitsAndConfirmingGivesThemBack) {
    struct Case {
        const char* name;
        int tag;
        std::vector<bool> checked;
        int confirmed;
    } const cases[] = {
        {"autoplay", 0x80, {true, true, true, true, false}, 0x80},
        {"private, no comments, contents", 0x2 | 0x4 | 0x100, {false, false, true, false, true}, 0x106},
        {"no sharing; other bits dropped", 0x1 | 0x8 | 0x20, {true, true, false, false, false}, 0x20},
    };
    for (const Case& c : cases) {
        CBlogEdit* editor = openDraft(-1);
        ASSERT_NE(editor, nullptr) << c.name;
        *editor->TagOfOptions() = c.tag;
        press(editor, CBlogEdit::kBarOptions);
        harness.steps(2);
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        auto* options = scene ? dynamic_cast<CBlogEditSet*>(scene->getUserObject()) : nullptr;
        ASSERT_NE(options, nullptr) << c.name;
        ASSERT_EQ(options->GetOptions()->GetItemCount(), 5) << c.name;
        std::vector<bool> shown;
        for (int i = 0; i < 5; ++i)
            shown.push_back(options->GetOptions()->GetItem(i)->selected);
        EXPECT_EQ(shown, c.checked) << c.name;
        // The null data argument is index 0, the bar's first item, which confirms. The editor's
        // tag is read at once, before the page has closed.
        options->OnButtonBar(vqEvents::kClicked, options->GetButtonBar(), nullptr, nullptr);
        EXPECT_EQ(editor->GetTag(), c.confirmed) << c.name;
        harness.steps(2);
        EXPECT_EQ(running(), editor) << c.name << ": the page went back to the editor";
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

}  // namespace
