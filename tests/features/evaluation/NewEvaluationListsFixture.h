/*
 * Signs in a teacher and gives tests the means to open the second design's screens, read their
 * controls and see which item lists they ask for. A test calls recordLists before the tap that
 * opens a list, then looks into opened. The slot it fills belongs to a shared screen table, which
 * the destructor resets.
 */
#pragma once

#include "features/evaluation/second/vqNewEvaluationScreens.h"
#include "testing/RecordingSessionInfo.h"
#include "tests/features/evaluation/NewEvaluationFixture.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"

#include "engine/core/CCScene.h"

#include <string>
#include <vector>

namespace vqtest {

// A teacher of class 601 at school 501, with the lists the second design's screens open recorded.
class NewEvaluationListsFixture : public NewEvaluationFixture {
protected:
    // Holds the values as a copy, so they can be checked after the call that passed them has
    // returned.
    struct Opened {
        int role, mode, school;
        vqNewEvaluationListValues values;
    };
    void SetUp() override {
        // Signs in first, through this class's signedIn. The flag is true for the class names
        // below and false for the names of people in the base.
        NewEvaluationFixture::SetUp();
        names.NameArrived(601, true, "Class 3-1");
        names.NameArrived(602, true, "Class 3-2");
        names.NameArrived(603, true, "Class 3-3");
    }
    SessionUser signedIn() override { return SessionUser::teacher(kEvalTeacher, "Wang").inClass(kEvalClass, kEvalSchool); }
    // The recording slot captures this fixture; left in the shared table, it would be called on a
    // destroyed object by a later test.
    ~NewEvaluationListsFixture() override { vqNewEvaluationScreens::Get() = vqNewEvaluationScreens(); }

    // The item list slot records what it was asked for and opens a plain scene.
    void recordLists() {
        vqNewEvaluationScreens::Get().itemList = [this](int role, int mode, int school,
                                                        const vqNewEvaluationListValues& values) {
            opened.push_back({role, mode, school, values});
            // The plain scene gets no user object here, so running<Screen>() gives null while it
            // is on top.
            return cocos2d::CCScene::create();
        };
    }
    template <class Screen>
    Screen* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        // Finds the screen through the scene's user object; the cast gives null when another kind
        // of screen is running.
        return scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
    }
    template <class Screen>
    Screen* push(cocos2d::CCScene* scene) {
        // An ASSERT would need a void function, so the null case is reported here and returned by
        // hand below.
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        // pushScene only queues the scene; the next frame makes it the running one.
        harness.step();
        settle();
        return running<Screen>();
    }
    static std::string text(CLCBase* parent, const char* name) {
        auto* label = parent ? FindChildAs<CLCText>(parent, name) : nullptr;
        return label ? label->GetDisplayText() : "<none>";
    }
    // The one bar of "hong", "lan", "lv" shown with its percent, as "lan 61".
    static std::string shownBar(CLCBase* parent) {
        std::string shown;
        for (const char* name : {"hong", "lan", "lv"}) {
            auto* bar = parent ? FindChildAs<CLCProgress>(parent, name) : nullptr;
            // Two visible bars would read "hong 20+lan 61", so a comparison with a single bar also
            // catches a second one left showing.
            if (bar && bar->isVisible())
                shown += std::string(shown.empty() ? "" : "+") + name + " " + std::to_string(bar->GetPercent());
        }
        return shown;
    }
    static bool shown(CLCBase* parent, const char* name) {
        CLCBase* child = parent ? parent->FindByName(name) : nullptr;
        // An absent child counts as not shown, so a misspelt name also gives false.
        return child && child->isVisible();
    }
    void back() {
        harness.director().popScene();
        // The pop takes effect with this step; before it the old scene is still the running one.
        harness.step();
    }

    std::vector<Opened> opened;
    // Declared before its registration, which therefore ends first.
    RecordingSessionInfo info;
    ScopedService<vqSessionInfoServices> infoRegistered{info};
};

}  // namespace vqtest
