#include "features/classmoments/CClassMomentsActivityInfo.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqJsonPullReader.h"
#include "features/classmoments/vqFeedItemWriter.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr int kFinishedState = 3;
constexpr int kAwardMask = 0x3f00;

// "YYYY-MM-DD hh:mm:ss" of a clock reading taken as UTC. Every work of a page is dated, so years of four
// digits skip printf's format parsing.
std::string UtcClockText(int64_t reading) {
    const time_t seconds = static_cast<time_t>(reading);
    struct tm clock {};
    gmtime_r(&seconds, &clock);
    const int year = clock.tm_year + 1900;
    if (year < 0 || year > 9999) {
        char text[64];
        std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", year, clock.tm_mon + 1,
                      clock.tm_mday, clock.tm_hour, clock.tm_min, clock.tm_sec);
        return text;
    }
    char text[] = "0000-00-00 00:00:00";
    const auto put = [&text](size_t at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + static_cast<size_t>(i)] = static_cast<char>('0' + value % 10);
    };
    put(0, year, 4);
    put(5, clock.tm_mon + 1, 2);
    put(8, clock.tm_mday, 2);
    put(11, clock.tm_hour, 2);
    put(14, clock.tm_min, 2);
    put(17, clock.tm_sec, 2);
    return text;
}

// What a work takes from its content text, read plainly (see vqJsonPullReader): the main object stays text.
struct PlainWorkContent {
    std::string name;
    vqAttachmentList attachments;
    std::string_view main;
};

// Repeated keys and values of other kinds than these readers take are left to the document.
bool ReadText(vqJsonPullReader* reader, bool* seen, std::string* out) {
    std::string_view text;
    std::string storage;
    if (*seen || !reader->viewText(&text, &storage))
        return false;
    *seen = true;
    out->assign(text);
    return true;
}

bool ReadInteger(vqJsonPullReader* reader, bool* seen, int* out) {
    int64_t value = 0;
    if (*seen || !reader->readInteger(&value))
        return false;
    *seen = true;
    *out = static_cast<int>(value);
    return true;
}

bool ReadPicture(vqJsonPullReader* reader, vqAttachmentList* out) {
    if (!reader->enterObject())
        return false;
    std::string resource;
    int width = 0;
    int height = 0;
    bool seen[3] = {};
    std::string_view key;
    while (reader->nextKey(&key)) {
        const bool read = vqJsonPullReader::sameKey(key, "rsc") ? ReadText(reader, &seen[0], &resource)
                          : vqJsonPullReader::sameKey(key, "w") ? ReadInteger(reader, &seen[1], &width)
                          : vqJsonPullReader::sameKey(key, "h") ? ReadInteger(reader, &seen[2], &height)
                                                                : reader->skipValue();
        if (!read)
            return false;
    }
    auto picture = std::make_unique<CArtShowAttachmentInformation>();
    if (!reader->failed() && picture->Set(std::move(resource), width, height))
        out->push_back(std::move(picture));
    return !reader->failed();
}

bool ReadAttachment(vqJsonPullReader* reader, bool* seen, vqAttachmentList* out) {
    if (*seen || !reader->enterObject())
        return false;
    *seen = true;
    bool sawList = false;
    std::string_view key;
    while (reader->nextKey(&key)) {
        if (!vqJsonPullReader::sameKey(key, "imagelist")) {
            if (!reader->skipValue())
                return false;
            continue;
        }
        if (sawList || !reader->enterArray())
            return false;
        sawList = true;
        while (reader->nextElement()) {
            if (!ReadPicture(reader, out))
                return false;
        }
        if (reader->failed())
            return false;
    }
    return !reader->failed();
}

bool ReadPlainly(std::string_view text, PlainWorkContent* out) {
    vqJsonPullReader reader(text);
    if (!reader.enterObject())
        return false;
    bool sawName = false;
    bool sawAttachment = false;
    bool sawMain = false;
    std::string_view key;
    while (reader.nextKey(&key)) {
        bool read = false;
        if (vqJsonPullReader::sameKey(key, "name")) {
            read = ReadText(&reader, &sawName, &out->name);
        } else if (vqJsonPullReader::sameKey(key, "attachment")) {
            read = ReadAttachment(&reader, &sawAttachment, &out->attachments);
        } else if (vqJsonPullReader::sameKey(key, "main")) {
            read = !sawMain && reader.atObject() && reader.viewValue(&out->main);
            sawMain = true;
        } else {
            read = reader.skipValue();
        }
        if (!read)
            return false;
    }
    return sawMain && reader.finish();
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
    ReadFields(object);
    m_object = object;
    m_listPictures.clear();
    if (std::vector<vqJsonNode*>* list = object->getArray("imagelist")) {
        for (vqJsonNode* node : *list) {
            vqJson* picture = node ? node->getObject() : nullptr;
            if (picture)
                CArtShowAttachmentInformation::AppendPicture(&m_listPictures, picture->getString("rsc", ""),
                                                             picture->getInt("w", 0),
                                                             picture->getInt("h", 0));
        }
    }
    return true;
}

