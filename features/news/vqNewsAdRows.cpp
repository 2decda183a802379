#include "features/news/vqNewsAdRows.h"

#include "app/public/vqAppAds.h"
#include "base/vqJson.h"
#include "engine/core/CCNode.h"
#include "ui/scene/vqAdServices.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

const ccColor3B kSeparatorColour = {255, 255, 255};
constexpr int kNormalWeight = 400;

float widthOf(CCNode* node) {
    return node->getContentSize().width * node->getScaleX();
}

// The x of the node's left edge in the row.
float leftInRow(CCNode* node, CCNode* row) {
    const float anchor = node->isIgnoreAnchorPointForPosition() ? 0 : node->getAnchorPoint().x;
    float x = node->getPositionX() - anchor * widthOf(node);
    for (CCNode* parent = node->getParent(); parent && parent != row; parent = parent->getParent())
        x += parent->getPositionX() -
             (parent->isIgnoreAnchorPointForPosition() ? 0 : parent->getAnchorPoint().x * widthOf(parent));
    return x;
}

// The feed adverts of the zone take the font of the article titles and the margins of their pictures.
void styleZone(CCNode* view, CLCBase* rowTemplate) {
    vqAdServices& ads = GetAdServices();
    const unsigned zone = ads.GetViewZoneId(view);
    auto* title = FindChildAs<CLCText>(rowTemplate, "Label_34");
    CLCBase* picture = FindChildAs<CLCBase>(rowTemplate, "Image_14");
    if (!zone || !ads.HasZone(zone) || !title || title->fontSize <= 0 || !picture)
        return;
    CLCBase* margin = FindChildAs<CLCBase>(rowTemplate, "Panel_39");
    vqJson style;
    style.setChildFloat("content", "fontsize", title->fontSize);
    style.setChildFloat("content", "fontweight",
                        static_cast<float>(title->bold ? title->boldWeight : kNormalWeight));
    style.setChildFloat("image_text", "image_margin_left", leftInRow(margin ? margin : picture, rowTemplate));
    style.setChildFloat("image_text", "image_text_gap",
                        leftInRow(title, rowTemplate) - leftInRow(picture, rowTemplate) - widthOf(picture));
    ads.SetZoneStyle(zone, style);
}

CLCEmpty* makeRow(float width, float height, GLubyte opacity) {
    CLCEmpty* row = CLCEmpty::CreateSeparator(height, kSeparatorColour);
    row->spacerOpacity = opacity;
    row->Init(height, width);
    row->Build();
    return row;
}

}  // namespace

vqNewsAdRows vqNewsAdRows::ForView(int appId, int columnId, bool columnView) {
    int start = 0;
    int interval = 0;
    if (columnView && GetAdServices().GetSlotInterval(appId, columnId, 0, 0, &start, &interval) && start != 0)
        return vqNewsAdRows(start - 1, interval);
    return vqNewsAdRows();
}

bool vqNewsAdRows::IsDue(int storedArticles) const {
    if (storedArticles == m_nStart)
        return true;
    return m_nInterval > 0 && storedArticles > m_nStart && (storedArticles - m_nStart) % m_nInterval == 0;
}

bool vqNewsAdRows::PlaceNext(CLCListView* list, int adPosition, CLCBase* rowTemplate) {
    if (!list || !rowTemplate)
        return false;
    const CCSize size = rowTemplate->getContentSize();
    CLCEmpty* holder = makeRow(size.width, size.height, 0);
    CCNode* view = vqApp::CreateAdWebViewNode(adPosition, holder);
    if (!view)
        return false;
    styleZone(view, rowTemplate);
    view->setContentSize(size);
    view->setPosition(CCPointZero);
    holder->addChild(view);
    const int position = NextPosition();
    holder->name = kAdRowName;
    holder->SetLayoutOrder(position, kAdKind, m_nPlaced);
    list->AddItem(holder, -1);
    if (CLCBase* line = FindChildAs<CLCBase>(rowTemplate, "Panel_82")) {
        CLCEmpty* separator = makeRow(size.width, line->getContentSize().height, 255);
        if (CLCBase* copy = CLCBase::Clone(line)) {
            copy->setVisible(true);
            copy->ignoreAnchorPointForPosition(false);
            copy->setAnchorPoint(ccp(0.5f, 0));
            copy->setPosition(ccp(size.width / 2, 0));
            separator->addChild(copy);
        }
        separator->name = kSeparatorRowName;
        separator->SetLayoutOrder(position, kSeparatorKind, m_nPlaced);
        list->AddItem(separator, -1);
    }
    ++m_nPlaced;
    return true;
}
