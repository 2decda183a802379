/*
 * Looks a typed space number up on the server and pushes the group page of the space it finds. A
 * tap reaches OnButton, and Join checks the digits locally before it posts them and raises the
 * waiting box. OnSpaceReply takes the box down, turns the reply into a search record and builds
 * the page from it. A refused number or an unusable reply ends in a toast and leaves the screen as
 * it was, ready for another try.
 */
#include "features/login/spaces/vqJoinSpace.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppReturnBufs.h"
#include "app/public/vqContactsServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "features/login/vqSideScene.h"
#include "features/login/spaces/vqSpaceToast.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"

#include <algorithm>
#include <cctype>

using namespace cocos2d;

namespace {

constexpr const char* kSpacePath = "/rest/zone/fullinfo.ashx";
constexpr const char* kNotFound = "@msg_pro_spc_e_space_no_nofind";
constexpr size_t kShortestNumber = 6, kLongestNumber = 31;
constexpr int kOpenWithPassword = 8;
// These values travel through the void* user data of the button events, hence the pointer-sized
// type.
enum Button : intptr_t { kBack, kJoin, kScan };

}  // namespace

CCScene* vqJoinSpace::scene() {
    vqJoinSpace* screen = create();
    return screen ? vqSideScene::Wrap(screen) : nullptr;
}

bool vqJoinSpace::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    // The number field is required and its absence fails the screen; a missing button is merely
    // left without a handler.
    auto* number = dynamic_cast<CLCEdit*>(FindControl("shuru"));
    if (!number) {
        CCLog("profession spaces: %s lacks its number field", kLayout);
        return false;
    }
    number->SetInputMode(CLCEdit::kInputPhoneNumber);
    for (const auto& [name, kind] :
         {std::pair{"Button_back", kBack}, {"quer", kJoin}, {"shoyishao", kScan}}) {
        if (CLCBase* button = CLCBase::AsControl(FindControl(name)))
            button->event.SetHandler(this, event_selector(vqJoinSpace::OnButton),
                                     reinterpret_cast<void*>(kind));
    }
    return true;
}

// The digit test comes first, so a long text with letters is refused for its letters, not its
// length. An empty text passes that test and falls to the last line: with 0 characters, or 5 as in
// "12345", the answer is "not found" without asking the server.
const char* vqJoinSpace::RefusalOf(const std::string& number) {
    if (!std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c); }))
        return "@msg_pro_spc_e_space_no_nonumber";
    if (number.size() > kLongestNumber)
        return "@msg_pro_spc_e_space_no_toolong";
    return number.size() < kShortestNumber ? kNotFound : nullptr;
}

void vqJoinSpace::Join() {
    auto* field = dynamic_cast<CLCEdit*>(FindControl("shuru"));
    const std::string number = field && field->GetText() ? field->GetText() : "";
    if (const char* refusal = RefusalOf(number)) {
        vqSpaceToast::Show(refusal);
        return;
    }
    vqHttpParams form;
    form.add("zone_id", number.c_str());
    // The waiting box goes up only for a request that has started, because OnSpaceReply is what
    // takes it down.
    CVQHttpClient* client = GetRunningApiClient();
    if (client && client->PostForm(kSpacePath, this, httpresponse_selector(vqJoinSpace::OnSpaceReply),
                                   nullptr, true, &form))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccc3(255, 255, 255), ccc3(0, 0, 0));
}

// Only a profession space is shown; anything else is not found.
void vqJoinSpace::OnSpaceReply(int status, vqHttpResponse* response, void*) {
    // Hidden before anything is checked, so that the refusals below do not leave the box standing.
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data || data->getInt("mode_form", 0) != kSpaceForm) {
        vqSpaceToast::Show(kNotFound);
        return;
    }
    vqGroupSearchRecord record;
    record.zoneId = data->getInt("zone_id", 0);
    record.zoneName = data->getString("zone_name", "");
    record.comment = data->getString("comment", "");
    record.restricted = true;
    record.needsPassword = data->getInt("mode_open", 0) == kOpenWithPassword;
    // The parameter is set just while the group page is being built and removed before the push,
    // so that pages made later do not find it.
    SetGlobalParam("PopScene", GlobalParamInt(1));
    CCScene* group = GetContactsServices().CreateGroupInfoMiniScene(record);
    RemoveGlobalParam("PopScene");
    if (group)
        CCDirector::sharedDirector()->pushScene(group);
}

// Static and given its screen, because vqProfessionSpace starts the same scan for itself.
void vqJoinSpace::Scan(CEasyScene* screen) {
    if (!screen->WaitForPickResult(vqApp::RequestCameraPermission()))
        CCLog("profession spaces: no camera request to wait for");
}

bool vqJoinSpace::OnButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return true;
    switch (static_cast<Button>(reinterpret_cast<intptr_t>(userData))) {
        case kBack:
            vqSideScene::Pop(this);
            break;
        case kJoin:
            Join();
            break;
        case kScan:
            Scan(this);
            break;
    }
    return true;
}

void vqJoinSpace::OnBackClicked(CCObject*, int) {
    vqSideScene::Pop(this);
}
