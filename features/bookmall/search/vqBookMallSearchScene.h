#pragma once

#include "features/bookmall/search/vqBookMallSearchHistory.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

class CLCBase;
class CLCEdit;
class CListView;

// The book search: a keyword typed or taken from the user's last ten, kept as tags, opens the results.
class vqBookMallSearchScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/BookMall/ss.json";
    static constexpr int kMaxKeywordLength = 18;

    CREATE_FUNC(vqBookMallSearchScene);
    ~vqBookMallSearchScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    const vqBookMallSearchHistory& history() const { return m_history; }
    // The rows of tags now shown, newest tag first.
    const std::vector<CLCBase*>& historyRows() const { return m_rows; }
    CListView* list() const { return m_pList; }
    // Runs the search for what the input holds.
    void search();

private:
    bool bindLayout();
    void showHistory();
    CLCBase* makeTag(const std::string& keyword);
    void placeTag(CLCBase* tag);
    void openResults(const std::string& keyword);
    bool OnBack(int id, void* p1, void* p2, void* userData);
    bool OnSearch(int id, void* p1, void* p2, void* userData);
    void OnTagTouch(cocos2d::CCNode* node, int phase);
    void OnClearTouch(cocos2d::CCNode* node, int phase);
    void OnClearAnswer(int eventId, int buttonId, void* box, void* sender);

    vqBookMallSearchHistory m_history;
    std::vector<CLCBase*> m_rows;
    bool m_bEntered = false;
    CLCEdit* m_pInput = nullptr;
    CListView* m_pList = nullptr;
    CLCBase* m_pHeader = nullptr;
    CLCBase* m_pRowTemplate = nullptr;
    CLCBase* m_pTagTemplate = nullptr;
    float m_fRowWidth = 0;
    float m_fTagMargin = 0;
    float m_fUsedWidth = 0;
    CLCBase* m_pRow = nullptr;
};
