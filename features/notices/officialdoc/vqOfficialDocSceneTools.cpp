/*
 * Shared helpers for the document scenes: access to the API client and dialogs, lookups that
 * accept a null root, and a way to carry an int through a void pointer.
 */
#include "features/notices/officialdoc/vqOfficialDocSceneTools.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "runtime/vqDialogServices.h"
#include "ui/widgets/base/CLCBase.h"

#include <cstdint>

namespace vqOfficialDocSceneTools {

CVQHttpClient* ApiClient() {
    vqApiSvr* server = vqApp::GetApiSvr();
    return server ? server->GetApiSocket() : nullptr;
}

void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
}

void HideWaiting() {
    GetDialogServices().HideWaitingBox();
}

void ShowNotice(const char* key) {
    GetDialogServices().ShowMsgBox(key, nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

CLCBase* Named(CLCBase* root, const char* name) {
    return root ? root->FindByName(name) : nullptr;
}

void Hide(CLCBase* root, const char* name) {
    if (CLCBase* part = Named(root, name))
        part->setVisible(false);
}

// The int is widened to pointer size first, so AsInt gets the same value back, negative ones
// included. The result must not be dereferenced.
void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int AsInt(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

}  // namespace vqOfficialDocSceneTools
