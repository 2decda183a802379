/*
 * Runs the class space screens against a loopback file service and checks what the user sees, what
 * is sent and where a refusal leaves them. The fixture signs a user in, answers listings from a
 * map of folders and opens a screen by pushing its scene and stepping until it is idle. The tests
 * then act through named controls or the screen's own handlers, and close the screen at the end so
 * that the next open starts afresh. Later tests build on the same fixture for uploads, pickers,
 * the picture viewer, a parent's classes and the action row.
 */
#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CResourceRef.h"
#include "app/public/vqAppFolders.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classspace/CClassSpaceManagement.h"
#include "features/classspace/CClassSpaceScene.h"
#include "features/classspace/CClassSpaceTransferScene.h"
#include "features/classspace/CClassSpaceUpload.h"
#include "features/classspace/vqClassSpaceFeature.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqEventIds.h"
#include "testing/FakePickPeers.h"
#include "testing/PictureFiles.h"
#include "testing/DeletingImageViewer.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingSessionUser.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqImageViewerServices.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// A small picture under its upload reference in the resource cache, as a picker leaves it.
std::string Picture(const std::string& reference) {
    // The bytes are a JPEG whatever the extension, so references such as "r1.doc" also get a file
    // that exists. Returning the reference lets a test write the file and pass its name in one
    // expression.
    vqtest::WriteJpegPicture(CResourceRef("imfile", reference.c_str()).GetLocalPath(), 32, 24);
    return reference;
}

// The tests tell texts apart by this table: a key given here shows as its text, while one left out
// is expected as its own name behind "@", as in "@msg_appdepend_class".
constexpr const char* kTexts =
    R"json({"RscStrings":{"classspace":" files","classspace_cur_classname":" (switch)",
    "classspace_no_file_1":"Empty","classspace_no_file_2":"No match"},"MsgStrings":{"msg_classspace_had_file":"taken: %s",
    "msg_classspace_had_folder":"folder taken: %s","msg_classspace_readfile_erro":"Not uploaded: %s",
    "msg_classspace_upload_skipped":"Already there: %s","msg_classspace_out_size":"At most %d MB",
    "msg_classspace_findfile_erro":"Cannot read %s"}})json";

