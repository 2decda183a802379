#pragma once

#include "app/public/vqOlderResourceServices.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "engine/core/ui/Widget.h"
#include "engine/core/CCScene.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/CRscListScene.h"
#include "features/teaching_resources/older/CRscListView.h"
#include "features/teaching_resources/vqTeachingResourcesRegistration.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/layers/CTouchClearMsg.h"

#include <string>

namespace vqtest {

// The older resource library against the demo platform: its screens are children of the running scene.
class DemoOlderResourcesShell : public DemoNoticesShell {
protected:
    // The screen of the type among the running scene's children.
    template <typename Screen>
    Screen* shown() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        for (unsigned i = 0; scene && i < scene->getChildrenCount(); ++i) {
            if (auto* screen = dynamic_cast<Screen*>(scene->getChildren()->objectAtIndex(i)))
                return screen;
        }
        return nullptr;
    }
    template <typename Screen>
    Screen* waitFor() {
        Screen* screen = nullptr;
        harness.stepUntil([&] { return (screen = shown<Screen>()) != nullptr; });
        return screen;
    }
    // The record on the list's current page, once it shows.
    CRscInfo* listed(int templateId) {
        CRscInfo* found = nullptr;
        harness.stepUntil([&] {
            CRscListScene* list = shown<CRscListScene>();
            auto* page = list ? dynamic_cast<CRscListView*>(list->GetCurrentPage()) : nullptr;
            found = page ? page->FindRecord(templateId) : nullptr;
            return found != nullptr;
        });
        return found;
    }
    // The editor the list of a resource type opens from its send button; null when either does not show.
    template <typename Editor>
    Editor* newFromList(int rscType) {
        CRscListScene* list = pushList(rscType) ? waitFor<CRscListScene>() : nullptr;
        if (!list)
            return nullptr;
        list->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
        return waitFor<Editor>();
    }
    // The viewer of a record on the first page of the list of a resource type; null when either does not
    // show.
    template <typename Viewer>
    Viewer* openFromList(int rscType, int templateId) {
        CRscInfo* record = pushList(rscType) ? listed(templateId) : nullptr;
        return record && record->LoadAndOpen() ? waitFor<Viewer>() : nullptr;
    }
    // Touches the message shown until the screen of the type is on top again.
    template <typename Screen>
    bool closeMessageBackTo() {
        return harness.stepUntil([&] {
            if (shown<CTouchClearMsg>())
                harness.tap(cocos2d::CCPoint(10, 10));
            return shown<CTouchClearMsg>() == nullptr && shown<Screen>() != nullptr;
        });
    }
    bool pushList(int rscType) {
        cocos2d::CCScene* list = GetOlderResourceServices().CreateResourceList(rscType);
        if (list)
            harness.director().pushScene(list);
        return list != nullptr;
    }
    std::string dbValue(const std::string& sql) { return platform.db().selectOne(sql.c_str(), {}, "(none)"); }

    vqTeachingResourcesRegistration teachingResources;
    vqUploadBatchProvider uploads;
    ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
};

}  // namespace vqtest
