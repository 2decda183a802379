#include "ui/widgets/nodes/CTaskNode.h"

#include "base/vqEdition.h"
#include "base/vqFileSystem.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCLabelTTF.h"
#include "runtime/CBackgroundTask.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqResourcePlaceServices.h"
#include "runtime/vqSceneServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqUrlKinds.h"
#include "ui/common/vqAppDispatchServices.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/nodes/CWaitingNode.h"
#include "ui/widgets/nodes/vqDocKinds.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr ccColor3B kBoxColour{3, 157, 149};
constexpr ccColor3B kWhite{255, 255, 255};
constexpr ccColor3B kNoticeColour{33, 33, 33};
constexpr size_t kMaxNameLength = 1024;

}  // namespace

CTaskNode::CTaskNode() = default;

CTaskNode::~CTaskNode() {
    GetApiServerServices().CancelRequestsOf(this);
    if (m_pTask) {
        m_pTask->Cancel();
        m_pTask->release();
    }
    if (m_pFollowUp)
        m_pFollowUp->release();
    if (m_pBadge)
        m_pBadge->release();
}

bool CTaskNode::SetNodeSize(const CCSize& size) {
    setContentSize(size);
    return true;
}

void CTaskNode::SetFollowUp(CCObject* message) {
    if (message == m_pFollowUp)
        return;
    if (message)
        message->retain();
    if (m_pFollowUp)
        m_pFollowUp->release();
    m_pFollowUp = message;
}

void CTaskNode::CancelTask() {
    // Letting go of the old task may let go of the last hold on this node: keep it for this frame.
    retain();
    autorelease();
    if (!m_pTask)
        return;
    CBackgroundTask* old = m_pTask;
    m_pTask = nullptr;
    old->SetFollowUp(nullptr);
    old->Cancel();
    old->ClearHandler();
    old->autorelease();
}

bool CTaskNode::StartTask() {
    CancelTask();
    CBackgroundTask* task = CreateTask();
    if (!task)
        return false;
    task->retain();
    m_pTask = task;
    task->SetHandlerRetained(this, event_selector(CTaskNode::OnTaskReport), nullptr);
    if (m_pFollowUp)
        task->SetFollowUp(m_pFollowUp);
    if (!PrepareTask()) {
        DropTask();
        return false;
    }
    return task->Start();
}

void CTaskNode::DropTask() {
    if (!m_pTask)
        return;
    // The task may be reporting from inside its own call: it goes at the end of the frame.
    m_pTask->autorelease();
    m_pTask = nullptr;
}

bool CTaskNode::OnTaskReport(int state, void* progress, void* task, void*) {
    if (!m_pTask || task != m_pTask)
        return false;
    CBackgroundTask* current = m_pTask;
    if (current->GetFollowUp())
        SetFollowUp(current->GetFollowUp());
    const int percent = static_cast<int>(reinterpret_cast<intptr_t>(progress));
    if (state == CBackgroundTask::kRunning)
        m_nProgress = percent;
    Fire(state, progress, this);
    m_nLastState = state;
    switch (state) {
    case CBackgroundTask::kRunning:
        if (m_pWaiting)
            m_pWaiting->SetPercent(percent);
        OnTaskRunning();
        break;
    case CBackgroundTask::kDone:
        OnTaskDone();
        break;
    case CBackgroundTask::kFailed:
        OnTaskFailed();
        break;
    case CBackgroundTask::kNotAvailableYet:
        // The parent program has no restoring state: the report is ignored like any unknown one.
        if (vqEdition::IsParent())
            return false;
        OnTaskUnavailable();
        break;
    default:
        return true;
    }
    if (state != CBackgroundTask::kRunning && m_pTask == current)
        DropTask();
    return true;
}

int CTaskNode::GetScenePageAppId() {
    for (CCNode* node = getParent(); node; node = node->getParent()) {
        int appId = 0, param = 0;
        if (GetSceneServices().GetPageIds(node, &appId, &param))
            return appId;
    }
    return 0;
}

int CTaskNode::GetScenePageParam() {
    for (CCNode* node = getParent(); node; node = node->getParent()) {
        int appId = 0, param = 0;
        if (GetSceneServices().GetPageIds(node, &appId, &param))
            return param;
    }
    return 0;
}

