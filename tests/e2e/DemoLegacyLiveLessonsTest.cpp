/*
 * Runs the first design of the live lessons against the demo platform: home list, detail, creation
 * with its editors, preview, publishing and the room with its video. The base fixture sets the
 * app's version, signs in and starts an empty scene; its helpers find the running screen, read the
 * list, make picked files and press the preview's publish button. Publishing tests share one
 * vqLiveItemInfo, owned by a vqLiveData hub, which the screens edit in place and the tests compare
 * with the server's tables. The room fixture derives from the first one, signs in a pupil and
 * counts the video players made. Screens change and answers come while the harness steps, so waits
 * have to stand between an action and its check.
 */
#include "app/public/CAppInfo.h"
#include "app/public/vqLegacyLiveListServices.h"
#include "app/public/vqUriOrigin.h"
#include "app/shell/vqAppList.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "features/live/legacy/vqLiveCellNode.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLegacyLiveScreens.h"
#include "features/live/legacy/vqLiveDetailScene.h"
#include "features/live/legacy/vqLiveEditBaseScene.h"
#include "features/live/legacy/vqLiveEditIntroduceScene.h"
#include "features/live/legacy/vqLiveEditResourceScene.h"
#include "features/live/legacy/vqLiveFullScreenScene.h"
#include "features/live/legacy/vqLiveHomeScene.h"
#include "features/live/legacy/vqLiveLivingScene.h"
#include "features/live/legacy/vqLiveNewScene.h"
#include "features/live/legacy/vqLiveStartChooser.h"
#include "features/live/legacy/vqTimePicker.h"
#include "features/live/vqLiveRegistration.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqTextTables.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "tests/e2e/DemoObjectStore.h"
#include "tests/features/live/LiveTestServices.h"
#include "ui/scene/vqBottomPopupLayer.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCCalendarNode.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The student client with app 1068 in its first design (version 99), as teacher Li unless a test's
// fixture signs in someone else.
class DemoLegacyLiveLessons : public vqtest::DemoNoticesShell {
protected:
    // Called from SetUp, when the object is complete, so a derived fixture's override decides who
    // signs in.
    virtual std::pair<const char*, const char*> account() const { return {"teacher.li", "teach123"}; }
    void SetUp() override {
        DemoNoticesShell::SetUp();
        // Changed before signing in, because the app list loaded afterwards is what tells the
        // client which version to open.
        ASSERT_TRUE(platform.db().run("UPDATE apps SET version = 99 WHERE id = 1068", {}));
        ASSERT_TRUE(signIn(account().first, account().second));
        ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
        // Leaves an empty scene running for the app's screens to open over and for the embedded
        // list's parent to be added to.
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
    vqLiveHomeScene* home() { return running<vqLiveHomeScene>(); }
    // The lesson ids of the list's cells, row by row.
    static std::vector<std::string> listed(vqLiveHomeScene* screen) {
        std::vector<std::string> ids;
        CListView* list = screen->list()->listView;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            // Makes sure the row has its node before it is read. Callers that use GetNodeAt after
            // listed or listsExactly rely on this.
            list->LoadCellAt(i);
            if (auto* cell = dynamic_cast<vqLiveHomeScene::vqLiveCellNode*>(list->GetNodeAt(i)))
                ids.push_back(cell->record()->id);
        }
        return ids;
    }
    bool listsExactly(vqLiveHomeScene* screen, const std::vector<std::string>& ids) {
        // Order and count both matter, and the rows are read afresh on each try, so a list still
        // loading or showing its former tab does not match.
        return harness.stepUntil([&] { return listed(screen) == ids; });
    }
    // A file of this computer with those bytes.
    std::string localFile(const std::string& name, const std::string& bytes) {
        const std::string file = (harness.home().dataRoot() / name).string();
        // The temporary stream closes at the end of this statement, so the bytes are on disk when
        // the path is returned.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    // The file as the picker hands it over: its copy among the uploads, by that copy's name.
    static std::string picked(const std::string& file) {
        std::string copy;
        int size = 0;
        // If copying fails, the test is marked as failed and the name handed back stays empty.
        EXPECT_TRUE(GetAppFolderServices().DupFileToDownloadDir(file, &copy, &size, "imfile", false));
        return copy;
    }

    // The hub's new course, a free draft of teacher Li with all that publishing asks.
    vqLiveItemInfo& releasableCourse(vqLiveData* hub, const std::string& name) {
        // The reference points into the hub, so it must not be used after the hub is released.
        vqLiveItemInfo& record = hub->workingRecord;
        record.isDraft = true;
        // Teacher Li's user id, the account this fixture signs in by default.
        record.owner = 1002;
        record.name = name;
        record.beginT = 2000000000;  // 2033: the server takes 32-bit times
        record.scope = R"({"rec_range":[{"rec_type":4,"rec_list":[12]}]})";
        record.livePrice = 0;
        record.teacherName = "Li";
        // Both pictures go through picked, since the record holds the names of copies among the
        // uploads and not paths of this computer.
        record.headImg = picked(localFile("li-face.jpg", vqtest::DemoJpeg(120, 120)));
        record.img = picked(localFile("tides.jpg", vqtest::DemoJpeg(640, 360)));
        record.grade = {7};
        record.subject = 2;
        record.recRole = {1};
        return record;
    }
    // Publishes the previewed lesson from the preview's bar, as far as the server's success.
    bool publishFromPreview(vqLiveNewScene* screen) {
        tapNode(screen->FindControl("Button_preview"));
        // False here or below means that a step did not come in time; callers print the last box's
        // text as the likely reason.
        if (!harness.stepUntil([&] { return running<vqLiveDetailScene>() != nullptr; }))
            return false;
        auto* bar = CLCBase::AsControl(running<vqLiveDetailScene>()->FindControl("Panel_release"));
        if (!bar)
            return false;
        // The wait below looks at the last box, so a message from an earlier step must not be left
        // there to be taken for the answer.
        dialogs.boxes.clear();
        tapNode(bar->FindByName("Button_release"));
        return harness.stepUntil([&] {
            return !dialogs.boxes.empty() && dialogs.boxes.back().text == "@msg_livevideo_new_success";
        });
    }
    // A real tap on the entry of the menu shown last over the screen.
    void chooseFromMenu(cocos2d::CCNode* screen, size_t entry) {
        // Later children win the loop, so with several menus among the children the one added last
        // is used.
        vqBottomPopupLayer* menu = nullptr;
        cocos2d::CCArray* children = screen->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* shown = dynamic_cast<vqBottomPopupLayer*>(children->objectAtIndex(i)))
                menu = shown;
        // An ASSERT leaves just this helper, not the test; callers therefore wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(nullptr, menu);
        ASSERT_LT(entry, menu->GetItemButtons().size());
        tapNode(menu->GetItemButtons()[entry]);
    }

