#pragma once

#include "app/public/vqClassLogServices.h"

// The classroom logs for other features: the process's log manager and statistics log, made on first use.
class vqClassLogProvider : public vqClassLogServices {
public:
    bool AddCopyScreenLog(int64_t time, const char* imagePath, int width, int height) override;
    bool AddShakeLog(int64_t time, int classId, const std::vector<int>& studentIds) override;
    bool AddRushLog(int64_t time, int classId, int studentId) override;
    bool AddRedFlowerLog(int64_t time, int classId, int count, const char* reason,
                         const std::vector<int>& studentIds) override;
    bool AddActionLog(int64_t time, int classId, int type, int proxyUserId, const char* text) override;
    void BeginLessonStats(int userId, int classId, const std::string& title, vqJson* extend) override;
    void EndLessonStats() override;
    bool IsLessonStatsOpen() override;
    bool StartLessonStatsUpload() override;
    void AddBoardPictureStat(const std::string& content, int64_t time) override;
    void AddVideoStat(const std::string& fileName) override;
    // As wide as the screen: the class moments list spans it.
    std::unique_ptr<vqEmbeddedPagedList> CreateClassHonourList() override;
};