// The class space screen against a loopback file service whose folders are given by the test.
class ClassSpaceScreen : public vqtest::SignedInScreenFixture {
protected:
    // User type 1 is a pupil, 2 a parent and 3 a teacher in these tests. The manages flag is read
    // here, so it must be set before the call; the folders map is read at each request and may
    // still be changed afterwards.
    void start(int userType, const std::vector<int>& classes) {
        startSignedIn(app, server, vqtest::SessionUser::teacher(1001), kTexts);
        user.userType = userType;
        for (int id : classes) {
            CGroupInfo* zone = session.addZone(id, 201);
            zone->m_strZoneName = "Class " + std::to_string(id);
            zone->m_nEduRole = userType == 1 ? 0x1 : 0x10;
            zone->m_nRole = manages ? 2 : 0;
        }
        server.on("POST", "/rest/skydrive/getrsc.ashx", [this](const vqtest::RecordedRequest& request) {
            const std::string folder = request.formValue("folder_id");
            // A folder that is not in the map gets result 1, a refused listing. Erasing an entry
            // is thus enough to make opening that folder fail.
            auto found = folders.find(folder);
            if (found == folders.end())
                return vqtest::jsonReply(R"({"result":1,"msg":"No such folder"})");
            return vqtest::jsonReply(found->second);
        });
        // These succeed without touching the folders map, so a later listing still shows the old
        // names. The rename cases rely on that when they come back to "report.doc".
        for (const char* path : {"/rest/skydrive/modifyrsc.ashx", "/rest/skydrive/modifyfolder.ashx",
                                 "/rest/skydrive/addfolder.ashx", "/rest/skydrive/removersc.ashx"})
            server.on("POST", path, vqtest::jsonReply(R"({"result":0})"));
    }
    // Returns the screen even if it has decided to close, so that a refusal can be examined;
    // waiting for idle is skipped then. Otherwise the first listing has been taken in by the time
    // the caller gets it.
    CClassSpaceScene* open(int zoneId) {
        cocos2d::CCScene* scene = vqClassSpaceFeature().CreateClassSpaceScene(zoneId);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        // The pushed scene is only a holder; the screen itself hangs on it as the user object, and
        // the step before gives it the chance to start.
        auto* screen = dynamic_cast<CClassSpaceScene*>(scene->getUserObject());
        if (screen && !screen->IsClosing()) {
            EXPECT_TRUE(idle(screen));
        }
        return screen;
    }
    // Every request of the screen answered and taken in.
    bool idle(CClassSpaceScene* screen) {
        // Both conditions count: the screen may have finished listing while a waiting box for
        // another request is still up.
        return harness.stepUntil([&] { return !screen->IsListing() && !dialogs.waitingShown; });
    }
    // A completed tap on the named button, as its touch reports it.
    void press(const char* name) {
        auto* control = dynamic_cast<CLCBase*>(named(name));
        ASSERT_NE(nullptr, control) << name;
        click(control);
    }
    // The two steps let the closing take effect before the test ends or opens the next screen.
    void close(CClassSpaceScene* screen) {
        screen->Close();
        harness.steps(2);
    }
    // Gives -1 for an entry that is not shown. Positions refer to the rows this user can see, so
    // they shift when a mask hides an entry.
    int indexOf(CClassSpaceScene* screen, const std::string& name) {
        for (size_t i = 0; i < screen->GetShownEntries().size(); ++i) {
            if (screen->GetShownEntries()[i].res_name == name)
                return static_cast<int>(i);
        }
        return -1;
    }
    std::vector<std::string> shown(CClassSpaceScene* screen) {
        std::vector<std::string> names;
        for (const CClassSpaceFileInfo& entry : screen->GetShownEntries())
            names.push_back(entry.res_name);
        return names;
    }

    bool manages = true;
    // The mask of "Hidden", 65793, is 0x10101 and lacks the pupil view bit 0x4. A mask of 0 does
    // not hide "Maths", and entries without a mask are shown as well. Folder 5 lists as empty,
    // while 6 has no entry and would fail.
    std::map<std::string, std::string> folders{{"0", R"({"result":0,"total":4,"data":[
            {"folder_id":5,"res_name":"Maths","type":1,"oprate_role":0},
            {"folder_id":6,"res_name":"Hidden","type":1,"oprate_role":65793},
            {"folder_id":0,"res_id":"r1","res_name":"report.doc","type":2},
            {"folder_id":0,"res_id":"r2","res_name":"notes.pdf","type":2}]})"},
                                               {"5", R"({"result":0,"total":0})"}};
    vqtest::FakeHttpServer server;
    vqtest::RecordingSessionUser user;
    // Declared after the user it registers, so it is destroyed first and the registration does not
    // outlive its object.
    vqtest::ScopedService<vqSessionUserServices> userRegistered{user};
    vqtest::TestAppBase app;
};

// The title is the class name followed by " files", and " (switch)" is added once there is
// something to choose. The second case keeps 601 and adds 602, so only the number of classes
// differs between the two.
TEST_F(ClassSpaceScreen, TheTitleOffersTheChooserOnlyToATeacherWithSeveralClasses) {
    struct Case {
        std::vector<int> classes;
        const char* title;
        bool chooser;
    } cases[] = {{{601}, "Class 601 files", false}, {{601, 602}, "Class 601 files (switch)", true}};
    start(3, {});
    for (const Case& c : cases) {
        for (int id : c.classes) {
            if (!session.FindZone(id)) {
                CGroupInfo* zone = session.addZone(id, 201);
                zone->m_strZoneName = "Class " + std::to_string(id);
                zone->m_nEduRole = 0x10;
            }
        }
        CClassSpaceScene* screen = open(601);
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(c.title, screen->GetTitle());
        EXPECT_EQ(c.classes.size(), screen->GetClassList().size());
        // The trailing space belongs to the control's name and is needed for the lookup, as it is
        // for "upload " further down.
        auto* title = dynamic_cast<CLCButton*>(named("Class_a_network_backup "));
        ASSERT_NE(nullptr, title);
        EXPECT_EQ(c.chooser, title->isTouchEnabled()) << c.title;
        close(screen);
    }
}

