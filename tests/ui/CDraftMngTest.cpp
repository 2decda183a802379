/*
 * Checks how CDraftMng keeps drafts in a JSON file in the user's folder and tracks which of them
 * is being edited. OpenDraft() chooses the current index, and saving, deleting and removing all
 * act in relation to it, so the order of calls matters in every test. Results are read back both
 * through the manager and from the file itself. The last test covers how the editor is opened,
 * either by the manager or by a handler that the owner installs.
 */
#include "ui/scene/CDraftMng.h"

#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"
#include "testing/EngineHarness.h"
#include "testing/FakeScreenApp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

class UserFolderApp : public vqtest::FakeScreenApp {
public:
    std::string GetUserShareDir() override { return userFolder; }
    std::string userFolder;
};

// A manager whose editor records what it found while it was made.
class RecordingDrafts : public CDraftMngBlog {
public:
    cocos2d::CCScene* CreateScene() override {
        ++scenes;
        // Looked up while the scene is being made, because the parameters are gone again once
        // OpenDraft() returns.
        paramSeen = GetGlobalParam(kParamName) == this;
        extraSeen = GetGlobalParam("BlogMode");
        return cocos2d::CCScene::create();
    }
    int scenes = 0;
    bool paramSeen = false;
    void* extraSeen = nullptr;
};

// An owner that opens the editor itself.
class Owner : public cocos2d::CCObject {
public:
    bool OnDraftEvent(int id, void*, void* index, void*) {
        // The draft index comes as an integer inside a pointer argument. Any other event is logged
        // as -99, which no expected list contains, so it makes the comparison fail.
        opened.push_back(id == CDraftMng::kEventOpenDraft ? static_cast<int>(reinterpret_cast<intptr_t>(index)) : -99);
        return true;
    }
    std::vector<int> opened;
};

class Drafts : public ::testing::Test {
protected:
    // The folder is created here so that the manager's first save has a place to write to.
    Drafts() {
        app.userFolder = (harness.home().root() / "u2001").string();
        std::filesystem::create_directories(app.userFolder);
    }
    // An empty title leaves the key out altogether, which is not the same as storing an empty
    // string.
    static std::unique_ptr<vqJson> Content(const std::string& title) {
        auto content = std::make_unique<vqJson>();
        if (!title.empty())
            content->setString("title", title.c_str());
        return content;
    }
    std::vector<std::string> Titles(CDraftMng& drafts) {
        std::vector<std::string> titles;
        const std::vector<vqJsonNode*>* list = drafts.LoadDrafts()->getArray("draft");
        // The "?" default makes a draft without a title visible in the comparison instead of
        // passing as an empty one.
        for (size_t i = 0; list && i < list->size(); ++i)
            titles.emplace_back((*list)[i]->getObject()->getString("title", "?"));
        return titles;
    }
    std::string File(const char* name) { return harness.home().readFile("u2001/" + std::string(name)); }

    vqtest::EngineHarness harness;
    UserFolderApp app;
};

TEST_F(Drafts, TenDraftsAreKeptAndTheOneOpenedIsRewrittenAsTheNewest) {
    CDraftMngBlog drafts;
    for (int i = 0; i < CDraftMng::kMaxDrafts; ++i) {
        // Each round opens a new draft first. Without this, the second save would replace the
        // draft that the first had just stored, and the list would stay at one.
        drafts.OpenDraft(-1);
        ASSERT_TRUE(drafts.SaveDraft(*Content("d" + std::to_string(i))));
    }
    const std::string before = File("blog_draft.json");
    drafts.OpenDraft(-1);
    // A new draft is refused once ten are stored; no older draft is dropped to make room for it.
    EXPECT_FALSE(drafts.SaveDraft(*Content("eleventh")));
    EXPECT_EQ(File("blog_draft.json"), before) << "the file is left as it was";

    // Rewriting takes the draft out of its place and appends it: d4 to d9 move down by one, so
    // titles[3] is "d4", and the rewritten draft gets index 9. The count stays at ten, which is
    // why this save works where the eleventh failed.
    drafts.OpenDraft(3);
    ASSERT_NE(drafts.GetCurrentDraft(), nullptr);
    EXPECT_STREQ(drafts.GetCurrentDraft()->getString("title", ""), "d3");
    ASSERT_TRUE(drafts.SaveDraft(*Content("d3 again")));
    EXPECT_EQ(drafts.GetCurrentIndex(), 9);
    const std::vector<std::string> titles = Titles(drafts);
    ASSERT_EQ(titles.size(), 10u);
    EXPECT_EQ(titles.back(), "d3 again");
    EXPECT_EQ(titles[3], "d4");
    // The current index followed the draft to 9, so a second save finds the same draft and does
    // not add another.
    ASSERT_TRUE(drafts.SaveDraft(*Content("d3 third"))) << "saving again replaces the same draft";
    EXPECT_EQ(Titles(drafts).size(), 10u);
    const auto mode = std::filesystem::status(harness.home().root() / "u2001" / "blog_draft.json").permissions();
    // Masks out everything but the group and other bits, which must all be clear.
    EXPECT_EQ(mode & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none)
        << "drafts are readable by their user only";
}

