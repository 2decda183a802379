#include "features/training/records/CTrainingInfo.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCString.h"
#include "features/training/records/CTrainingLessonInfo.h"
#include "features/training/records/CTrainingTeacherInfo.h"
#include "features/training/records/vqTrainingJson.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;
using vqTrainingJson::SetIfNotEmpty;

namespace {

constexpr size_t kMaxTagWords = 5;

// The element's objects, at most max of them.
std::vector<vqJson*> ObjectsOf(std::vector<vqJsonNode*>* elements, size_t max) {
    std::vector<vqJson*> objects;
    for (vqJsonNode* element : elements ? *elements : std::vector<vqJsonNode*>{})
        if (objects.size() < max && element && element->kind == vqJsonNode::kObject && element->getObject())
            objects.push_back(element->getObject());
    return objects;
}

template <class T>
void ReadSubRecords(std::vector<vqJsonNode*>* elements, CCRetainedList<T>* out, int* nextNumber) {
    *nextNumber = 1;
    out->clear();
    for (vqJson* element : ObjectsOf(elements, CTrainingInfo::kMaxSubRecords)) {
        T* record = T::create();
        if (!record->InitFromJson(element))
            continue;
        out->append(record);
        if (record->order < INT32_MAX)
            *nextNumber = std::max(*nextNumber, record->order + 1);
    }
}

template <class T>
void WriteSubRecords(vqJson* json, const char* key, const CCRetainedList<T>& records, bool draftForm) {
    json->setEmptyArray(key);
    for (T* record : records) {
        auto* item = new vqJson();
        if (record->SaveToJson(item, draftForm))
            json->appendObjectToArray(key, item, true);
        else
            delete item;
    }
}

void Hash(unsigned* hash, const std::string& text) {
    // FNV-1a over the bytes, then a separator so that moved text between fields changes the hash.
    for (unsigned char c : text)
        *hash = (*hash ^ c) * 16777619u;
    *hash = (*hash ^ 0xFFu) * 16777619u;
}

void Hash(unsigned* hash, int value) {
    Hash(hash, std::to_string(value));
}

}  // namespace

void SplitTagWords(const std::string& text, CCArray* words) {
    size_t at = 0;
    while (words && words->count() < kMaxTagWords && at < text.size()) {
        const size_t blank = text.find(' ', at);
        const size_t end = blank == std::string::npos ? text.size() : blank;
        if (end > at)
            words->addObject(CCString::create(text.substr(at, end - at)));
        at = text.find_first_not_of(' ', end);
        if (at == std::string::npos)
            break;
    }
}

CTrainingInfo* CTrainingInfo::create() {
    auto* info = new CTrainingInfo();
    info->autorelease();
    return info;
}

CTrainingInfo::~CTrainingInfo() {
    vqApp::CancelRequestsOf(this);
}

void CTrainingInfo::readTypes(vqJson* json) {
    std::vector<int> read;
    json->getIntVector("types", &read);
    for (int type : read)
        if (types.size() < kMaxTypes)
            types.push_back(type);
}

void CTrainingInfo::readArea(vqJson* json) {
    tag = json->getInt("tag", 0);
    gradeCode = json->getInt("grade_code", 0);
    province = json->getInt("province", 0);
    city = json->getInt("city", 0);
    county = json->getInt("county", 0);
    position = CGPSPosInfo::Checked(vqTrainingJson::NumberOr(json, "lon", CGPSPosInfo::kUnknown),
                                    vqTrainingJson::NumberOr(json, "lat", CGPSPosInfo::kUnknown));
}

void CTrainingInfo::readTexts(vqJson* json, const char* nameKey) {
    name = json->getString(nameKey, "");
    abstract = json->getString("abs", "");
    poster = json->getString("poster", "");
    posterWidth = json->getInt("posterw", 0);
    posterHeight = json->getInt("posterh", 0);
    block = json->getString("block", "");
    keyWords = json->getString("key", "");
    gift = json->getString("gift", "");
    phoneCallGift = json->getString("phonecallgift", "");
}

bool CTrainingInfo::InitFromJson(vqJson* json) {
    if (!json)
        return false;
    id = json->getInt("id", 0);
    userId = json->getInt("user_id", 0);
    ownerId = json->getInt("owner_id", userId);
    sellerId = json->getInt("seller_id", userId);
    types.clear();
    readTypes(json);
    if (types.empty() && json->getInt("type", 0) != 0)
        types.push_back(json->getInt("type", 0));
    readArea(json);
    readTexts(json, "name");
    starScore.Load(json, "star");
    effectScore.Load(json, "effect");
    teacherScore.Load(json, "teacher");
    environmentScore.Load(json, "environment");
    commentCount = json->getInt("comment_cnt", 0);
    address = json->getString("addr", "");
    addressNote = json->getString("addr_note", "");
    phone = json->getString("phone", "");
    openTime = json->getString("opentime", "");
    posters = vqTrainingJson::ParseTextMember(json, "posters");
    ReadLessons(json);
    ReadTeachers(json);
    intro = vqTrainingJson::TextOrObject(json, "intro");
    // Distances that are no number of metres keep the one known before.
    const double metres = vqTrainingJson::NumberOr(json, "distance", distance);
    if (std::isfinite(metres) && metres >= -1 && metres < INT32_MAX)
        distance = static_cast<int>(metres);
    return id != 0 && !name.empty();
}

void CTrainingInfo::ReadLessons(vqJson* json, const char* key) {
    ReadSubRecords(json->getArray(key), &lessons, &nextLessonNumber);
}

