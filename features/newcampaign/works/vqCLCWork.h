#pragma once

#include "engine/core/CCLayer.h"

#include <string>
#include <vector>

class CLCBase;
class CLCButton;
class vqJson;
class vqWorkData;
class vqWorkDelegate;

// The card of one work: from the top the name row (award badge, flower mark, pin button), the flower
// panel, the main content, the note, the knowledge points, the attachments and the author row. It reports
// the user's actions to its list. The card holds its work. UI thread only.
class vqCLCWork : public cocos2d::CCLayer {
public:
    static constexpr int kNoteLimit = 90;
    static constexpr int kNoteLines = 6;
    // The size's width is the card's; its height bounds the main content.
    static vqCLCWork* create(const cocos2d::CCSize& size, vqWorkDelegate* delegate, vqWorkData* work);
    ~vqCLCWork() override;

    void updateRecommendLabel();
    // The flower is given: the mark shows and the flower panel goes, the card shorter by its height.
    void onFlowerGiven();

    bool onFlowerPanelClicked(int event, void* p1, void* p2, void* userData);
    bool onPinClicked(int event, void* p1, void* p2, void* userData);
    bool onUserInfoEvent(int event, void* p1, void* p2, void* userData);

    vqWorkData* work() const { return m_pWork; }
    CLCBase* nameRow() const { return m_pNameRow; }
    CLCBase* flowerPanel() const { return m_pFlowerPanel; }
    CLCBase* flowerIcon() const { return m_pFlowerIcon; }
    CLCButton* pinButton() const { return m_pPinButton; }
    CLCBase* mainControl() const { return m_pMain; }
    // The sections' names from the top: "name", "flower", "main", "note", "kp", "attachment", "author".
    const std::vector<std::string>& sections() const { return m_sections; }

    // The picture of an award level; "" for a level without one.
    static const char* BadgeOf(int awardLevel);

private:
    vqCLCWork(vqWorkDelegate* delegate, vqWorkData* work);
    bool initWithSize(const cocos2d::CCSize& size);
    void stack(cocos2d::CCNode* row, const char* section);
    void addAuthorRow();
    void addAttachments(vqJson* content);
    void addKnowledgePoints(vqJson* content);
    void addNote();
    void addMainContent(vqJson* content, float heightLimit);
    void addFlowerPanel();
    void addNameRow();
    int act(int action, int value);

    vqWorkDelegate* m_pDelegate;
    vqWorkData* m_pWork;  // retained
    float m_fWidth = 0;
    float m_fHeight = 0;
    CLCBase* m_pNameRow = nullptr;
    CLCBase* m_pFlowerPanel = nullptr;
    CLCBase* m_pFlowerIcon = nullptr;
    CLCButton* m_pPinButton = nullptr;
    CLCBase* m_pMain = nullptr;
    std::vector<std::string> m_sections;
};
