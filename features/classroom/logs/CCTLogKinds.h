#pragma once

#include "features/classroom/logs/CCTLogBase.h"

#include <cstdint>
#include <string>
#include <vector>

// The classroom log kinds with members of their own but no further operations; the class-test question
// is CCTLogProblem.

// A copy of the board saved as a picture, uploaded with the record.
class CCTLogCopyScreen : public CCTLogBase {
public:
    static CCTLogCopyScreen* create();
    // A picture of the service must be a stored resource with a positive size.
    bool ReadKindJson(vqJson* kind) override;
    bool WriteKindJson(vqJson* out) override;
    void GetTitle(std::string* out) override;
    cocos2d::CCNode* CreateContentNode(float width) override;
    bool AddUploadFiles(CUploadFiles* batch) override;
    void GetSuccessMsg(std::string* out) override;

    std::string imagePath;
    int imageWidth = 0;
    int imageHeight = 0;

private:
    CCTLogCopyScreen() : CCTLogBase(kCopyScreen) {}
};

// Students picked at random.
class CCTLogShake : public CCTLogBase {
public:
    static CCTLogShake* create();
    bool ReadKindJson(vqJson* kind) override;
    bool WriteKindJson(vqJson* out) override;
    void GetTitle(std::string* out) override;
    cocos2d::CCNode* CreateContentNode(float width) override;

    std::vector<int> studentIds;

private:
    CCTLogShake() : CCTLogBase(kShake) {}
};

// The winner of a quick-answer contest.
class CCTLogRush : public CCTLogBase {
public:
    static CCTLogRush* create();
    bool ReadKindJson(vqJson* kind) override;
    bool WriteKindJson(vqJson* out) override;
    void GetTitle(std::string* out) override;
    cocos2d::CCNode* CreateContentNode(float width) override;

    int studentId = 0;

private:
    CCTLogRush() : CCTLogBase(kRush) {}
};

// Red flowers given to students.
class CCTLogRedFlower : public CCTLogBase {
public:
    static CCTLogRedFlower* create();
    bool ReadKindJson(vqJson* kind) override;
    bool WriteKindJson(vqJson* out) override;
    void GetTitle(std::string* out) override;
    cocos2d::CCNode* CreateContentNode(float width) override;

    int count = 0;
    std::string reason;
    std::vector<int> studentIds;

private:
    CCTLogRedFlower() : CCTLogBase(kRedFlower) {}
};

// A teaching-tool action; never shows the save error.
class CCTLogAction : public CCTLogBase {
public:
    static CCTLogAction* create();
    bool ReadKindJson(vqJson* kind) override;
    bool WriteKindJson(vqJson* out) override;

    int p1 = 0;
    int p2 = 0;
    std::string p;

private:
    CCTLogAction() : CCTLogBase(kAction) { showSaveError = false; }
};

// The report of a crash of an earlier run; never shows the save error.
class CCTLogException : public CCTLogBase {
public:
    static CCTLogException* create();
    bool ReadKindJson(vqJson* kind) override;
    bool WriteKindJson(vqJson* out) override;

    uint32_t code = 0;
    uint32_t eip = 0;
    uint32_t esp = 0;
    std::string stack;

private:
    CCTLogException() : CCTLogBase(kException) { showSaveError = false; }
};