    // Being a member, it exists before SetUp runs and lasts until after TearDown, so it covers the
    // whole time in which screens are open.
    vqLiveRegistration live;
};

TEST_F(DemoLegacyLiveLessons, TheAppOpensTheFirstDesignsHomeWhichPagesByNumberAndSwitchesToMeetings) {
    // Opens the app by the launch address of its own list entry, with the app list as origin, as a
    // tap on the entry would.
    CAppInfo* record = shell.GetAppList().FindAppInfo(vqLiveData::kAppId);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(app->RunURIFrom(record->GetRawLaunchURI().c_str(), vqUriOrigin::AppList));
    ASSERT_TRUE(harness.stepUntil([&] { return home() != nullptr; }));
    vqLiveHomeScene* screen = home();
    // Courses of the live lessons' own channel, newest first, four a page; L105 and L107 belong to the
    // reading club.
    ASSERT_TRUE(listsExactly(screen, {"L106", "L104", "L102", "L101"}));
    // The button may turn visible after the list has filled, so it is awaited and not checked
    // once.
    ASSERT_TRUE(harness.stepUntil([&] {
        return vqtest::FindNamed(screen, "Button_nenlive") &&
               vqtest::FindNamed(screen, "Button_nenlive")->isVisible();
    })) << "the teacher may create lessons";
    // The list's request for more rows, fired by hand. The second page is appended: four rows and
    // two more make six, and the page number becomes 2.
    screen->list()->OnListEvent(CListView::kShowNext, screen->list()->listView, nullptr, nullptr);
    ASSERT_TRUE(listsExactly(screen, {"L106", "L104", "L102", "L101", "L108", "L103"}));
    EXPECT_EQ(2, screen->page());

    auto* meetings = dynamic_cast<CLCButton*>(screen->FindControl("Button_course"));
    ASSERT_NE(nullptr, meetings);
    meetings->event.Fire(CLCButton::kEventClicked, meetings, nullptr);
    ASSERT_TRUE(listsExactly(screen, {"M302", "M301"}));
    // Changing the tab starts again at page 1 and replaces the courses instead of adding to them.
    EXPECT_EQ(1, screen->page());
    EXPECT_TRUE(listed(screen).size() == 2 && screen->tab() == 1);
}

