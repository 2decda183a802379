/*
 * Checks the publish editor from its form to its request: which child and class choices it offers,
 * what it refuses to send, which form fields a sent work carries and what a refusal by the server
 * leaves behind. A test signs in, fills the session with friends and zones, opens the editor on a
 * picked item and calls its handlers directly. Sending passes through a question box, so the post
 * appears after dialogs.press and some harness steps. The last test stands apart and compares the
 * media lists of the publish flow.
 */
#include "tests/features/talentshow/TalentShowFixture.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/talentshow/home/vqArtShowPublishFlow.h"
#include "features/talentshow/public/vqNewArtShowContentEdit.h"
#include "features/talentshow/publish/vqNewArtSelectFor.h"
#include "features/talentshow/publish/vqNewArtShowEditScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/widgets/content/CLCEdit.h"

#include <string>
#include <vector>

namespace {

using talentshow_test::TalentShowFixture;

// An uploaded picture, as the common editor hands it on.
constexpr const char* kPicture = R"({"type":23,"image":"http://127.0.0.1:9/p.png","w":64,"h":48})";

class ArtShowEditor : public TalentShowFixture {
protected:
    // Balances the retain in open. The macro does nothing on null, so a test that opened no editor
    // ends well too.
    ~ArtShowEditor() override { CC_SAFE_RELEASE(run); }
    // The editor opened with the picked item, its form built.
    vqNewArtShowEditScene* open(const char* item = kPicture, int type = 104) {
        // Made once per test and shared by later calls of open, which just give it a new result.
        // create returns an autoreleased object, so without the retain it could be gone after a
        // harness step.
        if (!run) {
            run = CCommonEditParamInfo::create();
            run->retain();
        }
        auto* result = new vqJson();
        result->parse(item);
        run->SetResult(result);
        // Both parameters exist only while create runs, so the editor has to take its kind and the
        // picked item there. Removing them right after keeps them from leaking into the next
        // screen.
        SetGlobalParam(vqNewArtShowEditScene::kTypeParam, GlobalParamInt(type));
        SetGlobalParam(CCommonEditParamInfo::kParamName, run);
        vqNewArtShowEditScene* editor = vqNewArtShowEditScene::create();
        RemoveGlobalParam(vqNewArtShowEditScene::kTypeParam);
        RemoveGlobalParam(CCommonEditParamInfo::kParamName);
        EXPECT_NE(nullptr, editor);
        // ASSERT macros return nothing and so cannot be used in a function with a result. The
        // failure is noted above, and the caller's own ASSERT_NE ends the test.
        if (!editor)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(editor));
        // One step lets the director bring the pushed scene up, so the rows and edits exist when
        // the caller asks for them.
        harness.step();
        return editor;
    }
    std::vector<vqtest::RecordedRequest> posts() {
        return server.requestsTo(vqNewArtShowEditScene::kAddPath);
    }

    CCommonEditParamInfo* run = nullptr;
};

TEST_F(ArtShowEditor, TheRowsOfferTheChildrenAndTheTaughtClassesWithOneChoiceBetweenThem) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001)));
    // Of these four zones two become buttons: 601 and 602. 603 is given no role, and 501 has a
    // role but is added with 101 where the classes have 201 and 202.
    session.addZone(601, 201)->m_nEduRole = 0x10;
    session.addZone(602, 202)->m_nEduRole = 0x20;
    session.addZone(603, 201);
    session.addZone(501, 101)->m_nEduRole = 0x10;
    vqNewArtShowEditScene* staff = open();
    ASSERT_NE(nullptr, staff);
    EXPECT_EQ(nullptr, staff->GetChildRow());
    ASSERT_NE(nullptr, staff->GetClassRow());
    EXPECT_EQ(2, staff->GetClassRow()->GetButtonCount()) << "the classes taught";
    EXPECT_EQ(601, staff->GetClassRow()->GetSelectedId()) << "preselected without a child row";

    session.addFriend(2002, 201)->m_strUserName = "Benjamin Pupil";
    session.addFriend(2003, 201)->m_strUserName = "Chen";
    // Added with 0, this friend gets no button, which is why the child row below counts two and
    // not three.
    session.addFriend(2009, 0);
    vqNewArtShowEditScene* both = open();
    ASSERT_NE(nullptr, both);
    ASSERT_NE(nullptr, both->GetChildRow());
    ASSERT_EQ(2, both->GetChildRow()->GetButtonCount());
    EXPECT_EQ("Benjam", both->GetChildRow()->GetButton(0)->title) << "cut to six characters";
    EXPECT_EQ(2002, both->GetChildRow()->GetSelectedId());
    // With a child row present the first child is preselected and the class row starts at 0, so
    // just one of the two rows holds a choice.
    EXPECT_EQ(0, both->GetClassRow()->GetSelectedId());
    // SetSelected marks the button at index 1, class 602. The handler is then called by hand,
    // since it is what clears the other row.
    both->GetClassRow()->SetSelected(1, CStdButtonNode::kSelected);
    ASSERT_TRUE(both->OnPickerChanged(vqEvents::kClicked, both->GetClassRow(), nullptr, nullptr));
    EXPECT_EQ(0, both->GetChildRow()->GetSelectedId()) << "a class clears the child";
    EXPECT_EQ(602, both->GetClassRow()->GetSelectedId());

    signIn(app, vqtest::SessionUser::parent(3002));
    // The user type is set by hand after signing in. The friends added for the teacher are still
    // there and supply the child row expected below.
    app.GetLoginUserInfo()->m_nUserType = 2;
    vqNewArtShowEditScene* parent = open();
    ASSERT_NE(nullptr, parent);
    EXPECT_NE(nullptr, parent->GetChildRow());
    EXPECT_EQ(nullptr, parent->GetClassRow()) << "a parent publishes for a child, not for a class";
}

