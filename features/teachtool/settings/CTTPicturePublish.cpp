/*
 * Turns a node into a JPEG, uploads it and posts it to a class as a homework notice. Start does
 * the synchronous part: it writes the picture, copies it to the download folder, logs it and
 * begins the upload. From there OnUploadEvent leads to Publish, OnReply and Finish, and a failure
 * on the way goes straight to Finish. The object lives on the reference it was created with, which
 * is dropped once: by Start when the upload does not begin, otherwise by Finish.
 */
#include "features/teachtool/settings/CTTPicturePublish.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppFolders.h"
#include "app/public/vqClassLogServices.h"
#include "app/public/vqDownloadDirCopies.h"
#include "base/vqClock.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "features/teachtool/settings/CTTDrawInfo.h"
#include "runtime/CBackgroundTask.h"
#include "runtime/CUploadTask.h"
#include "runtime/CVQHttpClient.h"
#include "ui/common/vqNodeRendering.h"
#include "ui/widgets/popups/vqAutoClearMsg.h"

namespace {

// The true flag lets MakeBody descend into members of a document that starts out empty.
vqJson* Member(vqJson* parent, const char* key) {
    return parent->getObject(key, true);
}

// The child is appended while still empty; callers fill it through the returned pointer
// afterwards.
vqJson* AppendObject(vqJson* parent, const char* key) {
    auto* child = new vqJson();
    parent->appendObjectToArray(key, child, true);
    return child;
}

}  // namespace

bool CTTPicturePublish::Start(cocos2d::CCNode* node, int classId) {
    if (classId == 0 || !node)
        return false;
    const std::string name = CTTDrawInfo::MakeTimeStampName(".jpg");
    std::string folder = vqApp::GetUserTmpDir();
    if (folder.empty())
        return false;
    // The slash is added only when missing, so "/tmp/u" and "/tmp/u/" lead to the same file.
    const std::string picture = folder + (folder.back() == '/' ? "" : "/") + name;
    std::string cached;
    int64_t size = 0;
    if (!SaveNodeToImageFile(node, picture.c_str()) ||
        !DupFileToDownloadDir(picture, &cached, &size, "imfile", false))
        return false;
    vqJson stat;
    stat.setStdString("name", cached);
    stat.setStdString("real_name", name);
    stat.setInt64("len", size);
    std::string content;
    stat.toString(&content);
    // Logged before the upload begins, so the picture counts in the statistics even when
    // publishing fails later.
    GetClassLogServices().AddBoardPictureStat(content, vq_now());
    auto* publish = new CTTPicturePublish(classId);
    publish->m_strName = std::string(kNamePrefix) + CTTDrawInfo::MakeTimeStampName("");
    const bool started = publish->Upload(cached);
    // Without a running upload Finish will not be reached, so the creation reference is dropped
    // here.
    if (!started)
        publish->release();
    return started;
}

CTTPicturePublish::~CTTPicturePublish() {
    if (m_pTask) {
        // Other holders may keep the task alive beyond this object; without a handler it cannot
        // call back into freed memory.
        m_pTask->ClearHandler();
        m_pTask->release();
    }
}

bool CTTPicturePublish::Upload(const std::string& cached) {
    CUploadTask* task = CUploadTask::create();
    if (!task || !task->Init(cached.c_str(), kAppId, 0, "", 0, 0, 0))
        return false;
    m_pTask = task;
    // Held across frames until OnUploadEvent or the destructor lets it go.
    m_pTask->retain();
    m_pTask->SetHandler(this, event_selector(CTTPicturePublish::OnUploadEvent), nullptr);
    return m_pTask->Start();
}

bool CTTPicturePublish::OnUploadEvent(int state, void*, void*, void*) {
    // Progress reports are passed over; only the two final states end the upload.
    if (state != CBackgroundTask::kDone && state != CBackgroundTask::kFailed)
        return false;
    // Read while the task is still held, since the member is cleared before the result is used.
    const std::string res = m_pTask->GetPath();
    m_pTask->ClearHandler();
    // The task is still reporting: it goes once this frame is over.
    m_pTask->autorelease();
    // Cleared so that the destructor, which Finish may trigger below, does not release the task a
    // second time.
    m_pTask = nullptr;
    if (state == CBackgroundTask::kDone)
        Publish(res);
    else
        Finish(false);
    return true;
}

void CTTPicturePublish::MakeBody(vqJson* out, const std::string& res, const std::string& noticeName,
                                 int64_t now, int classId) {
    // Written member by member: a reference holding a quote still gives valid JSON.
    vqJson& body = *out;
    // The notice runs for one day: with now at 1700000000 the end is 1700086400.
    body.setInt64("end_time", now + kNoticeSeconds);
    body.setInt("start_time", 0);
    body.setStdString("p_name", noticeName);
    body.setBool("resubmit", false);
    body.setInt("flower", 0);
    body.setInt("sms_type", 0);
    body.setString("sms_text", "");
    vqJson* homework = Member(&body, "homework");
    homework->setString("hw_id", "");
    homework->setStdString("hw_name", noticeName);
    const std::vector<const char*> tags{"all", "notice"};
    homework->addStringVector("hw_tags", &tags);
    vqJson* content = Member(homework, "hw_content");
    content->setString("type", "offline");
    content->setString("subtype", kSubtype);
    // The content's "data" array gets two entries in this order: the select block with the
    // comment, then the image block with the picture.
    vqJson* select = AppendObject(content, "data");
    select->setString("type", "select");
    vqJson* comment = Member(select, "data");
    comment->setString("type", "comment");
    comment->setInt("select", 0);
    comment->setBool("noedit", true);
    vqJson* image = AppendObject(content, "data");
    image->setString("type", "image");
    vqJson* images = Member(image, "data");
    vqJson* picture = AppendObject(images, "images");
    picture->setStdString("res", res);
    picture->setStdString("name", res);
    images->setInt("showstyle", 2);
    images->setBool("canpreview", true);
    content->setEmptyArray("exam_list");
    vqJson* group = AppendObject(&body, "groups");
    group->setInt("group_id", classId);
    group->setInt("group_type", kGroupType);
}

void CTTPicturePublish::Publish(const std::string& res) {
    CVQHttpClient* client = GetRunningApiClient();
    vqJson body;
    MakeBody(&body, res, m_strName, vq_now(), m_nClassId);
    // A request that was not accepted brings no reply, so the failure is reported here.
    if (!client || !client->RequestJsonBody(kPath, this, httpresponse_selector(CTTPicturePublish::OnReply),
                                            nullptr, true, &body))
        Finish(false);
}

void CTTPicturePublish::OnReply(int status, vqHttpResponse* response, void*) {
    Finish(IsPublished(status, response ? response->getJson() : nullptr));
}

bool CTTPicturePublish::IsPublished(int status, vqJson* reply) {
    if (status != 200 || !reply)
        return false;
    // "result" wins when both are present: {"result":1,"code":0} is a failure, {"code":0} a
    // success, and a reply with neither a failure.
    const char* key = reply->findNode("result", false) ? "result" : "code";
    return reply->findNode(key, false) && reply->getInt(key, -1) == 0;
}

void CTTPicturePublish::Finish(bool published) {
    ShowAutoClearMsg(published ? kPublished : kFailed);
    // Must stay last: this can be the final reference, after which no member may be touched.
    release();
}