TEST_F(DemoLegacyLiveLessons, AFreeLessonsDetailSignsTheTeacherUpWithTheLessonServer) {
    // Teacher Li (1002) has not signed up yet for Wang Fang's free lesson.
    ASSERT_TRUE(platform.db().run("DELETE FROM live_members WHERE live_id = 'L102'", {}));
    CAppInfo* record = shell.GetAppList().FindAppInfo(vqLiveData::kAppId);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(app->RunURIFrom(record->GetRawLaunchURI().c_str(), vqUriOrigin::AppList));
    ASSERT_TRUE(harness.stepUntil([&] { return home() != nullptr; }));
    // Fixes the order, which makes row 2 lesson L102, and loads the cells, without which
    // GetNodeAt(2) might have no node.
    ASSERT_TRUE(listsExactly(home(), {"L106", "L104", "L102", "L101"}));
    CListView* list = home()->list()->listView;
    auto* cell = dynamic_cast<vqLiveHomeScene::vqLiveCellNode*>(list->GetNodeAt(2));
    ASSERT_NE(nullptr, cell);
    cell->openLesson();
    // The screen runs before its data is there; a server clock other than 0 shows that the answer
    // has come.
    ASSERT_TRUE(harness.stepUntil([&] {
        auto* screen = running<vqLiveDetailScene>();
        return screen && screen->serverClock() != 0;
    }));
    vqLiveDetailScene* screen = running<vqLiveDetailScene>();
    auto* title = dynamic_cast<CLCText*>(vqtest::FindNamed(screen, "Label_title"));
    ASSERT_NE(nullptr, title);
    EXPECT_EQ("Reading aloud together", title->text);
    // One button does both jobs: it signs up first, and its title may later turn into the one for
    // entering, which the last wait checks on this same pointer.
    auto* signUp = dynamic_cast<CLCButton*>(vqtest::FindNamed(screen, "Button_look"));
    ASSERT_TRUE(signUp && signUp->isVisible());
    signUp->event.Fire(CLCButton::kEventClicked, signUp, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] {
        return platform.db().selectOne(
                   "SELECT COUNT(*) FROM live_members WHERE live_id = 'L102' AND user_id = 1002", {}, "") ==
               "1";
    }));
    // Signed up: the mark until the start, the way in after it.
    auto* mark = vqtest::FindNamed(screen, "Button_attention");
    ASSERT_TRUE(harness.stepUntil([&] {
        return (mark && mark->isVisible()) || signUp->title == GetRscString("@livevideo_enter", "");
    }));
}

TEST_F(DemoLegacyLiveLessons, TheOwnListsMenuOpensTheCoursesTheTeacherCreated) {
    CAppInfo* record = shell.GetAppList().FindAppInfo(vqLiveData::kAppId);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(app->RunURIFrom(record->GetRawLaunchURI().c_str(), vqUriOrigin::AppList));
    ASSERT_TRUE(harness.stepUntil([&] { return home() != nullptr; }));
    ASSERT_TRUE(listsExactly(home(), {"L106", "L104", "L102", "L101"}));
    auto* mine = dynamic_cast<CLCButton*>(vqtest::FindNamed(home(), "Button_my"));
    // The cast result is tested inside the wait, so a missing button ends in a failed wait and not
    // in a null access.
    ASSERT_TRUE(harness.stepUntil([&] { return mine && mine->isVisible(); }));
    mine->event.Fire(CLCButton::kEventClicked, mine, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveNewScene>() != nullptr; }));
    vqLiveNewScene* menu = running<vqLiveNewScene>();
    EXPECT_EQ((std::vector<int>{7, 8, 9, 10}), menu->rowKinds()) << "teacher Li may create both kinds";
    // Row kind 9 leads to the list of created courses, which is the home screen again in mode 3.
    menu->onRowClicked(9);
    ASSERT_TRUE(harness.stepUntil([&] { return home() && home()->mode() == 3; }));
    // Of the four courses on the public first page just L104 and L101 remain; L106 and L102 are
    // not among his own.
    EXPECT_TRUE(listsExactly(home(), {"L104", "L101"}));
}

// Embedded as the live lessons offer it to other features (a school-news reference's view).
TEST_F(DemoLegacyLiveLessons, TheReadingClubsEmbeddedListShowsItsOwnChannel) {
    CLCLayout* parent = CLCLayout::CreateClear(cocos2d::CCSize(1000, 1400));
    cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(parent);
    // 1133 is the reading club's app id, the same one the basic information test finds as its
    // course's channel.
    ASSERT_TRUE(GetLegacyLiveListServices().EmbedLiveList(parent, 1133, 255, 0));
    vqLiveHomeScene* embedded = nullptr;
    // The call reports success alone, so the embedded screen has to be looked up among the
    // parent's children.
    for (cocos2d::CCObject* child : *parent->getChildren()) {
        if (auto* home = dynamic_cast<vqLiveHomeScene*>(child))
            embedded = home;
    }
    ASSERT_NE(nullptr, embedded);
    // Exactly the two lessons that the live lessons' own home leaves out.
    ASSERT_TRUE(listsExactly(embedded, {"L105", "L107"}));
    EXPECT_EQ(nullptr, vqtest::FindNamed(embedded, "Button_nenlive"));
    parent->removeFromParent();
}