bool CTaskNode::OnTaskRunning() {
    ShowRunning();
    return true;
}

bool CTaskNode::OnTaskDone() {
    if (m_pWaiting)
        m_pWaiting->setVisible(false);
    return true;
}

bool CTaskNode::OnTaskFailed() {
    ShowFailed();
    return true;
}

bool CTaskNode::OnTaskUnavailable() {
    if (m_pWaiting) {
        m_pWaiting->removeFromParent();
        m_pWaiting = nullptr;
    }
    const CCSize size = getContentSize();
    CCLabelTTF* label = CCLabelTTF::create(GetRscString("@dl_restoring"), "宋体", StdFontSize(30),
                                           CCSize(size.width * 0.8f, size.height * 0.8f), kCCTextAlignmentCenter,
                                           kCCVerticalTextAlignmentCenter);
    if (!label)
        return false;
    label->setColor(kNoticeColour);
    label->setPosition(CCPoint(size.width / 2, size.height / 2));
    addChild(label);
    return true;
}

bool CTaskNode::EnsureWaitingNode() {
    if (m_pWaiting)
        return true;
    const CCSize size = m_waitingSize.width == 0 ? getContentSize() : m_waitingSize;
    CWaitingNode* waiting = CWaitingNode::create();
    if (!waiting || !waiting->InitWithFlags(m_nWaitingFlags, size))
        return false;
    waiting->setPosition(m_waitingPosition.x == kUnsetPosition ? CCPoint(0, 0) : m_waitingPosition);
    waiting->setColor(m_waitingColour);
    waiting->setOpacity(m_waitingOpacity);
    addChild(waiting, 10);
    m_pWaiting = waiting;
    return true;
}

bool CTaskNode::ShowRunning() {
    if (m_nWaitingFlags == 0)
        return true;
    if (!EnsureWaitingNode())
        return false;
    m_pWaiting->ShowProgress();
    return true;
}

bool CTaskNode::ShowFailed() {
    if (!EnsureWaitingNode())
        return false;
    m_pWaiting->ShowFailure();
    return true;
}

void CTaskNode::SetWaitingStyle(int flags, ccColor3B colour) {
    m_nWaitingFlags = flags;
    m_waitingColour = colour;
    m_waitingOpacity = 0;
}

void CTaskNode::SetWaitingPlace(const CCPoint& position, const CCSize& size) {
    m_waitingPosition = position;
    m_waitingSize = size;
}

void CTaskNode::SetTaskInfo(int action, const char* key, const char* title, ccColor3B titleColour) {
    m_nAction = action;
    m_strTitle = title ? title : "";
    if (key)
        m_strKey = key;
    m_titleColour = titleColour;
}

bool CTaskNode::PerformAction() {
    if (m_nKind != kKindDownloadImage && m_nKind != kKindUploadImage)
        return false;
    if (m_nAction == kActionLink) {
        if (!m_strLinkUri.empty()) {
            GetAppDispatchServices().RunMessageUri(m_strLinkUri);
            return true;
        }
        if (m_strKey.empty())
            m_strKey = GetActionSubject();
        OpenLinkByKey(m_strKey.c_str());
        return true;
    }
    if (m_nAction == kActionDocument) {
        SaveDocument();
        return true;
    }
    return false;
}

void CTaskNode::SaveDocument() {
    const std::string source = GetSubjectCachePath();
    m_strSavedPath.clear();
    std::string message;
    const int result = GetPlatformInterface().SaveFileAs(source, ProposedDocName(m_strTitle, GetActionSubject()),
                                                        &message, &m_strSavedPath);
    if (result != 0 && !m_strSavedPath.empty()) {
        SetNextMsgOkText("@labeltxt_common_yes");
        SetNextMsgCancelText("@labeltxt_common_no");
        ShowTouchClearMsgBox("@opensaveddocpromptwin", CTouchClearMsg::kOk | CTouchClearMsg::kCancel, this,
                             event_selector(CTaskNode::OnOpenSavedAnswer), kWhite, kBoxColour);
    } else if (!message.empty()) {
        ShowTouchClearMsgBox(message.c_str(), CTouchClearMsg::kOk, nullptr, nullptr, kWhite, kBoxColour);
    }
}

