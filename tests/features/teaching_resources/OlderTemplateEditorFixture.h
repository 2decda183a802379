#pragma once

#include "app/uploads/vqUploadBatchProvider.h"
#include "engine/core/CCNode.h"
#include "engine/core/ui/Widget.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/teaching_resources/OlderRscFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCSwitchs.h"

#include <gtest/gtest.h>

#include <vector>

namespace vqtest {

// An upload batch that refuses every file, as it does one that cannot be read.
struct RefusingUploads : vqUploadBatchServices {};

// A template editor of the older library opened by a signed-in teacher on a record of the editor's type,
// against a server that takes every save.
template <typename Editor>
class OlderTemplateEditorFixture : public SignedInScreenFixture {
protected:
    static constexpr int kMe = 7001;
    static constexpr const char* kAdd = "/rest/hwtemplate/addtemplate.ashx";
    static constexpr const char* kModify = "/rest/hwtemplate/modifytemplate.ashx";

    // Signs in with the text tables; the record is the teacher's own, of the editor's type.
    void startEditing(const char* texts, int templateId) {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, SessionUser::teacher(kMe), texts));
        for (const char* path : {kAdd, kModify})
            server.on("POST", path, JsonReply(R"({"result":0})"));
        server.on("GET", "/rest/knowpot/get.ashx", JsonReply(R"({"result":0,"ver":0,"data":[]})"));
        record = CRscInfo::create();
        record->retain();
        record->template_id = templateId;
        record->node_id = 9;
        record->template_type = Editor::kType;
        record->author = kMe;
    }
    void TearDown() override {
        for (const char* name : {"RscInfo", "ForceUpdate", "curlistview"})
            RemoveGlobalParam(name);
        if (record)
            record->release();
    }
    // The editor pushed over a base scene and built; null when it cannot be made.
    Editor* open(CRscInfo* edited, bool withFlag = true) {
        return OpenOlderEditor<Editor>(harness, edited, withFlag ? &forceUpdate : nullptr);
    }
    void send(Editor* editor) {
        editor->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
        harness.step();
    }
    static std::vector<int> selectedValues(CLCSwitchs* switches) {
        std::vector<int> values;
        for (int i = 0; i < switches->GetItemCount(); ++i) {
            if (switches->GetItem(i)->selected)
                values.push_back(switches->GetItemValue(i));
        }
        return values;
    }
    static bool listed(Editor* editor, cocos2d::CCNode* row) {
        return editor->GetList()->GetNodeIndex(row) >= 0;
    }

    vqUploadBatchProvider uploads;
    ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
    FakeHttpServer server;
    TestAppBase app;
    CRscInfo* record = nullptr;
    unsigned char forceUpdate = 0;
};

}  // namespace vqtest