// Teacher Li makes a first-design course with a cover, a teacher picture and a document picked in its
// courseware editor, keeps it as a draft, previews and publishes it: the files reach the object store, the
// document is registered, the lesson server stores a two-hour course, the draft goes and his created
// courses list it.
TEST_F(DemoLegacyLiveLessons, ACourseWithADocumentIsPublishedFromItsPreview) {
    vqUploadBatchProvider uploads;
    // Declared after the provider, so it is destroyed first and the registration never outlives
    // the object it points to.
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
    vqtest::DemoObjectStore objects{platform};
    vqLiveData* hub = new vqLiveData();
    // Gives the hub back with release instead of delete, also when an ASSERT leaves the test
    // early. Hub and record stay valid to the end of the body.
    const std::unique_ptr<vqLiveData, void (*)(vqLiveData*)> held(hub, [](vqLiveData* h) { h->release(); });
    vqLiveItemInfo& record = releasableCourse(hub, "Tides and the moon");
    // The screen gets the address of the hub's own record, so edits made on the screens can be
    // read from record afterwards.
    ASSERT_TRUE(PushLegacyLiveScreen(vqLegacyLiveScreen::NewLesson, hub, &record, 0));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveNewScene>() != nullptr; }));
    vqLiveNewScene* screen = running<vqLiveNewScene>();

    screen->onRowClicked(vqLiveNewScene::kCourseware);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveEditResourceScene>() != nullptr; }));
    vqLiveEditResourceScene* courseware = running<vqLiveEditResourceScene>();
    // Hands the editor a local file as the file picker would; the file shows up in files() some
    // steps later, hence the wait.
    ASSERT_TRUE(courseware->SetReturnFileName(localFile("tide-table.txt", "High water at noon.").c_str()));
    ASSERT_TRUE(harness.stepUntil([&] { return courseware->files().size() == 1; }));
    tapNode(courseware->FindControl("Button_complete"));
    // Compared with the pointer kept from before: the same creation screen has to come back, not a
    // fresh one.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveNewScene>() == screen; }));
    ASSERT_EQ(1u, record.attach.size());
    // The document's resource name, kept as the common key for the conversion table, the object
    // store and the lesson's attachments below.
    const std::string document = record.attach[0].unique;

    tapNode(screen->FindControl("Button_draft"));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    ASSERT_EQ("@msg_livevideo_savecourse_draft_success", dialogs.boxes.back().text);
    // Closes the success box, so that the draft can be counted and the preview opened without it
    // in the way.
    dialogs.press(1000);
    ASSERT_EQ(1u, hub->drafts().size());

    tapNode(screen->FindControl("Button_preview"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveDetailScene>() != nullptr; }));
    auto* bar = CLCBase::AsControl(running<vqLiveDetailScene>()->FindControl("Panel_release"));
    ASSERT_NE(nullptr, bar);
    dialogs.boxes.clear();
    tapNode(bar->FindByName("Button_release"));
    ASSERT_TRUE(harness.stepUntil([&] {
        return !dialogs.boxes.empty() && dialogs.boxes.back().text == "@msg_livevideo_new_success";
    })) << dialogs.boxTexts().size()
        << " boxes, the last " << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    // Owner 1002, type 1 and a length of 7200 seconds, which is two hours. The record was given
    // just a start, 2000000000, so the stored end is 2000007200.
    EXPECT_EQ("1002:1:7200",
              platform.db().selectOne(
                  "SELECT owner || ':' || live_type || ':' || (end_t - begin_t) FROM live_lessons "
                  "WHERE name = ?",
                  {record.name}, ""));
    EXPECT_FALSE(
        platform.db().selectOne("SELECT 1 FROM document_conversions WHERE res_id = ?", {document}).empty());
    EXPECT_TRUE(objects.object("imfile:" + document).has_value())
        << "the document went up before it was registered";
    // The one draft counted above has to go once its course is published.
    EXPECT_TRUE(hub->drafts().empty());
    EXPECT_NE(
        std::string::npos,
        platform.db()
            .selectOne("SELECT a.att_value FROM live_attachments a JOIN live_lessons l ON l.id = a.live_id "
                       "WHERE l.name = ? AND a.att_type = 4",
                       {record.name}, "")
            .find(document))
        << "the lesson server keeps the courseware";

    dialogs.press(1000);
    // Closing the success box leads to the teacher's created courses, mode 3 as in the own lists'
    // menu.
    ASSERT_TRUE(harness.stepUntil([&] { return home() && home()->mode() == 3; }));
    // Cells carry lesson ids and the new id is not known here, so each listed id is looked up by
    // name. This stays inside the wait because the list may still be loading.
    ASSERT_TRUE(harness.stepUntil([&] {
        for (const std::string& id : listed(home()))
            if (platform.db().selectOne("SELECT name FROM live_lessons WHERE id = ?", {id}, "") ==
                record.name)
                return true;
        return false;
    }));
}

