/*
 * Turns one activity work into a feed item. ParseJson reads the work's fields and then its
 * content, first with the plain reader and, when that declines, as a json document. WriteItem
 * builds the item from the fields and lets main write the "object" list. main points at the
 * attachments and names of its owner, and its object or text lives in m_content or contentText, so
 * these must stay in place until the item is written. On the document path the main object moves
 * into the item, so it can be written just once.
 */
#include "features/classmoments/CClassMomentsActivityInfo.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/classmoments/vqFeedItemWriter.h"
#include "features/classmoments/vqPlainWorkContent.h"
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
// Keeps bits 8 to 13 of "award_type": 0x1205 becomes 0x1200.
constexpr int kAwardMask = 0x3f00;

// "YYYY-MM-DD hh:mm:ss" of a clock reading taken as UTC. Every work of a page is dated, so years of four
// digits skip printf's format parsing.
std::string UtcClockText(int64_t reading) {
    const time_t seconds = static_cast<time_t>(reading);
    struct tm clock {};
    gmtime_r(&seconds, &clock);
    const int year = clock.tm_year + 1900;
    // The fixed template has room for four year digits and no sign, so other years go through
    // snprintf, whose field can widen.
    if (year < 0 || year > 9999) {
        char text[64];
        std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", year, clock.tm_mon + 1,
                      clock.tm_mday, clock.tm_hour, clock.tm_min, clock.tm_sec);
        return text;
    }
    char text[] = "0000-00-00 00:00:00";
    // Fills the digits from the last to the first, padding with zeros: put(5, 7, 2) writes "07" at
    // positions 5 and 6. The template's separators are left alone.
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

}  // namespace

CClassMomentsActivityMainInfo::CClassMomentsActivityMainInfo(const vqAttachmentList* attachments,
                                                             const std::string* activityName,
                                                             const std::string* workName)
    : m_attachments(attachments), m_activityName(activityName), m_workName(workName) {}

CClassMomentsActivityMainInfo::~CClassMomentsActivityMainInfo() = default;

bool CClassMomentsActivityMainInfo::ParseJson(vqJson* object) {
    ReadFields(object);
    // Kept as a pointer, not copied. The text and pictures are cleared with it, so nothing of an
    // earlier read is mixed into the item.
    m_object = object;
    m_objectText = std::string_view();
    m_listPictures.clear();
    if (std::vector<vqJsonNode*>* list = object->getArray("imagelist")) {
        for (vqJsonNode* node : *list) {
            // These pictures are appended as they stand, without the minimum size that ParseList
            // asks of attachments.
            vqJson* picture = node ? node->getObject() : nullptr;
            if (picture)
                CArtShowAttachmentInformation::AppendPicture(&m_listPictures, picture->getString("rsc", ""),
                                                             picture->getInt("w", 0),
                                                             picture->getInt("h", 0));
        }
    }
    return true;
}

void CClassMomentsActivityMainInfo::ReadPlain(vqPlainWorkContent* content) {
    // Assigns the base part alone, so the pointers to the owner's attachments and names stay as
    // the constructor set them.
    static_cast<vqClassMomentsWorkContent&>(*this) = std::move(content->main);
    // A null object marks the plain path: HoldsObject is then false and WriteFeedObject writes the
    // text instead.
    m_object = nullptr;
    m_objectText = content->mainText;
    m_listPictures = std::move(content->mainPictures);
}

namespace {

// How a work's main object of a type shows in the feed: its entry kind, the member that carries the object
// written out (none for a picture work), and which pictures lead the attachments.
struct ObjectLook {
    enum Lead { kNone, kMainPicture, kOwnList };
    int objectType;
    const char* contentKey;
    Lead lead;
};

ObjectLook LookOf(int type) {
    switch (type) {
        case 10:
            return {7, "edit", ObjectLook::kNone};
        case 20:
            return {2, nullptr, ObjectLook::kMainPicture};
        case 21:
            return {2, nullptr, ObjectLook::kOwnList};
        case 22:
            return {3, "voice", ObjectLook::kNone};
        case 23:
            return {9, "voiceimage", ObjectLook::kNone};
        case 30:
            return {6, "video", ObjectLook::kNone};
        case 51:
            return {8, "doclist", ObjectLook::kNone};
        // Object type 0 does not reach the item: WriteFeedObject replaces it with 2 or writes
        // nothing.
        default:
            return {0, nullptr, ObjectLook::kMainPicture};
    }
}

}  // namespace

bool CClassMomentsActivityMainInfo::CarriesObjectText(int type) {
    return LookOf(type).contentKey != nullptr;
}

void CClassMomentsActivityMainInfo::WriteFeedObject(vqFeedItemWriter* item) const {
    ObjectLook look = LookOf(type);
    if (look.objectType == 0) {
        // Any other type shows as a picture work, when it names a picture.
        if (resource.empty())
            return;
        look.objectType = 2;
    }
    // The work's own pictures lead, the attachments follow, all in one text.
    std::string pictures;
    // Type 20 and the unlisted types take the single resource, type 21 the list gathered from
    // "imagelist". The others start empty, so their "images" names attachments alone.
    if (look.lead == ObjectLook::kMainPicture && !resource.empty())
        CArtShowAttachmentInformation::AppendPicture(&pictures, resource, width, height);
    else if (look.lead == ObjectLook::kOwnList)
        pictures = m_listPictures;
    CArtShowAttachmentInformation::AppendPictures(m_attachments, &pictures);
    item->BeginList("object").BeginObject().Int("type", look.objectType);
    // "images" only when there is a picture to name.
    if (!pictures.empty())
        item->Text("images", pictures);
    // The object is written out while its members are still in place; WriteItem moves them away
    // with TakeObject after this.
    if (look.contentKey && m_object) {
        std::string objectText;
        m_object->toString(&objectText);
        item->Text(look.contentKey, objectText);
    }
    item->Text("text", std::string(GetRscString("@classspace_label_huodong_title_new", "")) + *m_activityName)
        .Text("note", *m_workName);
    // On the plain path "share" is written here. On the document path WriteItem adds it to the
    // finished item, so one of the two places supplies it.
    if (!m_object && !m_objectText.empty())
        item->Json("share", m_objectText);
    // Closes the content object, then the list around it.
    item->End().End();
}