bool CTaskNode::OnOpenSavedAnswer(int id, void*, void*, void*) {
    if (id == vqAnswers::kOk)
        scheduleOnce(schedule_selector(CTaskNode::OpenSavedFile), 0.1f);
    return true;
}

void CTaskNode::OpenSavedFile(float) {
    if (!GetPlatformInterface().OpenDocument(m_strSavedPath))
        ShowTouchClearMsgBox("@doc_open_fail", CTouchClearMsg::kOk, nullptr, nullptr, kWhite, kBoxColour);
}

void CTaskNode::OpenLinkByKey(const char* key) {
    vqDialogServices& dialogs = GetDialogServices();
    dialogs.ShowWaitingBoxOnRunningScene("", kWhite, ccc3(0, 0, 0));
    if (!GetApiServerServices().GetServerValue(
            key ? key : "", this, (vqApiServerServices::SEL_ServerValue)(&CTaskNode::OnLinkValue), nullptr))
        dialogs.HideWaitingBox();
}

void CTaskNode::OnLinkValue(int result, void*, const char* text) {
    GetDialogServices().HideWaitingBox();
    if (result != 0 || !text || !*text)
        return;
    // The store is written by any client: only a web address goes to the browser.
    if (!IsBrowserUrl(text)) {
        CCLog("link value of a picture ignored: not a web address");
        return;
    }
    GetPlatformInterface().OpenUrlInBrowser(text);
}

std::string CTaskNode::LocalFileOf(const std::string& reference, bool ownContent) {
    if (reference.empty())
        return std::string();
    if (ownContent && vq_is_absolute_path(reference.c_str()))
        return reference;
    // The user's own pictures may not be uploaded yet: the file that would be uploaded is the one to show.
    vqUploadPlace upload;
    if (ownContent && GetResourcePlaceServices().LocateUpload(reference, "", 0, &upload) &&
        vq_file_exists(upload.localPath.c_str()))
        return upload.localPath;
    vqDownloadPlace place;
    if (!GetResourcePlaceServices().LocateDownload(reference, "", 0, &place))
        return std::string();
    return place.localPath;
}

bool CTaskNode::WritePictureMarkup(const std::string& name, int width, int height, bool withAction,
                                   std::string* out) {
    if (!IsWritableName(name) || !IsWritableName(m_strKey))
        return false;
    *out = "<type=\"dlimage\",width=" + std::to_string(width) + ",height=" + std::to_string(height) + ",name=\"" +
           name + "\"";
    if (withAction) {
        m_strTitle = CleanTitle(m_strTitle);
        *out += ",action=" + std::to_string(m_nAction) + ",title=\"" + m_strTitle + "\"";
        if (!m_strKey.empty())
            *out += ",key=\"" + m_strKey + "\"";
    }
    *out += ">";
    return true;
}

CCSprite* CTaskNode::FitPictureSprite(CCSprite* sprite, bool crop) {
    const CCSize node = getContentSize();
    const CCSize picture = sprite->getContentSize();
    CCSprite* result = sprite;
    if (sprite->isGifSprite() || !crop || node.width <= 0 || node.height <= 0) {
        sprite->setScaleX(picture.width > 0 ? node.width / picture.width : 1);
        sprite->setScaleY(picture.height > 0 ? node.height / picture.height : 1);
    } else {
        const float d = std::min(picture.width / node.width, picture.height / node.height);
        const CCSize part(node.width * d, node.height * d);
        const CCRect rect((picture.width - part.width) / 2, (picture.height - part.height) / 2, part.width,
                          part.height);
        if (CCSprite* cropped = CCSprite::createWithTexture(sprite->getTexture(), rect)) {
            cropped->setScale(d > 0 ? 1 / d : 1);
            result = cropped;
        }
    }
    result->setAnchorPoint(CCPoint(0, 0));
    result->setPosition(CCPoint(0, 0));
    return result;
}

bool CTaskNode::IsWritableName(const std::string& name) {
    if (name.size() > kMaxNameLength)
        return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F || c == '"' || c == '\\' || c == '<' || c == '>')
            return false;
    }
    return true;
}

std::string CTaskNode::CleanTitle(const std::string& title) {
    std::string clean;
    clean.reserve(title.size());
    for (char c : title) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            continue;
        clean += c == '"' ? '\'' : c == '\\' ? '/' : c;
    }
    return clean;
}