// Teacher Li writes a course's introduction in its block editor: the text block it opens with, a headline
// moved above it, a picture list with a picture of this computer. Published from the preview, the lesson
// server keeps the blocks in their order and the picture by its resource name, no path of this computer.
TEST_F(DemoLegacyLiveLessons, ACourseIntroducedWithBlocksIsPublishedWithItsPictureByName) {
    vqUploadBatchProvider uploads;
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
    vqLiveData* hub = new vqLiveData();
    const std::unique_ptr<vqLiveData, void (*)(vqLiveData*)> held(hub, [](vqLiveData* h) { h->release(); });
    vqLiveItemInfo& record = releasableCourse(hub, "Why the sea rises");
    ASSERT_TRUE(PushLegacyLiveScreen(vqLegacyLiveScreen::NewLesson, hub, &record, 0));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveNewScene>() != nullptr; }));
    vqLiveNewScene* screen = running<vqLiveNewScene>();

    screen->onRowClicked(vqLiveNewScene::kIntroduction);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveEditIntroduceScene>() != nullptr; }));
    vqLiveEditIntroduceScene* editor = running<vqLiveEditIntroduceScene>();
    // A new introduction starts with one text block, so a block added from the menu lands at index
    // 1.
    ASSERT_EQ(1u, editor->blocks().size());
    static_cast<CLCEdit*>(editor->blocks()[0].content.control)->SetPlainText("The moon pulls the sea.");
    tapNode(vqtest::FindNamed(editor, "Button_216"));
    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(editor, 0));  // a headline
    ASSERT_EQ(2u, editor->blocks().size());
    // The pointer is kept because the index changes: after the move the same control has to be
    // found at index 0.
    CLCBase* headline = editor->blocks()[1].content.control;
    static_cast<CLCEdit*>(headline)->SetPlainText("Tides");
    // A click on a block opens that block's own menu, which is a different one from the menu for
    // adding; the step lets it appear.
    headline->event.Fire(CLCBase::kEventClick, headline, nullptr);
    harness.step();
    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(editor, 2));  // up
    ASSERT_EQ(headline, editor->blocks()[0].content.control);
    tapNode(vqtest::FindNamed(editor, "Button_216"));
    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(editor, 4));  // a picture list
    // The new block is appended after the headline (0) and the text (1), so the picture list is
    // block 2, as the cast below expects.
    ASSERT_EQ(3u, editor->blocks().size());
    const std::string chart = picked(localFile("chart.jpg", vqtest::DemoJpeg(320, 240)));
    static_cast<vqLiveEditIntroduceScene::ImageList*>(editor->blocks()[2].content.control)
        ->InsertImage(chart.c_str(), 320, 240);
    tapNode(editor->FindControl("Button_complete"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveNewScene>() == screen; }));

    ASSERT_TRUE(publishFromPreview(screen)) << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    // Attachments of type 2 hold the introduction as JSON; the courseware in the document test is
    // type 4.
    const std::string introduction = platform.db().selectOne(
        "SELECT a.att_value FROM live_attachments a JOIN live_lessons l ON l.id = a.live_id "
        "WHERE l.name = ? AND a.att_type = 2",
        {record.name}, "");
    // Positions in the raw JSON are enough to compare the order, since the blocks are stored one
    // after the other. Both are checked for npos first, as npos would distort the comparison.
    const size_t title = introduction.find("Tides");
    const size_t text = introduction.find("The moon pulls the sea.");
    ASSERT_NE(std::string::npos, title) << introduction;
    ASSERT_NE(std::string::npos, text) << introduction;
    EXPECT_LT(title, text) << "the headline was moved first";
    EXPECT_NE(std::string::npos, introduction.find("imagelist")) << introduction;
    EXPECT_EQ(std::string::npos, introduction.find(harness.home().dataRoot().string())) << introduction;
    vqJson stored;
    ASSERT_TRUE(stored.parse(introduction.c_str()));
    // The size is checked before index 2 is read, so a wrong number of blocks gives null and a
    // readable failure.
    vqJson* pictures = stored.getArray("list") && stored.getArray("list")->size() == 3
                           ? (*stored.getArray("list"))[2]->getObject()
                           : nullptr;
    ASSERT_NE(nullptr, pictures) << introduction;
    std::vector<vqJsonNode*>* list = pictures->getArray("imagelist");
    ASSERT_TRUE(list && list->size() == 1) << introduction;
    const std::string uploaded = (*list)[0]->getObject()->getString("rsc", "");
    // The stored value has to be a bare resource name: without a slash, and so without a folder of
    // this computer.
    EXPECT_EQ(44u, uploaded.size()) << "named by its content's digest: " << uploaded;
    EXPECT_EQ(std::string::npos, uploaded.find('/')) << uploaded;
}

