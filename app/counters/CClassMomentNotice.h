#pragma once

#include "app/counters/vqCounterFile.h"
#include "app/public/vqClassMomentCounters.h"
#include "runtime/CReminderObject.h"

#include <string>
#include <utility>
#include <vector>

// New posts in the class moments of each of the user's classes, by kind, kept in
// "classmomentnotice.json". The counter itself shows no badge: screens ask per class.
class CClassMomentNotice : public CReminderObject, public vqClassMomentCounters {
public:
    enum Kind { kPhoto = 1, kVideo = 2, kHonour = 3, kGrowth = 4 };

    // Always true; a missing or unreadable file leaves no records.
    bool Load(const std::string& shareDir);
    // Forgets what it counted, its file untouched: the session ended, and the next one loads its own.
    void Forget();
    // Type 1 a photo, 2 a video, 3 an honour, anything else growth.
    bool AddItem(int classId, int type);

    int GetClassCount(int classId) const override;
    int GetPhotoCount(int classId) const override { return CountOf(classId, kPhoto); }
    int GetVideoCount(int classId) const { return CountOf(classId, kVideo); }
    int GetHonourCount(int classId) const { return CountOf(classId, kHonour); }
    int GetGrowthCount(int classId) const override { return CountOf(classId, kGrowth); }
    // Each clear rewrites the file, even for a class without a record.
    void ClearClass(int classId);
    void ClearPhotos(int classId) override { Clear(classId, kPhoto); }
    void ClearVideos(int classId) override { Clear(classId, kVideo); }
    void ClearHonours(int classId) override { Clear(classId, kHonour); }
    void ClearGrowth(int classId) override { Clear(classId, kGrowth); }

private:
    struct ClassRecord {
        int classId = 0;
        int counts[4] = {0, 0, 0, 0};  // photo, video, honour, growth
    };
    const ClassRecord* Find(int classId) const;
    ClassRecord* Find(int classId) { return const_cast<ClassRecord*>(std::as_const(*this).Find(classId)); }
    int CountOf(int classId, Kind kind) const;
    void Clear(int classId, Kind kind);
    void SaveClassCounts();

    vqCounterFile m_file;
    std::vector<ClassRecord> m_records;
};
