#pragma once

#include "engine/core/CCRetained.h"
#include "features/training/records/CTrainingInfo.h"
#include "ui/widgets/base/CLCBase.h"

#include <string>

class CLCClickList;
class CTrainingInfo;
namespace cocos2d {
class CCArray;
}

// The distance label's text: "%dm" below 1000 metres, else kilometres with two decimals; empty for a
// distance that is not known (below 0).
std::string FormatTrainingDistance(int metres);

// The list cell of one institution: poster, name, stars, abstract, tags with the distance, and gift lines.
// While drawn it checks its record at most every kCheckSeconds and builds again when a shown field changed;
// the first time it lies fully in view it logs the impression for a visitor. A tap fires kEventItemTouch.
class CTrainingRec : public CLCBase {
public:
    static constexpr float kCheckSeconds = 2.0f;
    static constexpr int kMaxTags = 5;

    static CTrainingRec* create();

    bool SetInfo(float width, CTrainingInfo* record);
    CTrainingInfo* GetInfo() const { return m_record.get(); }
    bool BuildContent() override;
    void visit() override;
    void OnCellTouch(cocos2d::CCNode* node, int phase);
    bool IsShownLogged() const { return m_shownLogged; }

private:
    void checkRecord();
    cocos2d::CCNode* buildRatingRow(float fontSize) const;
    CLCClickList* tagList(cocos2d::CCArray* words, unsigned count, float width, float fontSize) const;
    cocos2d::CCNode* buildTagRow(float width, float fontSize) const;
    cocos2d::CCNode* buildGiftLine(const std::string& text, const char* badge, float width, float fontSize) const;

    cocos2d::CCRetained<CTrainingInfo> m_record;
    float m_sinceCheck = 0;
    unsigned m_contentHash = 0;
    bool m_shownLogged = false;
};
