/*
 * Builds the form for a new explanation, uploads its recording and pictures, then posts the body
 * as JSON. A tap on the send button leads through the upload to Send, and OnAddReply tells the
 * owner to reload before it reports success. The sending flag is set from the request to its reply
 * and blocks further taps.
 */
#include "features/homework/wrongbook/older/CWrongResolveNew.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/ui/Layout.h"
#include "features/homework/wrongbook/older/CWrongInfo.h"
#include "features/homework/wrongbook/older/vqOlderWrongExplanations.h"
#include "features/homework/wrongbook/older/vqOlderWrongRequests.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqActiveEditor.h"
#include "ui/scene/vqLayerScenes.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImageList.h"
#include "ui/widgets/content/CLCInteraction.h"
#include "ui/widgets/content/CLCVoice.h"

#include <ctime>

using namespace cocos2d;

// The ids are copied, so the record is not needed after construction. The owner must not be null;
// it is retained here and released in the destructor, which also balances the count when init
// fails.
CWrongResolveNew::CWrongResolveNew(const CWrongInfo& record, int number, vqOlderWrongExplanations* owner)
    : commId(record.commId), targetId(record.TargetId()), number(number), owner(owner) {
    owner->retain();
}

CWrongResolveNew* CWrongResolveNew::create(const CWrongInfo& record, int number,
                                           vqOlderWrongExplanations* owner) {
    auto* screen = new CWrongResolveNew(record, number, owner);
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CWrongResolveNew::~CWrongResolveNew() {
    owner->release();
}

// The number is the one the caller expects the explanation to get, and it appears only in the
// title.
bool CWrongResolveNew::init() {
    std::string title;
    FormatRscString(&title, "@wrong_resolve_title", number);
    return InitForm(title.c_str());
}

void CWrongResolveNew::BuildForm() {
    const float width = form->getViewSize().width;
    voice = Editable<CLCVoice>("@wrong_list_addresolve_title", width);
    voice->Build();
    form->AddNode(voice);
    imageList = Editable<CLCImageList>("@wrong_new_imagelist", width);
    imageList->Build();
    form->AddNode(imageList);
    noteEdit = Editable<CLCEdit>("@wrong_new_note", width);
    noteEdit->height = 3 * FontSize();
    noteEdit->minHeight = noteEdit->height;
    noteEdit->Build();
    form->AddNode(noteEdit);
    // Who writes it and when, as the list will show it.
    CLCInteraction* author = CLCInteraction::create();
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // Without a logged-in user the author id is 0.
    author->authorId = user ? user->m_nUserID : 0;
    const int64_t now = std::time(nullptr);
    // The 64-bit time is passed as two ints, the low 32 bits first. For a time below 4294967296
    // the high part is 0.
    author->InitInteraction(static_cast<int>(now & 0xffffffff), static_cast<int>(now >> 32), -1, false, -1,
                            -1, 0, -1, -1, -1, false, false, false, false, 0, false, false, width);
    author->Build();
    form->AddNode(author);
    form->ScrollToBeginning(false);
}

// A control that does not exist yet counts as empty, so this can be asked before the form is
// built.
bool CWrongResolveNew::IsEmpty() {
    const char* note = noteEdit ? noteEdit->GetText() : nullptr;
    return (!voice || voice->IsEmpty()) && (!imageList || imageList->IsEmpty()) && (!note || !*note);
}

bool CWrongResolveNew::SaveForm(std::string* body) {
    if (IsEmpty())
        return false;
    vqJson content;
    // An empty control is skipped and its key left out, as one filled part is enough. A filled
    // control that cannot be saved stops the whole body.
    if ((!voice->IsEmpty() && !voice->SaveToJsonForUpload(&content, "main")) ||
        (!imageList->IsEmpty() && !imageList->SaveToJsonForUpload(&content, "imagelist")))
        return false;
    const char* note = noteEdit->GetText();
    // The key is written even without a note, then with an empty text.
    content.setString("note", note ? note : "");
    return content.toString(body);
}

void CWrongResolveNew::OnSendButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED || sending)
        return;
    vqDetachActiveEditor();
    if (IsEmpty()) {
        GetDialogServices().ShowMsgBox("@wrong_resolve_empty", nullptr, kMsgBoxExclamationIcon, nullptr,
                                       nullptr);
        return;
    }
    // The body is made in Send, after the upload, because it describes the files as uploaded.
    UploadThen({voice, imageList}, [this] { Send(); });
}

void CWrongResolveNew::Send() {
    std::string body;
    // When the body or the request cannot be made, sending stays false and no waiting box appears,
    // so the form remains usable.
    if (!SaveForm(&body) ||
        !vqOlderWrongRequests::AddExplanation(targetId, body, this,
                                              httpresponse_selector(CWrongResolveNew::OnAddReply), nullptr))
        return;
    sending = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
}

void CWrongResolveNew::OnAddReply(int status, vqHttpResponse* response, void*) {
    sending = false;
    vqDialogServices& dialogs = GetDialogServices();
    dialogs.HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    // A reply can pass the check and still carry no id: a missing or zero "data" means that the
    // explanation was not kept. The screen then stays open with its content for another try.
    if (reply->getInt64("data", 0) == 0) {
        dialogs.ShowMsgBox("@wrong_resolve_notkept", nullptr, kMsgBoxExclamationIcon, nullptr, nullptr);
        return;
    }
    // The reload is asked for before the message shows, so it does not depend on the user's
    // answer. It goes by commId, while the request used targetId.
    owner->Reload(commId);
    dialogs.ShowMessageBoxFor("@wrong_resolve_addsuccessed", {{"@btntxt_ok", vqAnswers::kOk}}, this,
                              msgbox_selector(CWrongResolveNew::OnSuccessAnswer));
}

// The screen closes only after the success box is answered; a refused or unkept explanation does
// not get here.
void CWrongResolveNew::OnSuccessAnswer(int, int, void*, void*) {
    vqPopLayer(this);
}