// Teacher Li fills in a new course's basic information in its editor (name, teacher, price, a start picked
// in the calendar and the time picker, the reading club's channel with a tag, the roles) and publishes it
// from the preview: the lesson server keeps what the editor wrote.
TEST_F(DemoLegacyLiveLessons, ACourseFilledInItsBasicInformationEditorIsPublished) {
    vqUploadBatchProvider uploads;
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
    vqtest::DemoObjectStore objects{platform};  // where the pictures go up
    vqLiveData* hub = new vqLiveData();
    const std::unique_ptr<vqLiveData, void (*)(vqLiveData*)> held(hub, [](vqLiveData* h) { h->release(); });
    // Sets less than releasableCourse does: name, teacher, price, pictures and roles stay unset
    // here, so what is published of them has to come from the editor.
    vqLiveItemInfo& record = hub->workingRecord;
    record.isDraft = true;
    record.owner = 1002;
    record.beginT = 2000000000;  // May 2033: the calendar opens on that month
    record.scope = R"({"rec_range":[{"rec_type":4,"rec_list":[12]}]})";
    record.grade = {7};
    record.subject = 2;
    ASSERT_TRUE(PushLegacyLiveScreen(vqLegacyLiveScreen::NewLesson, hub, &record, 0));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveNewScene>() != nullptr; }));
    vqLiveNewScene* screen = running<vqLiveNewScene>();

    screen->onRowClicked(vqLiveNewScene::kBasicInformation);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveEditBaseScene>() != nullptr; }));
    vqLiveEditBaseScene* editor = running<vqLiveEditBaseScene>();
    // The name's row is itself the field.
    const auto field = [&](const char* row) {
        cocos2d::CCNode* node = vqtest::FindNamed(editor, row);
        // If the row is itself a CLCEdit it is used directly; otherwise the field is the
        // TextField_13 inside it. The search starts at the row because several rows hold a field
        // of that name.
        auto* own = dynamic_cast<CLCEdit*>(node);
        return own ? own : dynamic_cast<CLCEdit*>(vqtest::FindNamed(node, "TextField_13"));
    };
    // The blanks at both ends are typed on purpose: the record is expected to hold "Tides and the
    // moon" without them.
    field("Panel_course_name")->SetPlainText("  Tides and the moon ");
    field("Panel_teacher_name")->SetPlainText("Li");
    // The price is typed in whole units and kept in hundredths, so 12.5 becomes 1250 in the record
    // and in the database.
    field("Panel_live_fare")->SetPlainText("12.5");
    // Each picture row opens the picture menu; the picker then hands over the chosen file.
    for (const char* row : {"Panel_cover", "Panel_teacher_tx"}) {
        tapNode(vqtest::FindNamed(editor, row));
        vqBottomPopupLayer* menu = nullptr;
        for (cocos2d::CCObject* child : *editor->getChildren())
            if (auto* sheet = dynamic_cast<vqBottomPopupLayer*>(child))
                menu = sheet;
        ASSERT_NE(nullptr, menu) << row;
        // Cancelling closes the menu before the file is handed over. The editor still has to know
        // which row asked, since the same call fills the cover in one round and the teacher's
        // picture in the other.
        tapNode(menu->GetCancelButton());
        editor->OnReturnFile(picked(localFile(std::string(row) + ".jpg", vqtest::DemoJpeg(200, 200))).c_str(),
                             200, 200);
        harness.step();
    }
    tapNode(vqtest::FindNamed(editor, "Panel_live_time"));
    ASSERT_NE(nullptr, editor->startChooser()->calendar());
    // Picking the day opens the time picker; its Button_6 then takes the time as offered and
    // closes it, which the null check confirms.
    tapNode(editor->startChooser()->calendar()->GetDayLabel(20));
    ASSERT_NE(nullptr, editor->startChooser()->picker());
    tapNode(vqtest::FindNamed(editor->startChooser()->picker(), "Button_6"));
    ASSERT_EQ(nullptr, editor->startChooser()->picker());
    std::tm start{};
    const std::time_t begin = static_cast<std::time_t>(record.beginT);
    // Read in local time, because the calendar's day 20 is a local day and could be the 19th or
    // 21st in UTC.
    localtime_r(&begin, &start);
    EXPECT_EQ(20, start.tm_mday) << "the start moved to the day picked";

    auto* list = dynamic_cast<CLCListView*>(editor->FindControl("ListView_71"));
    ASSERT_NE(nullptr, list);
    // The channel and role rows stand at the lower end of the list, and a real tap needs them in
    // view.
    list->listView->ScrollToEnd(false);
    harness.step();
    const auto box = [&](const char* row, const char* name) {
        // Searches inside the row first, because different rows use the same pattern of names,
        // such as CheckBox_g_1.
        return dynamic_cast<CLCCheckButton*>(vqtest::FindNamed(vqtest::FindNamed(editor, row), name));
    };
    // The two boxes tapped in Panel_0 come back from the server as channel 1133 with tag 1.
    tapNode(box("Panel_0", "CheckBox_g_1"));
    tapNode(box("Panel_0", "CheckBox_g_3"));
    tapNode(box("Panel_target", "CheckBox_g_2"));  // not for parents
    tapNode(editor->FindControl("Button_complete"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveNewScene>() == screen; }))
        << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    EXPECT_EQ("Tides and the moon", record.name);
    EXPECT_EQ(1250, record.livePrice);
    // Tapping CheckBox_g_2 took its role out and left 3 and 1. The vectors are compared with their
    // order, so {1, 3} would fail.
    EXPECT_EQ((std::vector<int32_t>{3, 1}), record.recRole);
    EXPECT_FALSE(record.img.empty() || record.headImg.empty()) << "both pictures were picked";

    tapNode(screen->FindControl("Button_preview"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveDetailScene>() != nullptr; }))
        << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    auto* bar = CLCBase::AsControl(running<vqLiveDetailScene>()->FindControl("Panel_release"));
    ASSERT_NE(nullptr, bar);
    dialogs.boxes.clear();
    tapNode(bar->FindByName("Button_release"));
    ASSERT_TRUE(harness.stepUntil([&] {
        return !dialogs.boxes.empty() && dialogs.boxes.back().text == "@msg_livevideo_new_success";
    })) << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    // Teacher, price, start, channel and tag in one string. The start is taken from the record, as
    // its time of day comes from the time picker and is not fixed here.
    EXPECT_EQ(
        "Li:1250:" + std::to_string(record.beginT) + ":1133:1",
        platform.db().selectOne("SELECT l.teacher_name || ':' || l.live_price || ':' || l.begin_t || ':' || "
                                "c.app_id || ':' || c.sub_tag FROM live_lessons l JOIN live_channels c "
                                "ON c.live_id = l.id WHERE l.name = ?",
                                {record.name}, ""));
}

}  // namespace

