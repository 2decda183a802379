#pragma once

#include "ui/scene/CEasyScene.h"
#include "ui/widgets/views/CEventScrollView.h"
#include "ui/widgets/views/CPageTableView.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d
class CFrameRichEdit;
class CResearchBaseInfo;
class CResearchFill;
class CRichEdit;
class vqHttpResponse;
class vqJson;

// One question of the answering screen: its kind, must-answer and anonymous labels, its numbered text,
// then check boxes (one choice or several) or growing fields for a fill-in. The answers go into the
// question's JSON when the screen collects them.
class CProblemTableCell : public CEventScrollView {
public:
    static CProblemTableCell* create(CResearchFill* screen);
    ~CProblemTableCell() override;

    bool SetQuestion(vqJson* question, int index, const cocos2d::CCSize& size);
    void Layout();
    // Writes the boxes' and fields' state into the question; false when the question's options changed.
    bool WriteAnswers();
    bool OnTap(const cocos2d::CCPoint& point) override;
    bool OnFillEvent(int id, void* p1, void* p2, void* userData);
    // As a tap on the option's row.
    void ToggleOption(int option);
    bool IsChecked(int option) const;
    CFrameRichEdit* GetFillEdit(int option) const;
    int GetIndex() const { return index; }
    // The screen goes first: the cell no longer tells it of its end.
    void Detach() { screen = nullptr; }

private:
    explicit CProblemTableCell(CResearchFill* owner) : screen(owner) {}
    void AddOption(vqJson* option, int position);

    CResearchFill* screen;  // not retained; cleared when the screen goes
    vqJson* question = nullptr;
    int index = 0;
    int questionType = 1;
    cocos2d::CCSize viewSize;
    float margin = 60;
    float gap = 40;
    float fontSize = 60;
    cocos2d::CCLabelTTF* typeLabel = nullptr;
    std::vector<cocos2d::CCLabelTTF*> flagLabels;
    CRichEdit* text = nullptr;
    cocos2d::CCNode* textBackground = nullptr;
    std::vector<cocos2d::CCLabelTTF*> optionLabels;
    std::vector<cocos2d::CCSprite*> checkBoxes;
    std::vector<cocos2d::CCSprite*> checkMarks;  // the pressed picture over each box
    std::vector<bool> checked;
    std::vector<CFrameRichEdit*> fillEdits;
};

// The pages of the questions.
class CProblemTableView : public CPageTableView {
public:
    static CProblemTableView* create(CResearchFill* screen, const cocos2d::CCSize& size);
    int NumberOfPages() override { return static_cast<int>(questions.size()); }
    cocos2d::CCNode* CreatePageNode(int page) override;

    std::vector<vqJson*> questions;  // the detail's

private:
    explicit CProblemTableView(CResearchFill* owner) : screen(owner) {}
    CResearchFill* screen;
};

// Answering a received survey one question per page. The answers are written into the record's detail
// as the user goes and kept in the detail cache when the screen is left; submitting posts them and goes
// back to the list, which reloads. The record is held while the screen lives.
class CResearchFill : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ResearchScene/ResearchFill.json";
    static constexpr const char* kSubmitPath = "/rest/survey/submit.ashx";

    static CResearchFill* create();
    static cocos2d::CCScene* scene();
    ~CResearchFill() override;

    bool init() override;
    void onExit() override;
    void OnPrevButton(cocos2d::CCObject* sender, int event);
    void OnNextButton(cocos2d::CCObject* sender, int event);
    void OnSubmitButton(cocos2d::CCObject* sender, int event);
    void OnBackButton(cocos2d::CCObject* sender, int event);
    bool OnSubmitConfirmed(int id, void* p1, void* p2, void* userData);
    void OnSubmitReply(int status, vqHttpResponse* response, void* userData);
    bool OnSubmitDone(int id, void* p1, void* p2, void* userData);
    bool OnPageChanged(int id, void* p1, void* page, void* userData);
    // Every live page writes its answers; then the detail cache is written.
    void CollectAnswers();
    void AddLiveCell(CProblemTableCell* cell) { liveCells.push_back(cell); }
    void RemoveLiveCell(CProblemTableCell* cell);
    CProblemTableCell* GetLiveCell(int index) const;
    void Submit();

    CProblemTableView* GetTable() const { return table; }
    CResearchBaseInfo* GetRecord() const { return record; }

private:
    CResearchFill() = default;
    void ShowNote(const char* key);
    void SaveDetailCache();

    CProblemTableView* table = nullptr;
    CResearchBaseInfo* record = nullptr;  // retained
    unsigned char* forceUpdate = nullptr;
    std::vector<CProblemTableCell*> liveCells;
    bool submitted = false;
};