// The screen is created even for a foreign zone and reports the refusal itself, which is why open
// returns it already closing. Two steps later the shared management object is gone too.
TEST_F(ClassSpaceScreen, AZoneThatIsNotTheUsersIsRefusedAndTheSpaceCloses) {
    start(3, {601});
    CClassSpaceScene* screen = open(999);
    ASSERT_NE(nullptr, screen);
    EXPECT_TRUE(screen->IsClosing());
    EXPECT_EQ(std::vector<std::string>{"@msg_appdepend_class"}, dialogs.boxTexts());
    harness.steps(2);
    EXPECT_EQ(nullptr, CClassSpaceManagement::Current());
}

// Both users open the same zone with the same listing; only the type and rights differ. They are
// changed between two openings, so each new screen has to work them out again.
TEST_F(ClassSpaceScreen, MasksHideEntriesFromAPupilButNotFromAManagingTeacher) {
    struct Case {
        int userType;
        bool manages;
        std::vector<std::string> names;
    } cases[] = {{1, false, {"Maths", "report.doc", "notes.pdf"}},
                 {3, true, {"Maths", "Hidden", "report.doc", "notes.pdf"}}};
    start(1, {601});
    for (const Case& c : cases) {
        user.userType = c.userType;
        CGroupInfo* zone = session.FindZone(601);
        zone->m_nRole = c.manages ? 2 : 0;
        zone->m_nEduRole = c.userType == 1 ? 0x1 : 0x10;
        CClassSpaceScene* screen = open(601);
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(c.names, shown(screen)) << "user type " << c.userType;
        close(screen);
    }
}

// The move into a folder counts only once its listing has arrived. Here folder 5 answers with
// result 1, so folder, path and all four rows of the root remain as they were.
TEST_F(ClassSpaceScreen, AFolderWhoseListingFailsLeavesTheUserInItsParent) {
    start(3, {601});
    folders.erase("5");
    CClassSpaceScene* screen = open(601);
    ASSERT_NE(nullptr, screen);
    screen->OnRowTapped(indexOf(screen, "Maths"));
    ASSERT_TRUE(idle(screen));
    EXPECT_EQ(0, screen->GetCurrentFolder().folder_id);
    EXPECT_EQ("601/", screen->GetCurrentFolder().path);
    EXPECT_EQ(4u, shown(screen).size()) << "the earlier rows stay";
    close(screen);
}

// A search is a state on top of the folder, so two steps back are needed: the first lists folder 5
// again with an empty res_name, the second goes up to the root. Searching for nothing only brings
// up a box.
TEST_F(ClassSpaceScreen, BackFromASearchFirstShowsTheFolderAgainThenGoesUp) {
    start(3, {601});
    CClassSpaceScene* screen = open(601);
    ASSERT_NE(nullptr, screen);
    press("Button_91");
    EXPECT_EQ(std::vector<std::string>{"@inputSearch"}, dialogs.boxTexts());
    screen->OnRowTapped(indexOf(screen, "Maths"));
    ASSERT_TRUE(idle(screen));
    ASSERT_EQ(5, screen->GetCurrentFolder().folder_id);
    auto* search = dynamic_cast<CLCEdit*>(named("TextField_28"));
    ASSERT_NE(nullptr, search);
    search->SetText("sheet");
    press("Button_91");
    ASSERT_TRUE(idle(screen));
    EXPECT_TRUE(screen->IsSearching());
    EXPECT_EQ("sheet", server.requestsTo("/rest/skydrive/getrsc.ashx").back().formValue("res_name"));
    screen->OnBackClicked(nullptr, 0);
    ASSERT_TRUE(idle(screen));
    EXPECT_FALSE(screen->IsSearching());
    EXPECT_EQ(5, screen->GetCurrentFolder().folder_id);
    EXPECT_EQ("", server.requestsTo("/rest/skydrive/getrsc.ashx").back().formValue("res_name"));
    screen->OnBackClicked(nullptr, 0);
    ASSERT_TRUE(idle(screen));
    EXPECT_EQ(0, screen->GetCurrentFolder().folder_id);
    close(screen);
}