namespace {

// A pupil in the first design, with the programs' media player.
class DemoLegacyLiveRoom : public DemoLegacyLiveLessons {
protected:
    std::pair<const char*, const char*> account() const override { return {"pupil01", "pupil123"}; }
    void SetUp() override {
        // Set before the base SetUp starts the client, since SDL reads the variable when it opens
        // its audio; the dummy driver needs no sound device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        DemoLegacyLiveLessons::SetUp();
        // The lesson's stream is cut before the room asks, so the waits below are on the client alone.
        ASSERT_TRUE(platform.makeVideoStream("lesson-hls-1"));
    }
    // Runs before the fixture's members are destroyed, so the room and its video are left while
    // the player service is still registered.
    void TearDown() override { live_test::LeaveScreens(harness); }

    // The programs' media player, counting the players the video controls ask for.
    struct CountedPlayers : live_test::RealVideoPlayers {
        std::unique_ptr<vqVideoPlayer> CreateVideoPlayer() override {
            // Counts the request before the real player is made, so an attempt that yields no
            // player counts as well.
            ++made;
            return RealVideoPlayers::CreateVideoPlayer();
        }
        int made = 0;
    };
    // The free lesson on air, opened from its cell, once its picture plays.
    vqLiveLivingScene* enterLessonOnAir() {
        CAppInfo* record = shell.GetAppList().FindAppInfo(vqLiveData::kAppId);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // Failures return null, which the tests check first.
        EXPECT_NE(record, nullptr);
        if (!record || !app->RunURIFrom(record->GetRawLaunchURI().c_str(), vqUriOrigin::AppList) ||
            !harness.stepUntil([&] { return home() != nullptr && !listed(home()).empty(); }))
            return nullptr;
        const std::vector<std::string> ids = listed(home());
        // The row is looked up instead of fixed. The position among the ids serves as the row
        // number, which holds as long as each row is a lesson cell.
        const auto onAir = std::find(ids.begin(), ids.end(), "L101");
        EXPECT_NE(ids.end(), onAir);
        if (onAir == ids.end())
            return nullptr;
        CListView* list = home()->list()->listView;
        auto* cell = dynamic_cast<vqLiveHomeScene::vqLiveCellNode*>(
            list->GetNodeAt(static_cast<int>(onAir - ids.begin())));
        if (!cell)
            return nullptr;
        // The same call that opens the detail screen for L102 leads straight into the room here,
        // as L101 is on air.
        cell->openLesson();
        if (!harness.stepUntil([&] { return running<vqLiveLivingScene>() != nullptr; }))
            return nullptr;
        vqLiveLivingScene* room = running<vqLiveLivingScene>();
        // If the video does not start, the failure is recorded with the room's status, but the
        // room is still returned.
        EXPECT_TRUE(harness.stepUntil([&] { return room->videoStarted(); })) << room->statusText();
        return room;
    }

