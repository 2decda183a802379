#include "app/counters/CClassMomentNotice.h"

namespace {

constexpr const char* kCountKeys[] = {"PhotoCnt", "VideoCnt", "HonorCnt", "GrownUpCnt"};

int IndexOf(int type) {
    bool named = type >= CClassMomentNotice::kPhoto && type <= CClassMomentNotice::kHonour;
    return named ? type - 1 : CClassMomentNotice::kGrowth - 1;
}

}  // namespace

bool CClassMomentNotice::Load(const std::string& shareDir) {
    m_records.clear();
    if (!m_file.Load(shareDir + "classmomentnotice.json"))
        return true;
    std::vector<vqJsonNode*>* list = m_file.Document().getArray("list");
    for (size_t i = 0; list && i < list->size(); ++i) {
        vqJson* item = (*list)[i] ? (*list)[i]->getObject() : nullptr;
        if (!item)
            continue;
        ClassRecord record;
        record.classId = item->getInt("ClassID", 0);
        for (int k = 0; k < 4; ++k)
            record.counts[k] = item->getInt(kCountKeys[k], 0);
        m_records.push_back(record);
    }
    return true;
}

void CClassMomentNotice::Forget() {
    m_file = vqCounterFile();
    m_records.clear();
}

bool CClassMomentNotice::AddItem(int classId, int type) {
    ClassRecord* record = Find(classId);
    if (!record) {
        m_records.push_back(ClassRecord{classId, {0, 0, 0, 0}});
        record = &m_records.back();
    }
    ++record->counts[IndexOf(type)];
    SaveClassCounts();
    return true;
}

const CClassMomentNotice::ClassRecord* CClassMomentNotice::Find(int classId) const {
    for (const ClassRecord& record : m_records)
        if (record.classId == classId)
            return &record;
    return nullptr;
}

int CClassMomentNotice::GetClassCount(int classId) const {
    const ClassRecord* record = Find(classId);
    return record ? record->counts[0] + record->counts[1] + record->counts[2] + record->counts[3] : 0;
}

int CClassMomentNotice::CountOf(int classId, Kind kind) const {
    const ClassRecord* record = Find(classId);
    return record ? record->counts[kind - 1] : 0;
}

void CClassMomentNotice::ClearClass(int classId) {
    if (ClassRecord* record = Find(classId))
        *record = ClassRecord{classId, {0, 0, 0, 0}};
    SaveClassCounts();
}

void CClassMomentNotice::Clear(int classId, Kind kind) {
    if (ClassRecord* record = Find(classId))
        record->counts[kind - 1] = 0;
    SaveClassCounts();
}

void CClassMomentNotice::SaveClassCounts() {
    vqJson& document = m_file.Document();
    document.remove("list", true);
    for (const ClassRecord& record : m_records) {
        auto* item = new vqJson();
        for (int k = 0; k < 4; ++k)
            item->setInt(kCountKeys[k], record.counts[k]);
        item->setInt("ClassID", record.classId);
        document.appendObjectToArray("list", item, true);
    }
    m_file.Save();
}