// The user types the name without its extension: "summary" for "report.doc" is sent as
// "summary.doc". Names are compared without extension as well, so "notes" is refused because of
// "notes.pdf" although "notes.doc" would differ. Folders and files do not clash with each other,
// so "Maths" may become "report.doc".
TEST_F(ClassSpaceScreen, RenamingKeepsTheExtensionAndRefusesNamesAlreadyTaken) {
    struct Case {
        const char* entry;
        const char* typed;
        const char* sentPath;  // null: refused
        const char* sentName;
        const char* message;
    } cases[] = {
        {"report.doc", "summary", "/rest/skydrive/modifyrsc.ashx", "summary.doc", nullptr},
        {"report.doc", "notes", nullptr, nullptr, "taken: notes.pdf"},
        {"Maths", "Hidden", nullptr, nullptr, "folder taken: Hidden"},
        {"Maths", "report.doc", "/rest/skydrive/modifyfolder.ashx", "report.doc", nullptr},
        {"report.doc", "a:b", nullptr, nullptr, "@msg_classspace_filename_erro"},
    };
    start(3, {601});
    CClassSpaceScene* screen = open(601);
    ASSERT_NE(nullptr, screen);
    for (const Case& c : cases) {
        // Taken before the rename starts, this count covers requests of every kind, so a refused
        // name has to be caught on the device without asking the server.
        const size_t sent = server.requests().size();
        dialogs.boxes.clear();
        // Toggling a row that is already open would close it, and the rename would then have no
        // entry to work on. After a refused case the same row can still be open.
        if (screen->GetOpenActionRow() != indexOf(screen, c.entry))
            screen->ToggleActionRow(indexOf(screen, c.entry));
        screen->OnRenameClicked();
        auto* field = dynamic_cast<CLCEdit*>(named("TextField_15"));
        ASSERT_NE(nullptr, field) << c.entry;
        field->SetText(c.typed);
        press("determine");
        ASSERT_TRUE(idle(screen));
        if (!c.sentPath) {
            EXPECT_EQ(sent, server.requests().size()) << c.typed;
            ASSERT_FALSE(dialogs.boxTexts().empty()) << c.typed;
            EXPECT_EQ(c.message, dialogs.boxTexts().back());
            press("cancel");
            continue;
        }
        ASSERT_FALSE(server.requestsTo(c.sentPath).empty()) << c.typed;
        const vqtest::RecordedRequest request = server.requestsTo(c.sentPath).back();
        // Files and folders use different requests with different field names: "modifyrsc" carries
        // res_name and "modifyfolder" carries folder_name.
        EXPECT_EQ(c.sentName, request.formValue(std::string(c.sentPath).find("rsc") != std::string::npos
                                                    ? "res_name"
                                                    : "folder_name"));
        EXPECT_EQ("601", request.formValue("zone_id"));
    }
    close(screen);
}

// The two refusals have messages of their own: one for the root, the other for a folder whose mask
// gives a pupil no upload right. "Open" has mask 0, so the default does not grant it either.
TEST_F(ClassSpaceScreen, UploadIsRefusedAtTheRootWithoutTheManageRightAndWhereTheMaskForbidsIt) {
    manages = false;
    start(1, {601});
    folders["0"] =
        R"({"result":0,"total":1,"data":[{"folder_id":5,"res_name":"Open","type":1,"oprate_role":0}]})";
    CClassSpaceScene* screen = open(601);
    ASSERT_NE(nullptr, screen);
    press("upload ");
    EXPECT_EQ(std::vector<std::string>{"@msg_classspace_root_property_erro"}, dialogs.boxTexts());
    screen->OnRowTapped(indexOf(screen, "Open"));
    ASSERT_TRUE(idle(screen));
    press("upload ");
    EXPECT_EQ("@msg_classspace_upload_property_erro", dialogs.boxTexts().back());
    close(screen);
}

}  // namespace