void CTrainingInfo::ReadTeachers(vqJson* json) {
    std::vector<vqJsonNode*>* elements = json->getArray("teachers");
    vqJson parsed;
    if (!elements) {
        const std::string text = json->getString("teachers", "");
        vqJsonNode* first = !text.empty() && text.size() <= vqTrainingJson::kMaxDocumentText &&
                                    parsed.parse(text.c_str())
                                ? parsed.getNodeAt(0)
                                : nullptr;
        if (first && first->kind == vqJsonNode::kArray)
            elements = first->getArray();
    }
    if (!elements)
        elements = json->getArray("teachers_list");
    ReadSubRecords(elements, &teachers, &nextTeacherNumber);
}

void CTrainingInfo::WriteLessons(vqJson* json, bool draftForm) {
    WriteSubRecords(json, "lessons", lessons, draftForm);
}

void CTrainingInfo::WriteTeachers(vqJson* json, bool draftForm) {
    WriteSubRecords(json, "teachers", teachers, draftForm);
}

bool CTrainingInfo::InitFromEditorJson(vqJson* json) {
    id = json->getInt("id", 0);
    readTypes(json);
    readArea(json);
    readTexts(json, "title");
    address = json->getString("addr", "");
    addressNote = json->getString("addr_note", "");
    phone = json->getString("phone", "");
    openTime = json->getString("opentime", "");
    posters = vqTrainingJson::CopyObjectMember(json, "posters");
    ReadLessons(json, "lessons");
    ReadTeachers(json);
    intro = json->getString("intro", "");
    return true;
}

bool CTrainingInfo::SaveToEditorJson(vqJson* json) {
    json->setInt("id", id);
    json->addIntVector("types", &types);
    json->setInt("tag", tag);
    json->setInt("grade_code", gradeCode);
    json->setInt("province", province);
    json->setInt("city", city);
    json->setInt("county", county);
    json->setFloat("lon", position.lon);
    json->setFloat("lat", position.lat);
    SetIfNotEmpty(json, "title", name);
    SetIfNotEmpty(json, "abs", abstract);
    json->setStdString("poster", poster);
    json->setInt("posterw", posterWidth);
    json->setInt("posterh", posterHeight);
    SetIfNotEmpty(json, "block", block);
    SetIfNotEmpty(json, "key", keyWords);
    SetIfNotEmpty(json, "gift", gift);
    SetIfNotEmpty(json, "phonecallgift", phoneCallGift);
    SetIfNotEmpty(json, "addr", address);
    SetIfNotEmpty(json, "addr_note", addressNote);
    SetIfNotEmpty(json, "phone", phone);
    SetIfNotEmpty(json, "opentime", openTime);
    if (posters)
        json->setObject("posters", posters->clone(), true);
    WriteLessons(json, true);
    WriteTeachers(json, true);
    SetIfNotEmpty(json, "intro", intro);
    return true;
}

void CTrainingInfo::Copy(const CTrainingInfo& other) {
    if (&other == this)
        return;
    id = other.id;
    userId = other.userId;
    ownerId = other.ownerId;
    sellerId = other.sellerId;
    types = other.types;
    tag = other.tag;
    gradeCode = other.gradeCode;
    province = other.province;
    city = other.city;
    county = other.county;
    position = other.position;
    name = other.name;
    abstract = other.abstract;
    poster = other.poster;
    posterWidth = other.posterWidth;
    posterHeight = other.posterHeight;
    block = other.block;
    keyWords = other.keyWords;
    gift = other.gift;
    phoneCallGift = other.phoneCallGift;
    starScore = other.starScore;
    effectScore = other.effectScore;
    teacherScore = other.teacherScore;
    environmentScore = other.environmentScore;
    address = other.address;
    addressNote = other.addressNote;
    phone = other.phone;
    openTime = other.openTime;
    posters.reset(other.posters ? other.posters->clone() : nullptr);
    teachers.clear();
    for (CTrainingTeacherInfo* teacher : other.teachers)
        teachers.append(teacher);
    lessons.clear();
    for (CTrainingLessonInfo* lesson : other.lessons)
        lessons.append(lesson);
    intro = other.intro;
    distance = other.distance;
    commentCount = other.commentCount;
    nextTeacherNumber = other.nextTeacherNumber;
    nextLessonNumber = other.nextLessonNumber;
    detailRead = other.detailRead;
}

void CTrainingInfo::CopyWithOwnSubRecords(const CTrainingInfo& other) {
    if (&other == this)
        return;
    Copy(other);
    teachers.clear();
    for (CTrainingTeacherInfo* teacher : other.teachers) {
        CTrainingTeacherInfo* copy = CTrainingTeacherInfo::create();
        copy->Copy(*teacher);
        teachers.append(copy);
    }
    lessons.clear();
    for (CTrainingLessonInfo* lesson : other.lessons) {
        CTrainingLessonInfo* copy = CTrainingLessonInfo::create();
        copy->Copy(*lesson);
        lessons.append(copy);
    }
}

bool CTrainingInfo::CanManage() const {
    if (GetSessionDataServices().HasAppPower(kAppId, county, -1))
        return true;
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const int me = user ? user->m_nUserID : 0;
    return me != 0 && (me == userId || me == ownerId || me == sellerId);
}

bool CTrainingInfo::IsVisitor() const {
    return !CanManage();
}

unsigned CTrainingInfo::ContentHash() const {
    unsigned hash = 2166136261u;
    for (const std::string* text : {&name, &abstract, &poster, &block, &keyWords, &gift, &phoneCallGift})
        Hash(&hash, *text);
    for (int value : {tag, starScore.sum, starScore.count, commentCount, distance, posterWidth, posterHeight})
        Hash(&hash, value);
    return hash;
}
