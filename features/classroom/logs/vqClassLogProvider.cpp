#include "features/classroom/logs/vqClassLogProvider.h"

#include "engine/core/CCDirector.h"
#include "features/classroom/logs/CCTLogHonourList.h"
#include "features/classroom/logs/CCTLogMng.h"
#include "features/classroom/logs/CCTStatLog.h"

bool vqClassLogProvider::AddCopyScreenLog(int64_t time, const char* imagePath, int width, int height) {
    return CCTLogMng::GetInstance()->AddCopyScreenLog(time, imagePath, width, height) != nullptr;
}

bool vqClassLogProvider::AddShakeLog(int64_t time, int classId, const std::vector<int>& studentIds) {
    return CCTLogMng::GetInstance()->AddShakeLog(time, classId, studentIds) != nullptr;
}

bool vqClassLogProvider::AddRushLog(int64_t time, int classId, int studentId) {
    return CCTLogMng::GetInstance()->AddRushLog(time, classId, studentId) != nullptr;
}

bool vqClassLogProvider::AddRedFlowerLog(int64_t time, int classId, int count, const char* reason,
                                         const std::vector<int>& studentIds) {
    return CCTLogMng::GetInstance()->AddRedFlowerLog(time, classId, count, reason, studentIds) != nullptr;
}

bool vqClassLogProvider::AddActionLog(int64_t time, int classId, int type, int proxyUserId,
                                      const char* text) {
    return CCTLogMng::GetInstance()->AddActionLog(time, classId, type, proxyUserId, text) != nullptr;
}

void vqClassLogProvider::BeginLessonStats(int userId, int classId, const std::string& title, vqJson* extend) {
    CCTStatLog::GetInstance()->BeginSession(userId, classId, title, extend);
}

void vqClassLogProvider::EndLessonStats() {
    CCTStatLog::GetInstance()->EndSession();
}

bool vqClassLogProvider::IsLessonStatsOpen() {
    return CCTStatLog::GetInstance()->Session() != nullptr;
}

bool vqClassLogProvider::StartLessonStatsUpload() {
    return CCTStatLog::GetInstance()->StartUpload();
}

void vqClassLogProvider::AddBoardPictureStat(const std::string& content, int64_t time) {
    CCTStatLog::GetInstance()->AddContent(content, time);
}

void vqClassLogProvider::AddVideoStat(const std::string& fileName) {
    CCTStatLog::GetInstance()->AddVideo(fileName);
}

std::unique_ptr<vqEmbeddedPagedList> vqClassLogProvider::CreateClassHonourList() {
    return std::make_unique<CCTLogHonourList>(cocos2d::CCDirector::sharedDirector()->getWinSize().width);
}
