/*
 * Gathers students and keypads class by class and hands them to the caller as one JSON answer.
 * Next walks the wanted classes and starts at most one member read at a time; OnMembersRead notes
 * a failure and calls Next again, until no class needs a read and Finish builds the answer. Wanted
 * is worked out anew at each step from the class filter and m_skipped, so a class that failed
 * drops out of both the reading and the answer.
 */
#include "features/classroom/classtest/CClassSettingsQuery.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/classroom/keypad/CCTClassMapping.h"
#include "features/classroom/keypad/CCTControllerThread.h"

#include <algorithm>
#include <optional>

void CClassSettingsQuery::Run(std::vector<CGroupInfo*> zones, int classId, Answer answer) {
    // The object is created with one reference, which Run gives up at the end. If Next has started
    // a read, the reference taken there keeps the query alive; otherwise it has already answered
    // and is deleted here.
    auto* query = new CClassSettingsQuery(std::move(zones), classId, std::move(answer));
    query->Next();
    query->release();
}

CClassSettingsQuery::CClassSettingsQuery(std::vector<CGroupInfo*> zones, int classId, Answer answer)
    : m_zones(std::move(zones)), m_nClassId(classId), m_answer(std::move(answer)) {}

std::vector<CGroupInfo*> CClassSettingsQuery::Wanted() const {
    std::vector<CGroupInfo*> wanted;
    for (CGroupInfo* zone : m_zones) {
        if (zone && (m_nClassId < 0 || zone->m_nZoneId == m_nClassId) && !m_skipped.count(zone->m_nZoneId))
            wanted.push_back(zone);
    }
    return wanted;
}

void CClassSettingsQuery::Next() {
    // Wanted returns a new list, so adding to m_skipped inside the loop does not disturb the
    // iteration.
    for (CGroupInfo* zone : Wanted()) {
        if (zone->LoadMembersFromCache())
            continue;
        // Taken before the read starts, because the callback gives this reference back; when no
        // read starts, it is given back right below.
        retain();
        if (zone->ReadMembers(this, (SEL_vqCallBack)(&CClassSettingsQuery::OnMembersRead), zone->m_nZoneId, 0,
                              false, false))
            return;
        release();
        m_skipped.insert(zone->m_nZoneId);
    }
    Finish();
}

void CClassSettingsQuery::OnMembersRead(int result, int zoneId) {
    auto zone = std::find_if(m_zones.begin(), m_zones.end(),
                             [zoneId](CGroupInfo* z) { return z && z->m_nZoneId == zoneId; });
    // A failed class must be marked, or Next would ask for the same members again and never reach
    // Finish.
    if (result != 0 || zone == m_zones.end() || !(*zone)->MembersLoaded())
        m_skipped.insert(zoneId);
    // The release comes last, since it may delete the query.
    Next();
    release();
}

void CClassSettingsQuery::Finish() {
    vqJson answer;
    CCTControllerThread* controller = CCTControllerThread::GetKeypadController(false);
    if (!controller) {
        answer.setInt("result", -1);
        answer.setString("msg", "");
        return m_answer(answer);
    }
    answer.setInt("result", 0);
    answer.setEmptyArray("data");
    std::set<int> own;
    for (CGroupInfo* zone : Wanted()) {
        own.insert(zone->m_nZoneId);
        const std::optional<CCTClassMapping> mapping = controller->FindClassMapping(zone->m_nZoneId);
        auto* entry = new vqJson();
        entry->setInt("classid", zone->m_nZoneId);
        entry->setEmptyArray("students");
        auto addStudent = [entry](int id, const std::string& keypad) {
            auto* student = new vqJson();
            student->setInt("id", id);
            student->setStdString("keypadid", keypad);
            entry->appendObjectToArray("students", student, true);
        };
        if (mapping) {
            for (const CCTStudentMapping& student : mapping->Students())
                addStudent(student.userId, student.keypadId);
        }
        std::vector<CGroupUserInfo*> members;
        zone->CollectMembersByRoleMask(0, &members);
        // Members without a keypad follow the mapped students, with an empty id.
        for (CGroupUserInfo* member : members) {
            if (!mapping || mapping->FindKeypad(member->m_nUserId).empty())
                addStudent(member->m_nUserId, "");
        }
        entry->setBool("is_bound", mapping.has_value());
        entry->setBool("is_self", true);
        answer.appendObjectToArray("data", entry, true);
    }
    if (m_nClassId < 0) {
        vqJson mappings;
        controller->WriteMappings(&mappings);
        if (std::vector<vqJsonNode*>* list = mappings.getArray("list")) {
            for (vqJsonNode* node : *list) {
                vqJson* item = node ? node->getObject() : nullptr;
                const int classId = item ? item->getInt("classid", 0) : 0;
                // Class id 0 stands for an item without a usable id; classes already listed above
                // are not repeated.
                if (classId == 0 || own.count(classId))
                    continue;
                auto* entry = new vqJson();
                entry->setInt("classid", classId);
                entry->setBool("is_bound", true);
                entry->setBool("is_self", false);
                answer.appendObjectToArray("data", entry, true);
            }
        }
    }
    controller->release();
    m_answer(answer);
}
