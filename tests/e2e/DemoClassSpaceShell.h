/*
 * Opens a class's space above an empty scene, waits for its listing and closes it again, with
 * lookups of entries by name. A test signs in, calls openSpace, acts on the returned screen, calls
 * listed again after a change that reloads it, and ends with closeSpace.
 */
#pragma once

#include "app/names/vqDisplayNames.h"
#include "app/zones/vqSessionDataStores.h"
#include "app/zones/vqZoneList.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classspace/CClassSpaceManagement.h"
#include "features/classspace/CClassSpaceScene.h"
#include "features/classspace/vqClassSpaceRegistration.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqNameServices.h"
#include "tests/e2e/DemoNoticesShell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vqtest {

// The class space registered against the demo platform: opens a class's space on a fresh stage the way
// other features do, and closes it again.
class DemoClassSpaceShell : public DemoNoticesShell {
protected:
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value; callers must
    // therefore test the result for null.
    CClassSpaceScene* openSpace(int zoneId) {
        if (stores->Zones().FindZone(zoneId) == nullptr)
            stores->ReadZoneList();
        EXPECT_TRUE(harness.stepUntil([&] { return stores->Zones().FindZone(zoneId) != nullptr; }));
        // Gives the pushed screen a scene beneath it to fall back to on closing.
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        cocos2d::CCScene* scene = GetClassSpaceServices().CreateClassSpaceScene(zoneId);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        auto* screen = dynamic_cast<CClassSpaceScene*>(scene->getUserObject());
        EXPECT_TRUE(screen && listed(screen));
        return screen;
    }
    // The latest listing taken in: the waiting box gone and rows shown.
    bool listed(CClassSpaceScene* screen) {
        // Needs at least one entry, so an empty folder would run into the harness's limit and give
        // false.
        return harness.stepUntil([&] {
            return !GetDialogServices().IsWaitingBoxShown() && !screen->IsListing() &&
                   !screen->GetListing().empty();
        });
    }
    // Exact match, first one wins; -1 lets a test assert that an entry is absent.
    static int indexOf(const std::vector<CClassSpaceFileInfo>& entries, const std::string& name) {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].res_name == name)
                return static_cast<int>(i);
        }
        return -1;
    }
    static int indexOf(CClassSpaceScene* screen, const std::string& name) {
        return indexOf(screen->GetShownEntries(), name);
    }
    void closeSpace(CClassSpaceScene* screen) {
        screen->Close();
        ASSERT_TRUE(harness.stepUntil([] { return CClassSpaceManagement::Current() == nullptr; }));
        harness.steps(2);
    }

    // Built after the base shell and destroyed before it, so the registration lies within the
    // shell's lifetime.
    vqClassSpaceRegistration classSpace;
};

}  // namespace vqtest
