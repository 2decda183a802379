#include "features/classmoments/CClassMomentsActivityInfo.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "runtime/vqTextTables.h"

#include <cstdio>
#include <ctime>

namespace {

constexpr int kFinishedState = 3;
constexpr int kAwardMask = 0x3f00;

// "images" only when there is a picture to name.
void SetPictures(vqJson* object, const std::string& pictures) {
    if (!pictures.empty())
        object->setStdString("images", pictures);
}

}  // namespace

CClassMomentsActivityMainInfo::CClassMomentsActivityMainInfo(const vqAttachmentList* attachments,
                                                             const std::string& activityName,
                                                             const std::string& work)
    : workName(work), m_attachments(attachments) {
    title = std::string(GetRscString("@classspace_label_huodong_title_new", "")) + activityName;
}

CClassMomentsActivityMainInfo::~CClassMomentsActivityMainInfo() = default;

bool CClassMomentsActivityMainInfo::ParseJson(vqJson* object) {
    ReadContent(object);
    return true;
}

void CClassMomentsActivityMainInfo::AppendFeedObject(vqJson* item) const {
    const std::string attached = CArtShowAttachmentInformation::PicturesText(m_attachments);
    auto object = std::make_unique<vqJson>();
    std::string mainPicture;
    if (!resource.empty())
        CArtShowAttachmentInformation::AppendPicture(&mainPicture, resource, width, height);
    const std::string withAttachments = attached.empty()      ? mainPicture
                                        : mainPicture.empty() ? attached
                                                              : mainPicture + "|" + attached;
    switch (type) {
        case 10:
            object->setInt("type", 7);
            SetPictures(object.get(), attached);
            object->setStdString("edit", CopyText());
            break;
        case 20:
            object->setInt("type", 2);
            SetPictures(object.get(), withAttachments);
            break;
        case 21: {
            object->setInt("type", 2);
            std::string pictures;
            std::vector<vqJsonNode*>* list = m_copy ? m_copy->getArray("imagelist") : nullptr;
            if (list) {
                for (vqJsonNode* node : *list) {
                    vqJson* picture = node ? node->getObject() : nullptr;
                    if (picture)
                        CArtShowAttachmentInformation::AppendPicture(&pictures, picture->getString("rsc", ""),
                                                                     picture->getInt("w", 0),
                                                                     picture->getInt("h", 0));
                }
            }
            if (!attached.empty())
                pictures += (pictures.empty() ? "" : "|") + attached;
            SetPictures(object.get(), pictures);
            break;
        }
        case 22:
            object->setInt("type", 3);
            SetPictures(object.get(), attached);
            object->setStdString("voice", CopyText());
            break;
        case 23:
            object->setInt("type", 9);
            SetPictures(object.get(), attached);
            object->setStdString("voiceimage", CopyText());
            break;
        case 30:
            object->setInt("type", 6);
            SetPictures(object.get(), attached);
            object->setStdString("video", CopyText());
            break;
        case 51:
            object->setInt("type", 8);
            SetPictures(object.get(), attached);
            object->setStdString("doclist", CopyText());
            break;
        default:
            if (resource.empty())
                return;
            object->setInt("type", 2);
            SetPictures(object.get(), withAttachments);
            break;
    }
    object->setStdString("text", title);
    object->setStdString("note", workName);
    if (m_copy)
        object->setObject("share", CloneCopy(), true);
    item->setEmptyArray("object");
    item->appendObjectToArray("object", object.release(), true);
}

CClassMomentsActivityInfo::CClassMomentsActivityInfo() = default;
CClassMomentsActivityInfo::~CClassMomentsActivityInfo() = default;

bool CClassMomentsActivityInfo::ParseJson(vqJson* work) {
    if (!work)
        return false;
    workId = work->getInt("ua_id", 0);
    activityId = work->getInt("active_id", 0);
    if (workId == 0 || activityId == 0)
        return false;
    areaId = work->getInt("area_id", 0);
    schoolId = work->getInt("school_id", 0);
    classId = work->getInt("class_id", 0);
    author = work->getInt("user_id", 0);
    finished = work->getInt("active_state", 2) == kFinishedState;
    contentText = work->getString("ua_content", "");
    // The clock reading is kept as UTC, so the text shown is the same in every zone.
    submitTime = work->getInt64("submit_time", 0);
    score = work->getInt("score", 0);
    scoreCount = work->getInt("cnt_score", 0);
    likes = work->getInt("good", 0);
    commentCount = work->getInt("cnt_comment", 0);
    awardType = work->getInt("award_type", 0) & kAwardMask;
    awardFlowers = work->getInt("award_flower", 0);
    workType = work->getInt("work_type", 0);
    activityName = work->getString("active_name", "");
    actionFlags = work->getInt("action_flag", 3);
    vqJson content;
    if (!content.parse(contentText.c_str()))
        return false;
    workName = content.getString("name", "");
    vqJson* attachment = content.getObject("attachment", false);
    CArtShowAttachmentInformation::ParseList(attachment ? attachment->getArray("imagelist") : nullptr,
                                             &attachments);
    vqJson* mainObject = content.getObject("main", false);
    if (!mainObject)
        return false;
    main = std::make_unique<CClassMomentsActivityMainInfo>(&attachments, activityName, workName);
    return main->ParseJson(mainObject);
}

void CClassMomentsActivityInfo::AppendToFeedList(vqJson* cache) const {
    auto item = std::make_unique<vqJson>();
    item->setInt("row_id", 1);
    item->setInt("user_id", author);
    item->setInt("ua_id", workId);
    item->setInt("seltype", 5);
    item->setInt("CampaignID", activityId);
    const time_t seconds = static_cast<time_t>(submitTime);
    struct tm clock {};
    gmtime_r(&seconds, &clock);
    char time[48];
    std::snprintf(time, sizeof(time), "%04d-%02d-%02d %02d:%02d:%02d", clock.tm_year + 1900, clock.tm_mon + 1,
                  clock.tm_mday, clock.tm_hour, clock.tm_min, clock.tm_sec);
    item->setString("publish_time", time);
    item->setInt("thumb_up_num", likes);
    item->setInt("cnt_comment", commentCount);
    item->setInt("action_flag", actionFlags);
    if (main)
        main->AppendFeedObject(item.get());
    cache->appendObjectToArray("list", item.release(), true);
}
