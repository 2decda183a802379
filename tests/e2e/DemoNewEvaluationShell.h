/*
 * Prepares the client for the evaluation tests that derive from it and gives them helpers to find
 * the running screen, wait for one, tap, go back and read a label. The constructor sets the
 * resource root, the texts and the clock before a test body runs, and the destructor takes the
 * clock off. The clock and the taps share the counter behind SteadyMs.
 */
#pragma once

#include "app/names/vqDisplayNames.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/vqEvaluationRegistration.h"
#include "runtime/vqDialogServices.h"
#include "testing/LoginSessionStores.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoShellFixture.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace vqtest {

// The second evaluation design in the student client against the demo platform, with the shipped texts and
// layouts, real taps on a clock that moves a second each tap, and the evaluation feature registered.
class DemoNewEvaluationShell : public DemoPlatformShell {
protected:
    DemoNewEvaluationShell() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        const std::string root = std::string(source ? source : ".") + "/res/";
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(root);
        // The shipped texts, which rows are read by.
        std::ifstream tables(root + "TextTables.json");
        // The empty braces are the end-of-stream iterator, so the whole file is read. The
        // temporary string lives until the call returns, which keeps its c_str() valid for that
        // long.
        installTextTables(std::string(std::istreambuf_iterator<char>(tables), {}).c_str());
        SetUiSteadyMsSource([] { return SteadyMs(); });
    }
    ~DemoNewEvaluationShell() override { SetUiSteadyMsSource(nullptr); }

    // A static local behind a reference lets a header own the counter without a definition in a
    // source file. It keeps its value from one test to the next.
    static int64_t& SteadyMs() {
        static int64_t now = 0;
        return now;
    }
    template <class Screen>
    Screen* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
    }
    template <class Screen>
    Screen* arrived() {
        // The wait's result is dropped on purpose: if the screen never comes, the next line
        // returns null, and callers assert on that. A screen of this type that is already running
        // is returned at once.
        harness.stepUntil([&] { return running<Screen>() != nullptr; });
        return running<Screen>();
    }
    void tapNode(cocos2d::CCNode* node) {
        // ASSERT macros return without a value, so a helper that uses them must be void.
        ASSERT_NE(nullptr, node);
        SteadyMs() += 1000;
        const cocos2d::CCSize size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.steps(2);
    }
    void back() {
        harness.director().popScene();
        harness.step();
    }
    static std::string text(CLCBase* parent, const char* name) {
        auto* label = parent ? FindChildAs<CLCText>(parent, name) : nullptr;
        return label ? label->GetDisplayText() : "<none>";
    }

    RecordingDialogs dialogs;
    ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    LoginSessionStores stores;
    vqEvaluationRegistration evaluation;
};

}  // namespace vqtest
