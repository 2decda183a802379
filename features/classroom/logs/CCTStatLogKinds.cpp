#include "features/classroom/logs/CCTStatLogKinds.h"

#include "base/vqClock.h"
#include "base/vqJson.h"
#include "features/classroom/logs/CCTLogKinds.h"
#include "features/classroom/logs/CCTStatLogClock.h"

#include <memory>

namespace {

template <typename Item>
Item* Autoreleased(Item* item) {
    item->autorelease();
    return item;
}

}  // namespace

CCTStatLogSimple::CCTStatLogSimple(int kindType, int kindSubtype) {
    type = kindType;
    subtype = kindSubtype;
    start = CCTStatLogClock::Now();
    end = start;
}

CCTStatLogSimple* CCTStatLogSimple::create(int type, int subtype) {
    return Autoreleased(new CCTStatLogSimple(type, subtype));
}

CCTStatLogFlower* CCTStatLogFlower::create() {
    return Autoreleased(new CCTStatLogFlower());
}

CCTStatLogFlower::~CCTStatLogFlower() {
    if (m_pFlower != nullptr)
        m_pFlower->release();
}

void CCTStatLogFlower::SetFlower(CCTLogRedFlower* flower) {
    if (flower != nullptr)
        flower->retain();
    if (m_pFlower != nullptr)
        m_pFlower->release();
    m_pFlower = flower;
    m_bContentIsFlower = false;
}

void CCTStatLogFlower::AppendContent(std::string* out) {
    if (m_pFlower != nullptr && !m_bContentIsFlower) {
        vqJson record;
        m_pFlower->WriteJson(&record);
        content.clear();
        record.toString(&content);
    }
    CCTStatLogSimple::AppendContent(out);
}

void CCTStatLogFlower::ReadKindJson(vqJson* /*json*/) {
    SetFlower(CCTLogRedFlower::create());
    std::unique_ptr<vqJson> record(new vqJson());
    // A record that reads whole is filed again with the text it came in.
    m_bContentIsFlower = record->parse(content.c_str()) && m_pFlower->ReadJson(record.get());
}

CCTStatLogShake* CCTStatLogShake::create() {
    return Autoreleased(new CCTStatLogShake());
}

void CCTStatLogShake::AppendContent(std::string* out) {
    out->push_back('[');
    for (size_t i = 0; i < studentIds.size(); ++i) {
        out->append(i == 0 ? "{\"user_id\":" : ",{\"user_id\":");
        AppendInteger(out, studentIds[i]);
        AppendNumber(out, "shake_type", shakeType);
        out->push_back('}');
    }
    out->push_back(']');
}

void CCTStatLogShake::ReadKindJson(vqJson* json) {
    studentIds.clear();
    if (vqJsonNode* picks = json->findNode("content", false); picks && picks->kind == vqJsonNode::kArray) {
        for (vqJsonNode* element : *picks->getArray()) {
            if (element->kind != vqJsonNode::kObject)
                continue;
            studentIds.push_back(element->getObject()->getInt("user_id", 0));
            shakeType = element->getObject()->getInt("shake_type", 0);
        }
        start = vq_now();
        end = start;
    }
    vqJson listed;
    listed.addIntVector("studentId", &studentIds);
    content.clear();
    listed.toString(&content);
}

CCTStatLogAnswer* CCTStatLogAnswer::create(int type, int subtype) {
    return Autoreleased(new CCTStatLogAnswer(type, subtype));
}

void CCTStatLogAnswer::AppendKindMembers(std::string* out) {
    if (user > 0)
        AppendNumber(out, "studentId", user);
}

void CCTStatLogAnswer::ReadKindJson(vqJson* json) {
    if (type == kStudentAnswer) {
        student = true;
        user = json->getInt("studentId", 0);
    }
    start = vq_now();
    end = start;
    content = json->getString("content", "");
}

CCTStatLogVideo* CCTStatLogVideo::create() {
    return Autoreleased(new CCTStatLogVideo());
}

CCTStatClassSession* CCTStatClassSession::create() {
    return Autoreleased(new CCTStatClassSession());
}

void CCTStatClassSession::AppendKindMembers(std::string* out) {
    AppendNumber(out, "__unsend_offset", unsentOffset);
    AppendKey(out, "__error_lines");
    out->push_back('[');
    for (size_t i = 0; i < failedOffsets.size(); ++i) {
        if (i != 0)
            out->push_back(',');
        AppendInteger(out, failedOffsets[i]);
    }
    out->push_back(']');
}

void CCTStatClassSession::ReadKindJson(vqJson* json) {
    unsentOffset = json->getInt64("__unsend_offset", -1);
    failedOffsets.clear();
    json->getInt64Vector("__error_lines", &failedOffsets);
}
