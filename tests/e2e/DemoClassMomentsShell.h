#pragma once

// The student client's class moments (app 1054) against the demo platform, with recorded dialogs.

#include "features/classmoments/vqClassMomentsCell.h"
#include "features/classmoments/vqClassMomentsRegistration.h"
#include "features/classmoments/vqClassMomentsScene.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"

#include <functional>
#include <vector>

namespace vqtest {

class DemoClassMomentsShell : public DemoNoticesShell {
protected:
    vqClassMomentsScene* openMoments() {
        cocos2d::CCScene* scene = openApp(vqClassMomentsScene::kAppId);
        return scene
                   ? dynamic_cast<vqClassMomentsScene*>(static_cast<cocos2d::CCObject*>(scene->getUserData()))
                   : nullptr;
    }
    // The feed of the user's class as it shows after signing in: the class record in, nothing waiting;
    // null when it did not come.
    vqClassMomentsScene* openMomentsSignedIn(int classId) {
        stores->ReadZoneList();
        if (!harness.stepUntil([&] { return stores->Zones().FindZone(classId) != nullptr; }))
            return nullptr;
        vqClassMomentsScene* feed = openMoments();
        if (!feed || !harness.stepUntil([&] { return feed->GetClassRecord() != nullptr; }) || !settle())
            return nullptr;
        return feed;
    }
    // Frames until no waiting box shows; `eachFrame` runs in every frame (transfers that need a nudge).
    bool settle(const std::function<void()>& eachFrame = {}) {
        harness.steps(2);
        const bool settled = harness.stepUntil([&] {
            if (eachFrame)
                eachFrame();
            return !recordedDialogs.waitingShown;
        });
        harness.steps(2);
        return settled;
    }
    // The feed's cells of that kind (every post cell by default), in order.
    template <class Cell = vqClassMomentsCell>
    static std::vector<Cell*> cells(vqClassMomentsScene* screen) {
        std::vector<Cell*> found;
        CListView* list = screen->GetMainList()->listView;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            if (auto* cell = dynamic_cast<Cell*>(list->GetNodeAt(i)))
                found.push_back(cell);
        }
        return found;
    }
    static std::vector<int> rowIds(vqClassMomentsScene* screen) {
        std::vector<int> ids;
        for (vqClassMomentsCell* cell : cells(screen))
            ids.push_back(cell->GetRowId());
        return ids;
    }

    RecordingDialogs recordedDialogs;
    ScopedService<vqDialogServices> dialogsRegistered{recordedDialogs};
    vqClassMomentsRegistration classMoments;
};

}  // namespace vqtest
