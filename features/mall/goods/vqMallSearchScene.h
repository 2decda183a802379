#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

class CLCBase;
class CLCEdit;
class CListView;
class vqHttpResponse;

// The goods mall's search: the server's default keyword as the input's placeholder, the last ten keywords
// as tags, and the results screen for what is typed (or the default keyword when nothing is).
class vqMallSearchScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Mall/sousuolishi.json";
    static constexpr int kMaxInput = 20;
    // The longest default keyword shown as the placeholder.
    static constexpr size_t kMaxDefaultKey = 50;

    CREATE_FUNC(vqMallSearchScene);
    ~vqMallSearchScene() override;
    bool init() override;
    void onEnter() override;

    void onDefaultKeyReply(int status, vqHttpResponse* response, void* userData);
    void showHistory();
    void runSearch();
    bool clearHistory(int id, void* p1, void* p2, void* userData);

    const std::vector<std::string>& GetHistory() const { return history; }
    const std::string& GetDefaultKey() const { return m_defaultKey; }
    CLCEdit* GetInput() const { return m_pInput; }
    CListView* GetList() const { return listView; }

private:
    bool bindLayout();
    void OnSearchTouch(cocos2d::CCNode* node, int phase);
    bool OnBack(int id, void* p1, void* p2, void* userData);

    std::vector<std::string> history;
    float tagMargin = 0;
    float usedWidth = 0;
    CListView* listView = nullptr;
    CLCEdit* m_pInput = nullptr;
    CLCBase* rowTemplate = nullptr;
    CLCBase* tagTemplate = nullptr;
    CLCBase* currentRow = nullptr;
    std::string m_defaultKey;
    bool m_bEntered = false;
};
