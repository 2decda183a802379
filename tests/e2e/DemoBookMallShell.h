/*
 * Gives the book mall tests a shell with the mall registered, the client's text table loaded and
 * short helpers for finding controls, reading labels and waiting. Tests act first, wait for their
 * own condition, and then call the waiting helper before they read the page.
 */
#pragma once

#include "features/bookmall/vqBookMallRegistration.h"
#include "runtime/vqTextTables.h"
#include "testing/RecordingLoginRoads.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace vqtest {

// The student client's book mall against the demo platform, with the client's own texts.
class DemoBookMallShell : public DemoNoticesShell {
protected:
    DemoBookMallShell() {
        // Without VQ_SOURCE_DIR the table is looked for below the working directory.
        const char* source = std::getenv("VQ_SOURCE_DIR");
        std::ifstream tables(std::string(source ? source : ".") + "/res/TextTables.json");
        // The text lives in a temporary, so the pointer passed here is valid only during this
        // call.
        installTextTables(std::string(std::istreambuf_iterator<char>(tables), {}).c_str());
    }
    std::string text(CLCBase* parent, const char* name) {
        // A null parent, a missing node and a node that is no text all give "(none)", so a failed
        // lookup shows up as a readable mismatch.
        auto* label = parent ? dynamic_cast<CLCText*>(parent->FindByName(name)) : nullptr;
        return label ? label->text : std::string("(none)");
    }
    CLCBase* named(const char* name) {
        // Looks in the scene running now, so a control must be fetched again after a page change.
        return CLCBase::AsControl(vqtest::FindNamed(harness.director().getRunningScene(), name));
    }
    bool settled() {
        // Returns true once no waiting sign is shown. That can already hold before a request
        // starts, so it does not replace waiting for the expected data.
        return harness.stepUntil([&] { return !dialogs.waitingShown; });
    }

    vqBookMallRegistration bookMall;
    vqtest::RecordingMySetup mySetup;
    // Declared after mySetup because it refers to it: members are built in this order and
    // destroyed in reverse.
    vqtest::ScopedService<vqMySetupServices> mySetupRegistered{mySetup};
};

}  // namespace vqtest