namespace {

// A file is checked twice: for length and repeats when it is picked, and against the folder and
// the disk when the upload starts. The name may have 128 bytes with its extension, so 124 letters
// and ".jpg" just fit.
TEST_F(ClassSpaceScreen, UploadsRefuseLongNamesAndRepeatsAndNameWhatTheyCouldNotStart) {
    start(3, {601});
    CClassSpaceScene* space = open(601);
    ASSERT_NE(nullptr, space);
    // The listing handed over is what later reveals that "report.doc" is already in the folder,
    // without a new request.
    CClassSpaceUpload* upload = CClassSpaceUpload::create(0, space->GetCurrentClass(),
                                                          space->GetCurrentFolder(), space->GetListing());
    ASSERT_NE(nullptr, upload);
    cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(upload));
    harness.step();
    struct Case {
        std::string name;
        const char* reference;
        bool taken;
    } cases[] = {
        {std::string(124, 'n') + ".jpg", "aa.jpg", true},   // 128 bytes
        {std::string(125, 'n') + ".jpg", "bb.jpg", false},  // 129 bytes
        {"again.jpg", "aa.jpg", false},                     // the same picture twice
        {"report.doc", "r1.doc", true},
        {"missing.jpg", "ffff.jpg", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.taken, upload->AddPicked(c.name, Picture(c.reference), 32, 24)) << c.name;
    // A repeat is recognised by its reference, not its name: "again.jpg" points to "aa.jpg", which
    // the first case has already added.
    EXPECT_EQ((std::vector<std::string>{"@msg_classspace_filenamelength_erro", "@msg_share_repeatimage"}),
              dialogs.toastTexts());
    dialogs.toasts.clear();
    // Nothing can start: "report.doc" is in the folder already, the others vanish before the upload.
    for (const Case& c : cases)
        std::filesystem::remove(CResourceRef("imfile", c.reference).GetLocalPath());
    // The local file of "report.doc" is gone as well, yet it is reported as already there. The
    // check against the listing therefore decides before the missing file can matter.
    upload->StartUploads();
    ASSERT_FALSE(dialogs.boxTexts().empty());
    EXPECT_EQ("Not uploaded: " + std::string(124, 'n') + ".jpg, missing.jpg", dialogs.boxTexts().back());
    // The file already in the folder is skipped, and the user is told.
    ASSERT_FALSE(dialogs.toastTexts().empty());
    EXPECT_EQ("Already there: report.doc", dialogs.toastTexts().front());
    EXPECT_TRUE(CClassSpaceManagement::Current()->Uploads().empty());
    // The box named them: closing it adds no second notice and the screen stays.
    const size_t toasts = dialogs.toastTexts().size();
    dialogs.press(vqAnswers::kOk);
    harness.step();
    EXPECT_EQ(toasts, dialogs.toastTexts().size());
    EXPECT_EQ(upload, CEasyScene::GetCurrentScene());
    // The upload screen still lies on top, so it has to be popped before the space below it is
    // closed.
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    close(space);
}

}  // namespace

namespace {

// Replaces the pickers and the picture viewer with fakes, so a test can see which one was asked
// for and hand back files itself.
class ClassSpaceUploadScreen : public ClassSpaceScreen {
protected:
    CClassSpaceUpload* openUpload(CClassSpaceScene* space, int kind) {
        CClassSpaceUpload* upload = CClassSpaceUpload::create(kind, space->GetCurrentClass(),
                                                              space->GetCurrentFolder(), space->GetListing());
        EXPECT_NE(nullptr, upload);
        if (upload) {
            cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(upload));
            harness.step();
        }
        return upload;
    }
    std::vector<std::string> pickedReferences(CClassSpaceUpload* upload) {
        std::vector<std::string> references;
        for (const CClassSpacePickedFile& file : upload->GetPicked())
            references.push_back(file.reference);
        return references;
    }

