#pragma once

#include "app/public/vqEmbeddedPagedList.h"
#include "runtime/vqServiceSlot.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class vqJson;

// The classroom logs and lesson statistics, for the tools of other features: what happened in a lesson
// goes to the class log, facts about the lesson to the lesson statistics. A time of 0 is now; a class of
// 0 is the class of the teaching-tool settings. Until the classroom registers them nothing is recorded
// and every add answers false.
class vqClassLogServices {
public:
    static constexpr const char* kServiceName = "vqClassLogServices";
    virtual ~vqClassLogServices() = default;

    // A copy of the board, uploaded with the record; false (the user is told) without a class in the
    // settings.
    virtual bool AddCopyScreenLog(int64_t /*time*/, const char* /*imagePath*/, int /*width*/,
                                  int /*height*/) {
        return false;
    }
    virtual bool AddShakeLog(int64_t /*time*/, int /*classId*/, const std::vector<int>& /*studentIds*/) {
        return false;
    }
    virtual bool AddRushLog(int64_t /*time*/, int /*classId*/, int /*studentId*/) { return false; }
    // Also counted in the lesson statistics.
    virtual bool AddRedFlowerLog(int64_t /*time*/, int /*classId*/, int /*count*/, const char* /*reason*/,
                                 const std::vector<int>& /*studentIds*/) {
        return false;
    }
    // A teaching-tool command (its id as the type).
    virtual bool AddActionLog(int64_t /*time*/, int /*classId*/, int /*type*/, int /*proxyUserId*/,
                              const char* /*text*/) {
        return false;
    }

    // The lesson statistics: a lesson of a class begins (again for the same user and class: nothing) and
    // ends.
    virtual void BeginLessonStats(int /*userId*/, int /*classId*/, const std::string& /*title*/,
                                  vqJson* /*extend*/) {}
    virtual void EndLessonStats() {}
    // Whether a lesson's statistics are being recorded: begun and not ended.
    virtual bool IsLessonStatsOpen() { return false; }
    // False with nothing left to send; otherwise the statistics file is emptied once all are sent.
    virtual bool StartLessonStatsUpload() { return false; }
    // A board picture the whiteboard logged: its JSON text {"name", "real_name", "len"}.
    virtual void AddBoardPictureStat(const std::string& /*content*/, int64_t /*time*/) {}
    virtual void AddVideoStat(const std::string& /*fileName*/) {}

    // The class log of one class (board copies, red flowers, class-test questions, picks and quick
    // answers) with a comment bar under each record, for another screen's list; null until registered.
    virtual std::unique_ptr<vqEmbeddedPagedList> CreateClassHonourList() { return nullptr; }
};

inline vqClassLogServices& GetClassLogServices() {
    return vqServiceSlot<vqClassLogServices>::get();
}
