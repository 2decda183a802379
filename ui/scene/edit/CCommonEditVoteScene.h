#pragma once

#include "ui/scene/edit/CCommonEditFrameScene.h"

#include <cstdint>
#include <string>

class CLCStdButtonList;
class CLCVoteSelectEdit;

// The edit screen of a vote (type 53): title, description, two to `vote.maxOptions` options, a hidden
// text, single or multiple choice and a period of a week or a month. A vote that already has an "id" has
// been published: only its texts can be corrected, and everything else is saved as it was read, so the
// votes cast stay attached.
class CCommonEditVoteScene : public CCommonEditFrameScene {
public:
    static constexpr int kAddOption = 60;
    static constexpr int64_t kWeek = 7 * 86400;
    static constexpr int64_t kMonth = 30 * 86400;

    CREATE_FUNC(CCommonEditVoteScene);
    ~CCommonEditVoteScene() override;
    static cocos2d::CCScene* scene();

    bool OnEditEvent(int event, void* sender, void* value, void* userData);
    // Lays the options and the add button out again.
    void RebuildOptions();
    bool Confirm();

    bool IsPublished() const { return !m_voteId.empty(); }
    cocos2d::CCArray* GetOptions() const { return m_options; }
    CLCMultiNodeButton* GetAddButton() const { return m_pAddButton; }
    CLCEdit* GetTitleEdit() const { return m_pTitle; }
    CLCEdit* GetAboutEdit() const { return m_pAbout; }
    CLCEdit* GetHideEdit() const { return m_pHide; }
    CLCStdButtonList* GetModeSelector() const { return m_pMode; }
    CLCStdButtonList* GetPeriodSelector() const { return m_pPeriod; }

protected:
    bool PrepareEdit() override;
    void BuildPage() override;
    bool OnButton(int id) override;
    CLCBase* GetEditedControl() override { return nullptr; }

private:
    CLCEdit* MakeEdit(const char* hint, const char* key, float minFactor, float maxFactor, int maxLength);
    CLCVoteSelectEdit* AddOption(const char* text);
    CLCStdButtonList* MakeSelector(const char* caption, const char* first, const char* second, bool secondOn);
    void AddControl(cocos2d::CCArray* controls, CLCBase* control, int group, int index);
    vqJson* BuildVote() const;

    std::string m_voteId;
    CLCEdit* m_pTitle = nullptr;  // on the page
    CLCEdit* m_pAbout = nullptr;
    CLCEdit* m_pHide = nullptr;
    cocos2d::CCArray* m_options = nullptr;        // retained, in display order
    CLCMultiNodeButton* m_pAddButton = nullptr;  // retained
    CLCStdButtonList* m_pMode = nullptr;          // on the page of a new vote
    CLCStdButtonList* m_pPeriod = nullptr;
    bool m_bMultiple = false;
    int64_t m_endTime = 0;
};