    // Each fake stands before its registration, so the registration is withdrawn while the fake
    // still exists.
    vqtest::FakePickPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{&platform};
    vqtest::DeletingImageViewer viewer;
    vqtest::ScopedService<vqImageViewerServices> viewerRegistered{viewer};
};

// Nine pictures are the limit. The add tile disappears at the ninth and comes back when one is
// deleted, and a tenth is refused even when it is added directly.
TEST_F(ClassSpaceUploadScreen, NineThumbnailsHideTheAddTileAndOnlyThePicturesLeftInTheViewerUpload) {
    start(3, {601});
    CClassSpaceScene* space = open(601);
    ASSERT_NE(nullptr, space);
    CClassSpaceUpload* upload = openUpload(space, 0);
    ASSERT_NE(nullptr, upload);
    CClassSpaceUploadGrid* grid = upload->GetGrid();
    ASSERT_NE(nullptr, grid);
    EXPECT_TRUE(grid->IsAddTileShown());
    for (int i = 1; i <= 9; ++i)
        upload->OnReturnFile(Picture("p" + std::to_string(i) + ".jpg").c_str(), 32, 24);
    EXPECT_EQ(9u, grid->Count());
    EXPECT_FALSE(grid->IsAddTileShown());
    EXPECT_FALSE(upload->AddPicked("ten.jpg", Picture("p10.jpg"), 32, 24));
    EXPECT_EQ(9u, grid->Count());
    // Every picture of the same pick gets a name of its own.
    std::vector<std::string> names;
    for (const CClassSpacePickedFile& file : upload->GetPicked())
        names.push_back(file.name);
    // OnReturnFile passes no name, so the screen makes one up for each picture. Sorting puts equal
    // names side by side, where adjacent_find would catch them.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names.end(), std::adjacent_find(names.begin(), names.end()));

    // The third picture opens the viewer there; the user deletes the second.
    viewer.deleted = "p2.jpg";
    // Positions start at 0, so 2 is the third picture, and the viewer is expected to start at the
    // same position.
    grid->OpenViewer(2);
    EXPECT_EQ(2u, viewer.start);
    EXPECT_EQ(1, viewer.mode);
    // An empty scene stands in for the viewer on top of the upload screen. The deletion of
    // "p2.jpg" is taken in when that scene is popped and the upload screen comes to the front
    // again.
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    harness.step();
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    EXPECT_EQ(8u, grid->Count());
    EXPECT_TRUE(grid->IsAddTileShown());
    const std::vector<std::string> left = pickedReferences(upload);
    EXPECT_EQ(left.end(), std::find(left.begin(), left.end(), "p2.jpg"));
    EXPECT_EQ(8u, left.size());

    upload->StartUploads();
    std::vector<std::string> uploaded;
    for (const auto& record : CClassSpaceManagement::Current()->Uploads())
        uploaded.push_back(record->fileId);
    // The uploads keep the order of picking with p2 left out, and each fileId is the reference
    // without its extension.
    EXPECT_EQ((std::vector<std::string>{"p1", "p3", "p4", "p5", "p6", "p7", "p8", "p9"}), uploaded);
    // The screen closed and the transfer list shows the uploads.
    ASSERT_TRUE(harness.stepUntil([&] {
        // The current scene is asked for anew at each step, since it changes while the upload
        // screen closes. Until the transfer list is in front the cast gives null, which just means
        // waiting on.
        auto* list = dynamic_cast<CClassSpaceTransferScene*>(CEasyScene::GetCurrentScene());
        return list && list->GetTab() == vqClassSpaceTransferRows::kUploadTab;
    }));
    // The transfer list is in front now, so the file view has to be brought back before the space
    // can be closed.
    CClassSpaceManagement::Current()->ShowScene(CClassSpaceManagement::kFileView);
    harness.step();
    close(space);
}