std::unique_ptr<vqJson> CClassMomentsActivityMainInfo::TakeObject() {
    auto taken = std::make_unique<vqJson>();
    // The pointer stays set after the move, so HoldsObject remains true although the object is now
    // empty.
    if (m_object)
        taken->moveNodesFrom(nullptr, m_object);
    return taken;
}

CClassMomentsActivityInfo::CClassMomentsActivityInfo() = default;
CClassMomentsActivityInfo::~CClassMomentsActivityInfo() = default;

bool CClassMomentsActivityInfo::ParseJson(vqJson* work) {
    if (!work)
        return false;
    // The enumerators and kKeys must keep the same order, since a field's number is also the
    // position of its key and its node. A new key goes into both at the same place, before
    // kFields, which is the count.
    enum Field {
        kWork,
        kActivity,
        kArea,
        kSchool,
        kClass,
        kAuthor,
        kState,
        kContent,
        kSubmitted,
        kScore,
        kScores,
        kLikes,
        kComments,
        kAward,
        kFlowers,
        kWorkType,
        kActivityName,
        kFlags,
        kFields
    };
    static constexpr std::string_view kKeys[kFields] = {
        "ua_id",        "active_id",  "area_id",      "school_id", "class_id",    "user_id",
        "active_state", "ua_content", "submit_time",  "score",     "cnt_score",   "good",
        "cnt_comment",  "award_type", "award_flower", "work_type", "active_name", "action_flag"};
    vqJsonNode* fields[kFields];
    work->findNodes(kKeys, kFields, fields);
    const auto number = [&fields](Field field, int absent) { return vqJson::IntOf(fields[field], absent); };
    workId = number(kWork, 0);
    activityId = number(kActivity, 0);
    // Checked before the other fields are read, so a refused work leaves them as they were.
    if (workId == 0 || activityId == 0)
        return false;
    areaId = number(kArea, 0);
    schoolId = number(kSchool, 0);
    classId = number(kClass, 0);
    author = number(kAuthor, 0);
    // A missing state reads as 2 and so counts as not finished.
    finished = number(kState, 2) == kFinishedState;
    contentText = vqJson::StringOf(fields[kContent], "");
    // The clock reading is kept as UTC, so the text shown is the same in every zone.
    submitTime = vqJson::Int64Of(fields[kSubmitted], 0);
    score = number(kScore, 0);
    scoreCount = number(kScores, 0);
    likes = number(kLikes, 0);
    commentCount = number(kComments, 0);
    awardType = number(kAward, 0) & kAwardMask;
    awardFlowers = number(kFlowers, 0);
    workType = number(kWorkType, 0);
    activityName = vqJson::StringOf(fields[kActivityName], "");
    actionFlags = number(kFlags, 3);
    vqPlainWorkContent plain;
    // When Read declines, the content is parsed as a document below. After a plain read
    // contentText must not change, as main keeps a view into it.
    if (plain.Read(contentText)) {
        // The main object stays text, within contentText, until the feed item reads it.
        workName = std::move(plain.name);
        // With nothing held yet the whole vector changes hands at once; otherwise the new pictures
        // go behind the earlier ones.
        if (attachments.empty())
            attachments.swap(plain.attachments);
        else
            std::move(plain.attachments.begin(), plain.attachments.end(), std::back_inserter(attachments));
        // main gets addresses of members of this object, so this object must not move in memory
        // while main is in use.
        main = std::make_unique<CClassMomentsActivityMainInfo>(&attachments, &activityName, &workName);
        main->ReadPlain(&plain);
        return true;
    }
    // Kept in a member rather than a local, because main points to an object inside this document.
    m_content = std::make_unique<vqJson>();
    if (!m_content->parse(contentText.c_str()))
        return false;
    workName = m_content->getString("name", "");
    vqJson* attachment = m_content->getObject("attachment", false);
    // A content without attachments is accepted, as ParseList ignores a null array; a content
    // without a main object is refused below.
    CArtShowAttachmentInformation::ParseList(attachment ? attachment->getArray("imagelist") : nullptr,
                                             &attachments);
    vqJson* mainObject = m_content->getObject("main", false);
    if (!mainObject)
        return false;
    main = std::make_unique<CClassMomentsActivityMainInfo>(&attachments, &activityName, &workName);
    return main->ParseJson(mainObject);
}

std::unique_ptr<vqJson> CClassMomentsActivityInfo::WriteItem() {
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
        return nullptr;
    // A main object read as a document moves into the item rather than being written out and read again.
    std::vector<vqJsonNode*>* objects = main && main->HoldsObject() ? built->getArray("object") : nullptr;
    // WriteFeedObject adds one content object, so the last entry is the one it wrote. When the
    // type had nothing to show there is no entry, and the main object stays in m_content.
    if (objects && !objects->empty())
        objects->back()->getObject()->setObject("share", main->TakeObject().release(), true);
    return built;
}
