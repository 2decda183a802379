#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/ccTypes.h"
#include "features/newcampaign/kit/vqDelegateSet.h"

#include <array>
#include <string>

class CLCBase;
class CLCShowText;
namespace cocos2d {
class CCNode;
}
namespace cocos2d::ui {
class Widget;
}

// The one keeper of the work-card prototypes, held while a works list or card holds them, and the
// broadcast of work changes to the open lists. UI thread only; the application unloads it before the
// engine goes.
class vqCampWorksMgr {
public:
    enum WorkEvent {
        WorkEventRemoved = 1,
        WorkEventFlowerGiven = 2,
        WorkEventRecommended = 3,
        WorkEventUnrecommended = 4,
    };
    class vqWorkEventDelegate {
    public:
        virtual ~vqWorkEventDelegate() = default;
        virtual void onWorkEvent(int event, int appId, int campaignId, int worksId, int reserved) = 0;
    };
    enum Prototype {
        kNameRow,  // Panel_30
        kPictureRow,
        kContentRow,
        kRewardRow,
        kLineRow,  // Panel_24 without Label_27
        kRow87,
        kKnowledgeRow,
        kRow18,
        kRow95,
        kRow37,
        kRow31_0,
        kPrototypeCount,
    };
    struct Metrics {
        float fixedHeight = 0;
        float cardWidth = 0;
        float nameRowWidth = 0;
        cocos2d::ccColor3B nameColour{0, 0, 0};
        int nameIconGap = 8;
        float lineFontSize = 0;
        cocos2d::ccColor3B lineColour{0, 0, 0};
        cocos2d::CCPoint linePosition;
        float lineWidth = 0;
        float knowledgeFontSize = 0;
        cocos2d::ccColor3B knowledgeColour{0, 0, 0};
        cocos2d::CCPoint knowledgePosition;
        float knowledgeHeight = 0;
        cocos2d::CCPoint contentTextPosition;
        float contentExtraHeight = 0;
    };
    static constexpr int kNameLimit = 36;

    static vqCampWorksMgr* getInstance();
    // The application's shut-down: unloads whatever is held while the engine still runs.
    static void shutDown();

    void retainTemplates();
    void releaseTemplates();
    int useCount() const { return m_useCount; }
    void loadTemplates();
    void unloadTemplates();

    void addDelegate(vqWorkEventDelegate* delegate) { m_delegates.add(delegate); }
    void removeDelegate(vqWorkEventDelegate* delegate) { m_delegates.remove(delegate); }
    void notifyWorkEvent(int event, int appId, int campaignId, int worksId);

    CLCBase* prototype(Prototype which) const { return m_prototypes[which]; }
    // The style of a work's content text; null while not loaded.
    CLCShowText* contentText() const { return m_contentText; }
    const Metrics& metrics() const { return m_metrics; }

    // The name row with the name centred (the untitled text in grey for none), cut to 36 characters, and
    // its icon after it; null while not loaded.
    CLCBase* createNameCell(const std::string& name) const;
    // The name row holding the title on two lines at most (36 characters), grown by the text's height.
    CLCBase* createTitleCell(const std::string& title) const;
    // The content row holding the text in the content style, at most maxLength characters and as high as
    // its first lines; null while not loaded.
    CLCBase* createTextRow(const std::string& text, int maxLength, int lines) const;
    // The footer of a card list: "waiting" turns the waiting picture, "empty" and "end" show their text
    // in the end-of-list rows; width serves while the rows are not loaded.
    cocos2d::CCNode* createListFooter(const std::string& kind, const char* emptyText, const char* endText,
                                      float width) const;

private:
    vqCampWorksMgr() = default;
    bool parse(cocos2d::ui::Widget* list);

    int m_useCount = 0;
    vqDelegateSet<vqWorkEventDelegate> m_delegates;
    std::array<CLCBase*, kPrototypeCount> m_prototypes{};  // retained
    CLCShowText* m_contentText = nullptr;                  // retained
    Metrics m_metrics;
};