TEST_F(ArtShowEditor, AWorkNeedsATitleAndContentAndIsPostedAfterTheQuestion) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001).inClass(601)));
    server.on("POST", vqNewArtShowEditScene::kAddPath, vqtest::jsonReply(R"({"result":0})"));
    vqNewArtShowEditScene* editor = open();
    ASSERT_NE(nullptr, editor);
    // A title of blanks counts as no title. kTexts has no artshow_empty entry, and the text
    // compared is that key behind an @.
    for (const char* title : {"", " \t "}) {
        editor->GetTitleEdit()->SetPlainText(title);
        ASSERT_TRUE(editor->OnSendClicked(vqEvents::kClicked, nullptr, nullptr, nullptr));
        EXPECT_EQ("@artshow_empty", dialogs.boxes.back().text) << "'" << title << "'";
    }
    editor->GetTitleEdit()->SetPlainText("  Kite ");
    editor->GetNoteEdit()->SetPlainText("In the park");
    ASSERT_TRUE(editor->OnSendClicked(vqEvents::kClicked, nullptr, nullptr, nullptr));
    EXPECT_EQ("@artshow_sendconfirm", dialogs.boxes.back().text);
    dialogs.press(vqAnswers::kCancel);
    // The extra steps give a wrongly sent post time to reach the server; checking at once would
    // prove nothing.
    harness.steps(3);
    EXPECT_TRUE(posts().empty());
    // Sending again on the same editor shows that a cancelled question leaves the form filled and
    // usable.
    ASSERT_TRUE(editor->OnSendClicked(vqEvents::kClicked, nullptr, nullptr, nullptr));
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return !posts().empty(); }));
    const vqtest::RecordedRequest post = posts()[0];
    // The content field is JSON text of its own: the picked item, here type 23, with the trimmed
    // title as name and the note added. "  Kite " arrives as "Kite".
    vqJson content;
    ASSERT_TRUE(content.parse(post.formValue("content").c_str()));
    EXPECT_STREQ("Kite", content.getString("name", ""));
    EXPECT_STREQ("In the park", content.getString("note", ""));
    EXPECT_EQ(23, content.getInt("type", 0));
    EXPECT_EQ("2001", post.formValue("user_id"));
    // Nobody publishes on behalf of a pupil, so the proxy field has to come out empty and the
    // pupil himself is user_id.
    EXPECT_FALSE(post.formValue("proxy_user_id").size());
    EXPECT_FALSE(post.formValue("cls").size()) << "a pupil chooses no class";
    EXPECT_EQ("104", post.formValue("type"));
    // The server records the request before the editor has dealt with the reply, so success is
    // awaited separately through this parameter.
    ASSERT_TRUE(harness.stepUntil([&] { return GetGlobalParam("UpdateNewArtShow") != nullptr; }));
    EXPECT_EQ("@artshow_new_successed", dialogs.boxes.back().text);
    // Global parameters outlive the test. Left in place, this one would break the test of the
    // refused post, which expects it to be null.
    RemoveGlobalParam("UpdateNewArtShow");
}

