#pragma once

#include "engine/core/CCLayer.h"

class vqTemplateData;
class CLCBase;

// The card of one campaign template, from the top: title on two lines, poster, summary on three lines,
// the row of time, uses and views, and a spacer; rows cloned from the works manager's prototypes, which
// the card holds while it lives. UI thread only.
class vqTemplateView : public cocos2d::CCLayer {
public:
    static constexpr int kSummaryLimit = 90;
    static constexpr int kSummaryLines = 3;

    class vqTemplateViewDelegate {
    public:
        virtual ~vqTemplateViewDelegate() = default;
        // A control of the card asks for the template to be used.
        virtual void onTemplateViewAction(vqTemplateView* card, int value) = 0;
    };

    // Null without a template.
    static vqTemplateView* create(vqTemplateData* templateData, float width);
    ~vqTemplateView() override;
    bool init(vqTemplateData* templateData, float width);

    void setDelegate(vqTemplateViewDelegate* delegate) { m_pDelegate = delegate; }
    vqTemplateData* templateData() const { return m_pTemplate; }

private:
    vqTemplateView();
    void stack(CLCBase* row);

    vqTemplateData* m_pTemplate = nullptr;  // not retained
    vqTemplateViewDelegate* m_pDelegate = nullptr;
    float m_fWidth = 0;
    float m_fHeight = 0;
};

// The row of a template's counts (uses, views) with its time, or without the time and its caption.
CLCBase* CreateTemplateInfoRow(const vqTemplateData& templateData, bool withTime);
// The poster row showing the picture.
CLCBase* CreateTemplatePosterRow(const std::string& poster);
// The name row without its flower, pin and reserved parts.
CLCBase* StripTemplateNameRow(CLCBase* row);
