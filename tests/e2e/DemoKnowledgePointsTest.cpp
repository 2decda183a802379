/*
 * Drives the two knowledge point pickers end to end: a test signs in, puts a picker into a bare
 * scene, works its rows and menus through the picker's own handlers, then compares the picker's
 * fields with the cached catalogue, the settings document or the platform's database. Answers
 * arrive while the harness steps, so an action that asks the platform is followed by a stepUntil
 * on its visible effect. CLCSelectKP and CLCSelectKPExt share the helper Choose, which takes their
 * common base class. Ids such as 201 or 801 have to match what the demo platform serves.
 */
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "runtime/vqAppFolderServices.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCSelectKP.h"
#include "ui/widgets/controls/CLCSelectKPExt.h"
#include "ui/widgets/controls/vqKpCatalogue.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/popups/CMsgBox.h"
#include "ui/widgets/popups/CPopListView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kMathematics = 10002;
// CreateForSelect has to answer this course id with a CLCSelectKPExt, otherwise TreePicker records
// a failure and returns null.
constexpr int kTemplateCourse = 10010001;
constexpr int kReadingSkills = 801;
// Both pickers get this settings section, so a choice is read back from it under a path such as
// 10002.201.301.401.section.
constexpr const char* kSection = "kpdemo";

// The textbook picker against the platform's resource service, through the real client and its settings.
class DemoKnowledgePoints : public vqtest::DemoPlatformSession {
protected:
    void SetUp() override {
        DemoPlatformSession::SetUp();
        // Menu entries and messages are compared literally with these texts. The key lc_kp_delete
        // stands in both tables: as the menu entry "Delete" and as the question "Delete %s?",
        // which takes the point's name.
        installTextTables(R"({"RscStrings":{"lc_kp_notselected":"Not chosen","labeltxt_common_all":"All",
                                              "lc_kp_create":"Add","lc_kp_rename":"Rename","lc_kp_delete":"Delete"},
                              "MsgStrings":{"lc_kp_nosection":"No sections","lc_kp_delete":"Delete %s?"}})");
        scene = cocos2d::CCScene::create();
        harness.director().pushScene(scene);
        // A pushed scene takes over on the next step; before that getRunningScene, and with it
        // Shown, would not see it.
        harness.step();
    }
    CLCSelectKP* Picker(bool editable) {
        // The picker has taken over the remembered choice by the time this helper returns, even
        // before Build, so a test that needs stored settings writes them first.
        CLCSelectKP* picker = CLCSelectKP::create();
        picker->editable = editable;
        EXPECT_TRUE(picker->Setup(kSection, 30, 1000));
        scene->addChild(picker);
        return picker;
    }
    // Finds the first direct child of the running scene that is a T, or null. A node nested deeper
    // is not found.
    template <class T>
    T* Shown() {
        cocos2d::CCScene* running = harness.director().getRunningScene();
        for (unsigned i = 0; running && i < running->getChildrenCount(); ++i)
            if (auto* node = dynamic_cast<T*>(running->getChildren()->objectAtIndex(i)))
                return node;
        return nullptr;
    }
    // Opens the menu of the row's level, waits for the platform's answer and chooses the entry of that id.
    std::vector<std::string> Choose(CLCSelectKPBase* picker, int row, int level, int id) {
        picker->OnRowClicked(row);
        std::vector<std::string> names;
        if (!harness.stepUntil([&] { return Shown<CLabelSelect>() != nullptr; })) {
            ADD_FAILURE() << "no menu for level " << level;
            // The empty list makes a caller's comparison of the names fail too, instead of reading
            // a menu that never came.
            return names;
        }
        CLabelSelect* menu = Shown<CLabelSelect>();
        cocos2d::CCNode* chosen = nullptr;
        for (int i = 0; i < menu->GetNodeCount(); ++i) {
            cocos2d::CCNode* row = menu->GetNode(i);
            // An entry's first child is its label. The cast is unchecked, so a changed entry
            // layout has to be followed here.
            names.push_back(static_cast<cocos2d::CCLabelTTF*>(row->getChildren()->objectAtIndex(0))->getString());
            // The user data carries the entry's id as an integer in the pointer, not an address.
            if (static_cast<int>(reinterpret_cast<intptr_t>(row->getUserData())) == id)
                chosen = row;
        }
        EXPECT_NE(chosen, nullptr) << "no entry " << id;
        // Reports the choice the way the menu would, with the level packed into the pointer
        // argument. Without a matching entry the picker is told nothing, but the menu still goes.
        if (chosen)
            picker->OnLevelSelected(CNodeSelect::kChosen, menu, chosen, reinterpret_cast<void*>(intptr_t{level}));
        // A menu left in the scene would be found at once by the next Choose, which would then
        // read the old entries instead of waiting for the new ones.
        menu->removeFromParent();
        harness.step();
        return names;
    }

    // A manager's tree picker of the template course.
    CLCSelectKPExt* TreePicker() {
        auto* picker = dynamic_cast<CLCSelectKPExt*>(CLCSelectKPBase::CreateForSelect(kSection, kTemplateCourse, 30));
        EXPECT_NE(picker, nullptr);
        if (!picker)
            return nullptr;
        // Set before Build; the menus of this picker are expected to offer the changing entries,
        // such as "Add".
        picker->manage = true;
        scene->addChild(picker);
        picker->Build();
        harness.step();
        return picker;
    }
    // Types the name into the open name box and presses OK; true once the platform answered.
    bool Save(CLCSelectKPExt* picker, const std::string& name) {
        if (!picker->nameBox)
            return false;
        picker->nameField->SetPlainText(name);
        picker->nameBox->event.Fire(CPopNode::kButtonEvent, reinterpret_cast<void*>(intptr_t{CPopNode::kButtonOk}),
                                    picker->nameBox);
        // The waiting box has to be up as soon as the event returns, so a name refused without a
        // request gives false. True means answered, not accepted: a refusal by the platform also
        // ends the wait.
        return dialogs.waitingShown && harness.stepUntil([&] { return !dialogs.waitingShown; });
    }
    // The tree, thrown away after a change, is loaded again by the next build.
    bool Reloaded(CLCSelectKPExt* picker, const std::string& shownPoint) {
        // The name is compared as well as the flag, because a finished load alone would not show
        // that the new tree holds the changed point.
        return harness.stepUntil([&] { return !picker->prefetchPending && picker->GetVolumeName() == shownPoint; });
    }

    cocos2d::CCScene* scene = nullptr;
};

