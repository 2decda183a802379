#pragma once

#include "engine/core/CCObject.h"

#include <vector>

class vqFlipClassItem;
class vqHomework;
class vqStudentInfo;

// One section of a flip class as its detail page shows it: a micro-lesson, a run of content items or an
// item answered with mixed content. The homework page makes one per open button and keeps it; the detail
// page holds it too while it shows, so neither outlives the record the other reads.
class vqHWDetailEntry : public cocos2d::CCObject {
public:
    enum Kind { kWeike = 14, kContentRun = 15, kAnswerItem = 16 };

    static vqHWDetailEntry* create(vqHomework* homework, int kind, int number);
    ~vqHWDetailEntry() override;
    vqHWDetailEntry(const vqHWDetailEntry&) = delete;
    vqHWDetailEntry& operator=(const vqHWDetailEntry&) = delete;

    // Each is held by the entry; null clears.
    void SetStudent(vqStudentInfo* info);
    void SetSubItem(vqFlipClassItem* item);
    void AddItem(vqFlipClassItem* item);

    vqHomework* GetHomework() const { return homework; }
    vqStudentInfo* GetStudent() const { return student; }
    vqFlipClassItem* GetSubItem() const { return subItem; }
    const std::vector<vqFlipClassItem*>& GetItems() const { return items; }
    int GetKind() const { return kind; }
    int GetNumber() const { return number; }

    // The answer buttons are offered.
    bool answerable = true;

private:
    vqHWDetailEntry(vqHomework* homework, int kind, int number);

    vqHomework* homework;                  // retained
    vqStudentInfo* student = nullptr;      // retained
    vqFlipClassItem* subItem = nullptr;    // retained
    std::vector<vqFlipClassItem*> items;  // retained
    const int kind;
    const int number;
};