TEST_F(Drafts, DeletingKeepsTheDraftBeingEdited) {
    CDraftMngBlog drafts;
    for (const char* title : {"a", "b", "c", "d"}) {
        drafts.OpenDraft(-1);
        drafts.SaveDraft(*Content(title));
    }
    // The current index has to follow its draft. Deleting 0 turns {a, b, c, d} into {b, c, d} and
    // the index from 2 into 1; deleting "d", now at 2, lies above it and changes nothing.
    drafts.OpenDraft(2);  // "c"
    ASSERT_TRUE(drafts.DeleteDraft(0));
    EXPECT_EQ(drafts.GetCurrentIndex(), 1);
    EXPECT_STREQ(drafts.GetCurrentDraft()->getString("title", ""), "c");
    ASSERT_TRUE(drafts.DeleteDraft(2));  // "d", above it
    EXPECT_STREQ(drafts.GetCurrentDraft()->getString("title", ""), "c");
    // An index past the end or below zero is refused and leaves the list as it was.
    EXPECT_FALSE(drafts.DeleteDraft(5));
    EXPECT_FALSE(drafts.DeleteDraft(-1));
    ASSERT_TRUE(drafts.DeleteDraft(1));  // "c" itself
    // Deleting the edited draft itself resets the index to -1. If it stayed at 1, or slipped to 0,
    // the next save could replace "b".
    EXPECT_EQ(drafts.GetCurrentIndex(), -1);
    ASSERT_TRUE(drafts.SaveDraft(*Content("new")));
    EXPECT_EQ(Titles(drafts), (std::vector<std::string>{"b", "new"})) << "the next save adds, it takes no other";
    // The save before it made "new" the current draft, so that one is removed and "b" stays. The
    // index is then back at -1, and a second call has nothing to remove.
    ASSERT_TRUE(drafts.RemoveCurrentDraft());
    EXPECT_EQ(Titles(drafts), std::vector<std::string>{"b"});
    EXPECT_FALSE(drafts.RemoveCurrentDraft()) << "a new draft removes nothing";
}

TEST_F(Drafts, EachUserKeepsDraftsInTheirOwnFolder) {
    CDraftMngTeacher teacher;
    teacher.SaveDraft(*Content("mine"));
    // Switches the user between two managers; the second must look in the new folder and find it
    // empty, while the first user's file stays.
    app.userFolder = (harness.home().root() / "u2002").string();
    std::filesystem::create_directories(app.userFolder);
    CDraftMngTeacher other;
    EXPECT_EQ(other.GetDraftCount(), 0);
    EXPECT_TRUE(std::filesystem::exists(harness.home().root() / "u2001/teacher_draft.json"));
    EXPECT_EQ(other.noTitleText, "@mooc_etd_noname");
    EXPECT_TRUE(other.titleText.empty());

    // An empty folder stands for nobody being signed in. Saving then fails instead of writing to
    // some other place.
    app.userFolder.clear();
    CDraftMngMooc nobody;
    EXPECT_FALSE(nobody.SaveDraft(*Content("x"))) << "no user, no file";
}

TEST_F(Drafts, AFileThatDoesNotParseIsSetAsideNotOverwritten) {
    for (const std::string& bad : {std::string("{\"draft\":[{\"title\":"), std::string("not json")}) {
        harness.home().writeFile("u2001/training_draft.json", bad);
        // Clears the copy left by the previous pass, so each broken text has to produce its own.
        std::filesystem::remove(harness.home().root() / "u2001/training_draft.json.bad");
        CDraftMngTraining drafts;
        EXPECT_EQ(drafts.GetDraftCount(), 0);
        ASSERT_TRUE(drafts.SaveDraft(*Content("fresh")));
        // The unreadable content must survive unchanged under the .bad name, although a fresh list
        // now stands in its place.
        EXPECT_EQ(File("training_draft.json.bad"), bad);
        EXPECT_EQ(Titles(drafts), std::vector<std::string>{"fresh"});
    }
    // This text is valid JSON, but "draft" is an object where a list is expected. It counts as no
    // drafts, and there is no current draft either.
    harness.home().writeFile("u2001/training_draft.json", R"({"draft":{"title":"not a list"}})");
    CDraftMngTraining odd;
    EXPECT_EQ(odd.GetDraftCount(), 0);
    EXPECT_EQ(odd.GetCurrentDraft(), nullptr);
}

TEST_F(Drafts, OpeningSetsTheParametersOnlyWhileTheEditorIsMadeUnlessTheOwnerOpensIt) {
    RecordingDrafts drafts;
    int mode = 7;
    // A null value is refused: reading it back could not be told apart from a parameter that was
    // never set.
    EXPECT_FALSE(drafts.AddSceneParam("BlogMode", nullptr));
    ASSERT_TRUE(drafts.AddSceneParam("BlogMode", &mode));
    drafts.OpenDraft(-1);
    EXPECT_EQ(drafts.scenes, 1);
    EXPECT_TRUE(drafts.paramSeen);
    EXPECT_EQ(drafts.extraSeen, &mode);
    EXPECT_EQ(GetGlobalParam(CDraftMng::kParamName), nullptr);
    EXPECT_EQ(GetGlobalParam("BlogMode"), nullptr);

    Owner owner;
    // With a handler installed, OpenDraft() reports the index to it and makes no scene of its own.
    drafts.SetHandler(&owner, (SEL_EventHandler)&Owner::OnDraftEvent, nullptr);
    drafts.AddSceneParam("BlogMode", &mode);
    drafts.OpenDraft(4);
    EXPECT_EQ(owner.opened, std::vector<int>{4});
    EXPECT_EQ(drafts.scenes, 1) << "the owner opened it";
    // The index is set even though no draft has been stored, so the owner can rely on it while it
    // opens the editor.
    EXPECT_EQ(drafts.GetCurrentIndex(), 4);
    drafts.SetHandler(nullptr, nullptr, nullptr);
    drafts.OpenDraft(-1);
    // The pair was added before the owner's opening and must be spent by it. extraSeen still held
    // the address of mode from the first opening, so null shows that this editor was made without
    // the pair.
    EXPECT_EQ(drafts.extraSeen, nullptr) << "the pairs are for one opening";
}

}  // namespace