TEST_F(DemoKnowledgePoints, ATeacherPlacesAResourceInTheTextbookTreeLevelByLevel) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    CLCSelectKP* picker = Picker(true);
    picker->courseId = kMathematics;
    picker->Build();
    harness.step();
    // The first answer brings the platform's catalogue version: the empty cache takes it and opens nothing.
    picker->OnRowClicked(1);
    ASSERT_TRUE(harness.stepUntil([&] { return vqKpCatalogue::Shared().GetVersion() == 1 && !dialogs.waitingShown; }));
    EXPECT_EQ(Shown<CLabelSelect>(), nullptr);

    // Each choice is the parent for the next menu: 201 under course 10002, then 301, 401 and 501,
    // with rows 1 to 4 matching levels 1 to 4.
    EXPECT_EQ(Choose(picker, 1, 1, 201), (std::vector<std::string>{"Not chosen", "Quillan Press", "Riverside Edition"}));
    EXPECT_EQ(Choose(picker, 2, 2, 301), (std::vector<std::string>{"Not chosen", "Grade 3, first term", "Grade 3, second term"}));
    EXPECT_EQ(Choose(picker, 3, 3, 401), (std::vector<std::string>{"Not chosen", "Numbers to 10,000", "Measuring length"}));
    EXPECT_EQ(Choose(picker, 4, 4, 501),
              (std::vector<std::string>{"Not chosen", "Reading and writing numbers", "Comparing numbers"}));
    // The path text starts at the level given: from 3 it joins the names of 401 and 501 and leaves
    // out the two levels above.
    EXPECT_EQ(picker->GetPathText(3), "Numbers to 10,000 - Reading and writing numbers");
    EXPECT_EQ(picker->GetGradeMask(), 4) << "the volume's grades";

    vqJson catalogue;
    // Read from disk again, which shows that the catalogue was saved and not just held by the
    // shared object.
    ASSERT_TRUE(catalogue.loadFromFile((GetAppFolderServices().GetShareDir() + "/kp.json").c_str()));
    EXPECT_EQ(catalogue.getInt("version", 0), 1);
    const int ids[4] = {201, 301, 401, 501};
    EXPECT_NE(vqKpCatalogue::Shared().FindNode(kMathematics, ids), nullptr);
    vqJson* settings = GetSettingsDocumentServices().GetSettingsDocument();
    ASSERT_NE(settings, nullptr);
    // The key chains the course and the chosen parents, then names the level, so 501 is remembered
    // for chapter 401 alone. The default -1 would mean that nothing was stored.
    EXPECT_EQ(settings->getChildInt(kSection, "10002.201.301.401.section", -1), 501);

    // A level the platform has nothing for says so; the choice above stays.
    picker->sectionId = -1;
    picker->chapterId = 402;
    picker->OnRowClicked(4);
    ASSERT_TRUE(harness.stepUntil([&] { return Shown<CTouchClearMsg>() != nullptr; }));
    EXPECT_STREQ(Shown<CTouchClearMsg>()->GetText(), "No sections");
    EXPECT_EQ(picker->chapterId, 402);
    Shown<CTouchClearMsg>()->removeFromParent();
}