TEST_F(ClassSpaceUploadScreen, HalfASecondAfterOpeningTheKindsPickerOpensAndTheAddCellPicksAgain) {
    start(3, {601});
    CClassSpaceScene* space = open(601);
    ASSERT_NE(nullptr, space);
    struct Case {
        int kind;
        const char* picker;
    } cases[] = {{1, "video"}, {2, "documents 9 "}, {3, "mp3 9"}, {4, "documents 9 "}};
    for (const Case& c : cases) {
        platform.calls.clear();
        CClassSpaceUpload* upload = openUpload(space, c.kind);
        ASSERT_NE(nullptr, upload);
        // The delay is half a second: at 0.4 nothing has been asked for yet, and at 0.6 in total
        // exactly one picker has opened.
        harness.advance(0.4f);
        EXPECT_TRUE(platform.calls.empty()) << c.kind;
        harness.advance(0.2f);
        EXPECT_EQ(std::vector<std::string>{c.picker}, platform.calls) << c.kind;
        // The files picked become rows above the add cell; only the add cell picks again.
        upload->OnReturnDocument(Picture("d1.doc").c_str(), "plan.doc");
        upload->OnReturnDocument(Picture("d2.txt").c_str(), "list.txt");
        ASSERT_NE(nullptr, upload->GetFileList());
        // Two files and the add cell make three cells, so the add cell has index 2 here and moves
        // down with each file picked.
        EXPECT_EQ(3u, upload->GetFileList()->CellCount()) << c.kind;
        EXPECT_FALSE(upload->GetFileList()->OnCellClicked(0));
        EXPECT_EQ(1u, platform.calls.size());
        EXPECT_TRUE(upload->GetFileList()->OnCellClicked(2));
        // The second request equals the first, including its 9, so the two files already picked
        // are not taken off that number.
        EXPECT_EQ((std::vector<std::string>{c.picker, c.picker}), platform.calls) << c.kind;
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
    close(space);
}

TEST_F(ClassSpaceUploadScreen, AVideoPastOneThousandMebibytesIsRefusedAndAMissingOneNamed) {
    start(3, {601});
    CClassSpaceScene* space = open(601);
    ASSERT_NE(nullptr, space);
    CClassSpaceUpload* upload = openUpload(space, 1);
    ASSERT_NE(nullptr, upload);
    const std::filesystem::path big = std::filesystem::path(vqApp::GetUserShareDir()) / "big.mp4";
    std::filesystem::create_directories(big.parent_path());
    std::ofstream(big).close();
    // Growing an empty file sets its size without writing the content, so a video one byte past
    // the limit costs next to no time or space.
    std::filesystem::resize_file(big, CClassSpaceUpload::kMaxVideoBytes + 1);  // sparse
    upload->OnReturnVideoFile(big.c_str());
    // The limit itself is allowed (copying 1000 MiB into the cache is left out here).
    EXPECT_TRUE(CClassSpaceUpload::IsVideoSizeAllowed(CClassSpaceUpload::kMaxVideoBytes));
    EXPECT_FALSE(CClassSpaceUpload::IsVideoSizeAllowed(CClassSpaceUpload::kMaxVideoBytes + 1));
    ASSERT_FALSE(dialogs.boxTexts().empty());
    EXPECT_EQ("At most 1000 MB", dialogs.boxTexts().back());
    // The message names the file alone, not its folder. A size cannot be read from a file that is
    // missing, so it is reported as unreadable, not as too large.
    upload->OnReturnVideoFile((big.parent_path() / "gone.mp4").c_str());
    EXPECT_EQ("Cannot read gone.mp4", dialogs.boxTexts().back());
    const std::filesystem::path clip = big.parent_path() / "clip.mp4";
    std::ofstream(clip) << "small clip";
    upload->OnReturnVideoFile(clip.c_str());
    // Only the small clip was taken; neither the oversized video nor the missing one left an entry
    // behind.
    ASSERT_EQ(1u, upload->GetPicked().size());
    EXPECT_EQ("clip.mp4", upload->GetPicked().front().name);
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    close(space);
}

}  // namespace