    // Declared before its registration, so the registration ends first and never refers to a
    // destroyed object.
    CountedPlayers players;
    vqtest::ScopedService<vqVideoPlayerServices> playersRegistered{players};
};

TEST_F(DemoLegacyLiveRoom, APupilEntersTheFreeLessonOnAirAndIsRegisteredAsJoined) {
    vqLiveLivingScene* room = enterLessonOnAir();
    ASSERT_NE(nullptr, room);
    EXPECT_EQ("", room->statusText());
    // "Fractions made easy" is a lesson: chat and its three pages.
    for (int tab = 0; tab < vqLiveLivingScene::kTabCount; ++tab)
        EXPECT_EQ(tab <= 3, room->tabButton(tab)->isVisible()) << tab;
    // No sign-up button is pressed in this test; entering the room has to write the pupil's row by
    // itself.
    ASSERT_TRUE(harness.stepUntil([&] {
        return platform.db().selectOne(
                   "SELECT COUNT(*) FROM live_members WHERE live_id = 'L101' AND user_id = 2001", {}, "") ==
               "1";
    }));
    room->tabButton(1)->event.Fire(CLCButton::kEventClicked, room->tabButton(1), nullptr);
    EXPECT_EQ(1, room->currentTab());
}

// The pupil watches the lesson in full screen through the control bar's buttons and comes back: the real
// player plays the stream in the player and again in the room.
TEST_F(DemoLegacyLiveRoom, APupilWatchesTheLessonInFullScreenAndComesBack) {
    vqLiveLivingScene* room = enterLessonOnAir();
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(room->videoStarted());
    // Needs the count from before the change: a control still in its playing state would pass at
    // once, whereas a higher count proves a new player. The retry delay of 0 and the empty status
    // show that no attempt failed or is pending.
    const auto playsAfresh = [&](int madeBefore) {
        return harness.stepUntil([&] { return players.made > madeBefore; }) &&
               harness.stepUntil([&] { return room->video()->playState == CLCVideo::kPlaying; }) &&
               room->retryDelay() == 0 && room->statusText().empty();
    };
    // The control bar appears on a tap on the picture, and its buttons can be tapped only then.
    tapNode(room->FindControl("Panel_video"));
    ASSERT_TRUE(room->controlBar()->isVisible());
    int made = players.made;
    tapNode(room->controlBar()->FindByName("Button_103"));
    ASSERT_TRUE(harness.stepUntil([&] { return room->fullScreen() && room->fullScreen()->isRunning(); }));
    // There is one video control, which moves between the room and the full screen; its parent
    // tells where it is.
    EXPECT_EQ(room->fullScreen(), room->video()->getParent());
    EXPECT_TRUE(playsAfresh(made)) << room->statusText();

    // Counted again, otherwise the player made for the full screen would already satisfy the
    // second check.
    made = players.made;
    // The bar is still reached through the room, although its other button now leads back from the
    // full screen.
    tapNode(room->controlBar()->FindByName("Button_43"));
    ASSERT_TRUE(harness.stepUntil([&] { return room->fullScreen() == nullptr && room->isRunning(); }));
    // The control returns to Panel_video_0, not to Panel_video, which took the first tap.
    EXPECT_EQ(room->FindControl("Panel_video_0"), room->video()->getParent());
    EXPECT_TRUE(playsAfresh(made)) << room->statusText();
}

}  // namespace