TEST_F(DemoKnowledgePoints, TheBackgroundCheckDropsARememberedVolumeThePlatformDoesNotKnow) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    // A cache of the platform's catalogue version, still without the course's levels.
    vqJson cached;
    cached.setInt("version", 1);
    ASSERT_TRUE(cached.saveToFile((GetAppFolderServices().GetShareDir() + "/kp.json").c_str()));
    vqJson* settings = GetSettingsDocumentServices().GetSettingsDocument();
    ASSERT_NE(settings, nullptr);
    // Written in the form the picker uses itself: the course, the version below the course, the
    // volume below course and version. All of it has to be there before the picker is created.
    settings->setChildInt(kSection, "courseid", kMathematics);
    settings->setChildInt(kSection, "10002.version", 202);
    settings->setChildInt(kSection, "10002.202.volume", 399);
    CLCSelectKP* picker = Picker(false);
    EXPECT_EQ(picker->volumeId, 399);
    picker->Build();
    // Just the unknown level falls back to -1; its parent 202 is kept. The pending flag is awaited
    // too, so that the check has ended before the label is compared.
    ASSERT_TRUE(harness.stepUntil([&] { return picker->versionId == 202 && picker->volumeId == -1 &&
                                               !picker->prefetchPending; }));
    EXPECT_STREQ(static_cast<cocos2d::CCLabelTTF*>(picker->contentNode)->getString(),
                 picker->GetPathText(0).c_str());
}

TEST_F(DemoKnowledgePoints, AnAdministratorAddsRenamesAndDeletesKnowledgePointsOfATemplateCourse) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    CLCSelectKPExt* picker = TreePicker();
    ASSERT_NE(picker, nullptr);
    // At this level the entry for no choice reads "All", and a managing picker gets "Add" after
    // the platform's points.
    EXPECT_EQ(Choose(picker, 0, CLCSelectKPBase::kVersion, kReadingSkills),
              (std::vector<std::string>{"All", "Reading skills", "Problem solving", "Add"}));

    // kCreate, like kRename and kDelete below, is the id carried by a command entry, so Choose
    // finds it the same way as a point.
    Choose(picker, 1, CLCSelectKPBase::kVolume, CLCSelectKPExt::kCreate);
    // The & and % would be changed by a request that does not escape them or by use as a format
    // string; the stored name has to equal the typed one.
    const std::string typed = "Inference & 100% sure";
    ASSERT_TRUE(Save(picker, typed));
    const int created = picker->volumeId;
    EXPECT_GT(created, 812) << "the new node is chosen";
    // Name, level and parent in one string: "Inference & 100% sure/3/801", a level 3 node below
    // the area chosen above.
    EXPECT_EQ(dbValue("SELECT name || '/' || level || '/' || parent_id FROM knowpot_nodes WHERE id = ?", {created}),
              typed + "/3/801");
    ASSERT_TRUE(Reloaded(picker, typed));

    Choose(picker, 1, CLCSelectKPBase::kVolume, CLCSelectKPExt::kRename);
    ASSERT_NE(picker->nameField, nullptr);
    EXPECT_EQ(std::string(picker->nameField->GetText()), typed);
    ASSERT_TRUE(Save(picker, "Inference"));
    // Renaming keeps the node's id and the choice; a delete followed by a create would give
    // another id.
    EXPECT_EQ(picker->volumeId, created);
    EXPECT_EQ(dbValue("SELECT name FROM knowpot_nodes WHERE id = ?", {created}), "Inference");
    ASSERT_TRUE(Reloaded(picker, "Inference"));

    Choose(picker, 1, CLCSelectKPBase::kVolume, CLCSelectKPExt::kDelete);
    CMsgBox* question = Shown<CMsgBox>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->message, "Delete Inference?");
    question->event.Fire(CPopNode::kButtonEvent, reinterpret_cast<void*>(intptr_t{CPopNode::kButtonOk}), question);
    ASSERT_TRUE(waitForDb("SELECT COUNT(*) FROM knowpot_nodes WHERE id = ?", {created}, "0"));
    ASSERT_TRUE(harness.stepUntil([&] { return picker->volumeId == -1 && !dialogs.waitingShown; }));
    EXPECT_EQ(picker->versionId, kReadingSkills) << "the knowledge area stays chosen";
}

TEST_F(DemoKnowledgePoints, ATeacherWhoIsNoAdministratorCannotChangeTheTree) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    CLCSelectKPExt* picker = TreePicker();
    ASSERT_NE(picker, nullptr);
    Choose(picker, 0, CLCSelectKPBase::kVersion, CLCSelectKPExt::kCreate);
    // Expected to be true although the change is refused, since the platform does answer.
    ASSERT_TRUE(Save(picker, "Not allowed"));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_NE(dialogs.boxes.back().title.find("administrators"), std::string::npos) << dialogs.boxes.back().title;
    ASSERT_NE(picker->nameBox, nullptr);
    EXPECT_FALSE(picker->nameBox->IsClosed()) << "the name is kept for another try";
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM knowpot_nodes WHERE name = ?", {std::string("Not allowed")}), "0");
}

}  // namespace
