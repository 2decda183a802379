#pragma once

#include "engine/core/CCRetained.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/vqItemEditRun.h"

class CLCEdit;
class CTrainingTeacherInfo;

// The head of the teacher editor: the name and key-word edits beside the teacher's round portrait, which a
// tap changes through the picture editor. It edits a working copy; the source teacher changes only by
// Commit.
class CTrainingTeacherBaseInfo : public CLCBase {
public:
    static constexpr int kMaxName = 15;
    static constexpr int kMaxKeyWords = 30;
    static constexpr float kPortraitSide = 180;
    static constexpr const char* kNoPortrait = "ui/Mooc/teacher.png";

    static CTrainingTeacherBaseInfo* create(CTrainingTeacherInfo* source);
    ~CTrainingTeacherBaseInfo() override;

    bool BuildContent() override;
    // False for an empty name or no portrait; else the typed texts go into the working copy.
    bool Save();
    // The working copy into the source teacher.
    void Commit();
    // The picture the editor gave back; the typed name stays.
    void TakePortrait(const std::string& path, int width, int height);
    void StartPortraitEdit();

    CLCEdit* GetNameEdit() const { return m_name; }
    CLCEdit* GetKeyEdit() const { return m_keys; }
    const CTrainingTeacherInfo* GetWorkingCopy() const { return m_working.get(); }

private:
    CTrainingTeacherBaseInfo() = default;
    void OnPortraitTouch(cocos2d::CCNode* node, int phase);
    void PollPortraitEdit(float dt);
    void KeepTypedTexts();
    cocos2d::CCNode* MakePortrait(float side);

    cocos2d::CCRetained<CTrainingTeacherInfo> m_source;
    cocos2d::CCRetained<CTrainingTeacherInfo> m_working;
    CLCEdit* m_name = nullptr;  // retained
    CLCEdit* m_keys = nullptr;  // retained
    vqItemEditRun m_edit;
};