void CClassMomentsActivityMainInfo::WriteFeedObject(vqFeedItemWriter* item) const {
    // The work's own pictures lead, the attachments follow, all in one text.
    std::string pictures;
    const auto appendMainPicture = [this, &pictures] {
        if (!resource.empty())
            CArtShowAttachmentInformation::AppendPicture(&pictures, resource, width, height);
    };
    int objectType = 0;
    const char* contentKey = nullptr;
    switch (type) {
        case 10:
            objectType = 7;
            contentKey = "edit";
            break;
        case 20:
            objectType = 2;
            appendMainPicture();
            break;
        case 21:
            objectType = 2;
            pictures = m_listPictures;
            break;
        case 22:
            objectType = 3;
            contentKey = "voice";
            break;
        case 23:
            objectType = 9;
            contentKey = "voiceimage";
            break;
        case 30:
            objectType = 6;
            contentKey = "video";
            break;
        case 51:
            objectType = 8;
            contentKey = "doclist";
            break;
        default:
            if (resource.empty())
                return;
            objectType = 2;
            appendMainPicture();
            break;
    }
    CArtShowAttachmentInformation::AppendPictures(m_attachments, &pictures);
    item->BeginList("object").BeginObject().Int("type", objectType);
    // "images" only when there is a picture to name.
    if (!pictures.empty())
        item->Text("images", pictures);
    if (contentKey) {
        std::string objectText;
        m_object->toString(&objectText);
        item->Text(contentKey, objectText);
    }
    item->Text("text", title).Text("note", workName);
    item->End().End();
}

std::unique_ptr<vqJson> CClassMomentsActivityMainInfo::TakeObject() {
    auto taken = std::make_unique<vqJson>();
    taken->moveNodesFrom(nullptr, m_object);
    return taken;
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
    m_content = std::make_unique<vqJson>();
    vqJson* mainObject = nullptr;
    PlainWorkContent plain;
    if (ReadPlainly(contentText, &plain)) {
        // Only the main object is kept as a document: it moves into the feed item.
        workName = std::move(plain.name);
        std::move(plain.attachments.begin(), plain.attachments.end(), std::back_inserter(attachments));
        m_content->parse(std::string(plain.main).c_str());
        mainObject = m_content.get();
    } else {
        if (!m_content->parse(contentText.c_str()))
            return false;
        workName = m_content->getString("name", "");
        vqJson* attachment = m_content->getObject("attachment", false);
        CArtShowAttachmentInformation::ParseList(attachment ? attachment->getArray("imagelist") : nullptr,
                                                 &attachments);
        mainObject = m_content->getObject("main", false);
    }
    if (!mainObject)
        return false;
    main = std::make_unique<CClassMomentsActivityMainInfo>(&attachments, activityName, workName);
    return main->ParseJson(mainObject);
}

void CClassMomentsActivityInfo::AppendToFeedList(vqJson* cache) {
    vqFeedItemWriter item;
    item.Int("row_id", 1)
        .Int("user_id", author)
        .Int("ua_id", workId)
        .Int("seltype", 5)
        .Int("CampaignID", activityId);
    item.Text("publish_time", UtcClockText(submitTime))
        .Int("thumb_up_num", likes)
        .Int("cnt_comment", commentCount)
        .Int("action_flag", actionFlags);
    if (main)
        main->WriteFeedObject(&item);
    std::unique_ptr<vqJson> built = item.Finish();
    if (!built)
        return;
    std::vector<vqJsonNode*>* objects = built->getArray("object");
    if (objects && !objects->empty())
        objects->back()->getObject()->setObject("share", main->TakeObject().release(), true);
    cache->appendObjectToArray("list", built.release(), true);
}
