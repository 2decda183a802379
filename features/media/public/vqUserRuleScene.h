#pragma once

#include "app/public/vqUserRuleInfo.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/controls/vqFormatTextStyle.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}  // namespace cocos2d
class CLCFormatText;
class CLCScrollView;

// The rules text of one kind (class contributions, evaluations, discounts, experience points, ...): the
// cached record shows at once and a newer one replaces it when it arrives. The text is laid out one
// paragraph a frame; a paragraph's header sets the look of the paragraphs after it, and a paragraph meant
// for other readers than the signed-in user takes no room.
class vqUserRuleScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/UserRuleScene/userrule.json";
    static constexpr float kTitleWidth = 1080;
    // Paragraphs past this are left out.
    static constexpr size_t kMaxParagraphs = 2000;

    static vqUserRuleScene* create();
    // A new engine scene holding the page of that kind; null when the page cannot be made.
    static cocos2d::CCScene* SceneOfKind(int ruleType);
    // The reader groups of the signed-in user's role (1 pupil, 2 parent, 3 teacher, 4 and up staff).
    static int ReaderFlagsOf(int role);

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;
    void OnRuleInfo(int result, vqUserRuleInfo* rule);

    void SetRuleType(int type) { m_nRuleType = type; }
    int GetRuleType() const { return m_nRuleType; }
    CLCScrollView* GetScrollView() const { return m_pScroll; }
    // The paragraphs placed so far, in their order.
    const std::vector<CLCFormatText*>& GetLineNodes() const { return m_lineNodes; }
    bool IsLayingOut() const { return m_nNextLine < m_lines.size(); }

private:
    vqUserRuleScene() = default;
    ~vqUserRuleScene() override;

    void ShowRecord(vqUserRuleInfo* rule);
    void CentreOnPage(cocos2d::CCNode* node) const;
    void ClearLines();
    void LineStep(float);
    CLCFormatText* MakeLine(const std::string& line, float width) const;
    void PlaceLine(CLCFormatText* line, float step);
    void OnLinkTouch(cocos2d::CCNode* node, int phase);
    bool OnReturnClicked(int id, void* p1, void* p2, void* userData);

    int m_nRuleType = 0;
    CLCScrollView* m_pScroll = nullptr;
    std::vector<std::string> m_lines;
    std::vector<CLCFormatText*> m_lineNodes;  // children of the scroll view
    size_t m_nNextLine = 0;
    float m_fHeightUsed = 0;
    vqFormatTextStyle m_style;
};