namespace {

// A parent's classes come from the children: both have m_nClassId 601, and the list must merge
// them into one entry. The test adds no zone 601 itself, only zone 9601, which names it as its
// parent zone.
TEST_F(ClassSpaceScreen, AParentSeesEachChildsClassOnceAndAPupilsOwnZoneKeepsItsKind) {
    // Two children in one class: one entry, as a parent.
    start(2, {});
    CGroupInfo* group = session.addZone(9601, 201);
    group->m_nParentZoneId = 601;
    for (int id : {11, 12})
        session.addFriend(id, 201)->m_nClassId = 601;
    CClassSpaceScene* screen = open(601);
    ASSERT_NE(nullptr, screen);
    EXPECT_FALSE(screen->IsClosing());
    ASSERT_EQ(1u, screen->GetClassList().size());
    EXPECT_EQ(601, screen->GetClassList().front().zoneId);
    EXPECT_EQ(kClassSpaceParent, CClassSpaceManagement::Current()->role);
    close(screen);

    // A pupil opening a zone of his that is no class: its own form is the space's kind.
    user.userType = 1;
    // Kind 302 must come through unchanged as the space's kind, while the role follows from user
    // type 1. The zone gets no education role here, so the pupil role does not depend on one.
    CGroupInfo* club = session.addZone(701, 302);
    club->m_strZoneName = "Chess club";
    screen = open(701);
    ASSERT_NE(nullptr, screen);
    EXPECT_FALSE(screen->IsClosing());
    EXPECT_EQ(kClassSpacePupil, CClassSpaceManagement::Current()->role);
    EXPECT_EQ(302, CClassSpaceManagement::Current()->zoneKind);
    close(screen);
}

}  // namespace

namespace {

// The mask 196871 is 0x30107, the default 0x70107 without pupil download, 0x40000. It dims
// "download" for the pupil but not for the teacher. "delete" and "more" follow the right to manage
// instead, so a pupil finds them dimmed even on "report.doc".
TEST_F(ClassSpaceScreen, TheActionRowDimsWhatTheRoleMayNotDoAndSharingNeedsAnotherClass) {
    // Teachers and parents may download this file, pupils may not.
    folders["0"] = R"({"result":0,"total":2,"data":[
        {"folder_id":0,"res_id":"r1","res_name":"report.doc","type":2},
        {"folder_id":0,"res_id":"r3","res_name":"locked.txt","type":2,"oprate_role":196871}]})";
    struct Case {
        int userType;
        bool manages;
        const char* entry;
        bool download;
        bool manage;
    } cases[] = {
        {1, false, "locked.txt", false, false},
        {1, false, "report.doc", true, false},
        {3, true, "locked.txt", true, true},
    };
    start(1, {601});
    for (const Case& c : cases) {
        user.userType = c.userType;
        session.FindZone(601)->m_nRole = c.manages ? 2 : 0;
        session.FindZone(601)->m_nEduRole = c.userType == 1 ? 0x1 : 0x10;
        CClassSpaceScene* screen = open(601);
        ASSERT_NE(nullptr, screen);
        screen->ToggleActionRow(indexOf(screen, c.entry));
        // The buttons are looked up by name after a step, once the opened row has had a frame to
        // appear.
        harness.step();
        auto* download = dynamic_cast<CLCButton*>(named("download"));
        auto* remove = dynamic_cast<CLCButton*>(named("delete"));
        auto* more = dynamic_cast<CLCButton*>(named("more"));
        // One missing button would make the checks below use a null pointer, so the case stops
        // here.
        ASSERT_TRUE(download && remove && more) << c.entry;
        EXPECT_EQ(!c.download, download->IsDisabled()) << c.entry << " " << c.userType;
        EXPECT_EQ(!c.manage, remove->IsDisabled()) << c.entry << " " << c.userType;
        EXPECT_EQ(!c.manage, more->IsDisabled()) << c.entry << " " << c.userType;
        // The only class: nothing to share with.
        press("share");
        ASSERT_FALSE(dialogs.boxTexts().empty());
        EXPECT_EQ("@msg_classspace_noclass_share", dialogs.boxTexts().back());
        close(screen);
    }
}

}  // namespace