TEST_F(ArtShowEditor, AParentPublishesForTheChosenChildAndATeacherForTheChosenClass) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::parent(3002)));
    app.GetLoginUserInfo()->m_nUserType = 2;
    session.addFriend(2002, 201)->m_strUserName = "Ben";
    server.on("POST", vqNewArtShowEditScene::kAddPath, vqtest::jsonReply(R"({"result":0})"));
    vqNewArtShowEditScene* editor = open(kPicture, 102);
    ASSERT_NE(nullptr, editor);
    editor->GetTitleEdit()->SetPlainText("Kite");
    ASSERT_TRUE(editor->OnSendClicked(vqEvents::kClicked, nullptr, nullptr, nullptr));
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return posts().size() == 1; }));
    // The work belongs to the child, so user_id is 2002 and the signed-in parent 3002 goes along
    // as proxy_user_id. No child was picked: the first one is preselected.
    EXPECT_EQ("2002", posts()[0].formValue("user_id"));
    EXPECT_EQ("3002", posts()[0].formValue("proxy_user_id"));
    EXPECT_EQ("102", posts()[0].formValue("type"));

    signIn(app, vqtest::SessionUser::teacher(1001));
    // The session list holds plain pointers, so each friend is released before the list is
    // emptied. The children have to go, or the child row would take the preselection from the
    // class row.
    for (CFriendUserInfo* known : session.friends)
        known->release();
    session.friends.clear();
    session.addZone(601, 201)->m_nEduRole = 0x10;
    editor = open();
    ASSERT_NE(nullptr, editor);
    editor->GetTitleEdit()->SetPlainText("Kite");
    ASSERT_TRUE(editor->OnSendClicked(vqEvents::kClicked, nullptr, nullptr, nullptr));
    dialogs.press(vqAnswers::kOk);
    // The server keeps the parent's post too, so the teacher's is the second, at index 1.
    ASSERT_TRUE(harness.stepUntil([&] { return posts().size() == 2; }));
    EXPECT_EQ("1001", posts()[1].formValue("user_id"));
    // 601 goes out without a pick, because the class row preselects its first class when there is
    // no child row.
    EXPECT_EQ("601", posts()[1].formValue("cls"));
    RemoveGlobalParam("UpdateNewArtShow");
}

TEST_F(ArtShowEditor, ARefusedPostKeepsTheEditorOpen) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001).inClass(601)));
    server.on("POST", vqNewArtShowEditScene::kAddPath, vqtest::jsonReply(R"({"result":5,"msg":"Too many"})"));
    vqNewArtShowEditScene* editor = open();
    ASSERT_NE(nullptr, editor);
    editor->GetTitleEdit()->SetPlainText("Kite");
    ASSERT_TRUE(editor->OnSendClicked(vqEvents::kClicked, nullptr, nullptr, nullptr));
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return !posts().empty(); }));
    // Time for the editor to handle the refusal. The post is recorded earlier, so the checks below
    // would otherwise pass before the reply was read.
    harness.steps(5);
    EXPECT_EQ(nullptr, GetGlobalParam("UpdateNewArtShow"));
    // The running scene carries its editor as user data, so finding this editor there means its
    // scene was not left.
    EXPECT_EQ(editor, cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserData());
}

TEST_F(ArtShowEditor, EachKindOffersItsMedia) {
    // The lists are compared in order, not as sets. Kind 199 joins the two large groups: 1, 2, 3
    // and 16 with 10, 11 and 16 give 1, 2, 3, 10, 11, 16. Kind 100 offers nothing.
    const struct {
        int type;
        std::vector<int> media;
    } cases[] = {
        {101, {1, 2, 3, 16}},
        {102, {1, 2, 3, 16}},
        {104, {1, 2, 3, 16}},
        {107, {1, 2, 3, 16}},
        {108, {1, 2, 3, 16}},
        {111, {1, 2, 3, 16}},
        {109, {1, 2, 3}},
        {112, {1, 2, 3}},
        {110, {16}},
        {103, {10, 11, 16}},
        {105, {10, 11, 16}},
        {106, {10, 11, 16}},
        {199, {1, 2, 3, 10, 11, 16}},
        {100, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.media, vqArtShowPublishFlow::MediaOf(c.type)) << c.type;
}

}  // namespace
