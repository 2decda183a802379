/*
 * Decides where adverts fall among a list's articles, builds their rows and describes the look of
 * the surrounding rows to the ad system. ForView picks the plan and IsDue tells when an advert is
 * wanted. PlaceNext then builds the row, styles its zone and adds it with a separator. The styles
 * are measured from the article row templates, so adverts follow the layout when it changes. The
 * count of placed adverts drives the next position, so adverts have to be placed in order.
 */
#include "features/news/vqNewsAdRows.h"

#include "app/public/vqAppAds.h"
#include "base/vqJson.h"
#include "engine/core/CCNode.h"
#include "ui/scene/vqAdServices.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <initializer_list>
#include <utility>

using namespace cocos2d;

namespace {

const ccColor3B kSeparatorColour = {255, 255, 255};
constexpr int kNormalWeight = 400;

float widthOf(CCNode* node) {
    return node->getContentSize().width * node->getScaleX();
}

float heightOf(CCNode* node) {
    return node->getContentSize().height * node->getScaleY();
}

// The node's bottom left corner in the row.
CCPoint cornerInRow(CCNode* node, CCNode* row) {
    CCPoint corner;
    // Adds up the corners of the node and its ancestors, leaving out the row itself. A node at x
    // 100 with anchor 0.5 and width 40 starts at 80; inside a panel whose corner is at 10 the
    // result is 90.
    for (CCNode* at = node; at && at != row; at = at->getParent()) {
        // A node that ignores its anchor is positioned by its bottom left corner, so nothing is
        // subtracted for it.
        const CCPoint anchor = at->isIgnoreAnchorPointForPosition() ? CCPointZero : at->getAnchorPoint();
        corner.x += at->getPositionX() - anchor.x * widthOf(at);
        corner.y += at->getPositionY() - anchor.y * heightOf(at);
    }
    return corner;
}

float leftInRow(CCNode* node, CCNode* row) {
    return cornerInRow(node, row).x;
}

float bottomInRow(CCNode* node, CCNode* row) {
    return cornerInRow(node, row).y;
}

float weightOf(const CLCText* text) {
    return static_cast<float>(text->bold ? text->boldWeight : kNormalWeight);
}

// A member object of numbers, in the order given.
void setNumbers(vqJson* style, const char* key,
                std::initializer_list<std::pair<const char*, float>> numbers) {
    vqJson* object = style->getObject(key, true);
    for (const auto& [name, value] : numbers)
        object->setFloat(name, value);
}

CLCEmpty* makeRow(float width, float height, GLubyte opacity) {
    CLCEmpty* row = CLCEmpty::CreateSeparator(height, kSeparatorColour);
    row->spacerOpacity = opacity;
    // Init takes the height before the width, the reverse of this function's own parameters.
    row->Init(height, width);
    row->Build();
    return row;
}

}  // namespace

vqNewsAdRows vqNewsAdRows::ForView(int appId, int columnId, bool columnView) {
    int start = 0;
    int interval = 0;
    // The zone counts its start from 1: a start of 4 means the first advert follows 3 stored
    // articles. A start of 0 counts as not set, and the defaults apply.
    if (columnView && GetAdServices().GetSlotInterval(appId, columnId, 0, 0, &start, &interval) && start != 0)
        return vqNewsAdRows(start - 1, interval);
    return vqNewsAdRows();
}

bool vqNewsAdRows::IsDue(int storedArticles) const {
    if (storedArticles == m_nStart)
        return true;
    // With start 3 and interval 6 this is true at 9, 15 and 21. The interval is tested first,
    // which keeps a zero out of the modulo; such a plan has one advert, at the start.
    return m_nInterval > 0 && storedArticles > m_nStart && (storedArticles - m_nStart) % m_nInterval == 0;
}

bool vqNewsAdRows::FeedStyle(CLCBase* rowTemplate, vqJson* style) {
    auto* title = FindChildAs<CLCText>(rowTemplate, "Label_34");
    CLCBase* picture = FindChildAs<CLCBase>(rowTemplate, "Image_14");
    // All parts are checked before anything is written, so a false result leaves the style
    // untouched.
    if (!title || title->fontSize <= 0 || !picture)
        return false;
    CLCBase* margin = FindChildAs<CLCBase>(rowTemplate, "Panel_39");
    style->setChildFloat("content", "fontsize", title->fontSize);
    style->setChildFloat("content", "fontweight", weightOf(title));
    style->setChildFloat("image_text", "image_margin_left",
                         leftInRow(margin ? margin : picture, rowTemplate));
    // The space between the picture's right edge and the title: a title at 250 and a picture at
    // 20, 200 wide, leave 30.
    style->setChildFloat("image_text", "image_text_gap",
                         leftInRow(title, rowTemplate) - leftInRow(picture, rowTemplate) - widthOf(picture));
    return true;
}

bool vqNewsAdRows::HomeStyle(CLCBase* one, CLCBase* three, vqJson* style) {
    auto* title = FindChildAs<CLCText>(one, "Label_34");
    CLCBase* picture = FindChildAs<CLCBase>(one, "Image_14");
    auto* time = FindChildAs<CLCText>(three, "Label_time");
    auto* summary = FindChildAs<CLCText>(three, "Label_34_1_0_0");
    auto* threeTitle = FindChildAs<CLCText>(three, "Label_34");
    CLCBase* pictures[] = {FindChildAs<CLCBase>(three, "Image_14"), FindChildAs<CLCBase>(three, "Image_14_0"),
                           FindChildAs<CLCBase>(three, "Image_14_1")};
    // FeedStyle runs first in this test, so the style may already hold the feed values when false
    // is returned for another missing part.
    if (!FeedStyle(one, style) || !title || !picture || !time || !summary || !threeTitle || !pictures[0] ||
        !pictures[1] || !pictures[2])
        return false;
    vqJson* design = style->getObject("content1", true);
    design->setFloat("w", widthOf(one));
    design->setFloat("h", heightOf(one));
    setNumbers(design, "text",
               {{"fontsize", title->fontSize},
                {"fontweight", weightOf(title)},
                {"x", leftInRow(title, one)},
                {"y", bottomInRow(title, one)},
                {"w", widthOf(title)},
                {"h", heightOf(title)}});
    setNumbers(design, "image",
               {{"x", leftInRow(picture, one)},
                {"y", bottomInRow(picture, one)},
                {"w", widthOf(picture)},
                {"h", heightOf(picture)}});
    // The three-picture advert has no summary line: the pictures move up to the time line's place.
    const float d = bottomInRow(pictures[0], three) - bottomInRow(time, three);
    // d is how far the pictures move down, e the height the summary line took up. With bottoms at
    // 200 for the title, 170 for the summary, 50 for the pictures and 10 for the time, d is 40 and
    // e is 30. A row 240 high shrinks to 170, and the text goes to 170 - 40 = 130, which is the
    // title's 200 lowered by both.
    const float e = bottomInRow(threeTitle, three) - bottomInRow(summary, three);
    design = style->getObject("content3", true);
    design->setFloat("w", widthOf(three));
    design->setFloat("h", heightOf(three) - d - e);
    setNumbers(design, "text",
               {{"fontsize", time->fontSize},
                {"fontweight", weightOf(time)},
                {"x", leftInRow(time, three)},
                {"y", bottomInRow(summary, three) - d},
                {"w", widthOf(time)},
                {"h", heightOf(time)}});
    const char* const keys[] = {"image1", "image2", "image3"};
    for (size_t i = 0; i < 3; ++i)
        setNumbers(design, keys[i],
                   {{"x", leftInRow(pictures[i], three)},
                    {"y", bottomInRow(time, three)},
                    {"w", widthOf(pictures[i])},
                    {"h", heightOf(pictures[i])}});
    return true;
}

void vqNewsAdRows::StyleZone(CCNode* view, const vqJson& style) {
    vqAdServices& ads = GetAdServices();
    const unsigned zone = ads.GetViewZoneId(view);
    // A zone id of 0 means that the view has no zone.
    if (zone && ads.HasZone(zone))
        ads.SetZoneStyle(zone, style);
}

CLCBase* vqNewsAdRows::MakeAdvertRow(int adPosition, CLCBase* rowTemplate, CCNode** view) {
    if (!rowTemplate)
        return nullptr;
    const CCSize size = rowTemplate->getContentSize();
    // The holder has to exist before the advert's view, whose creation takes it as an argument.
    // Its opacity of 0 keeps the spacer's white from showing behind the advert.
    CLCEmpty* holder = makeRow(size.width, size.height, 0);
    *view = vqApp::CreateAdWebViewNode(adPosition, holder);
    if (!*view)
        return nullptr;
    (*view)->setContentSize(size);
    (*view)->setPosition(CCPointZero);
    holder->addChild(*view);
    return holder;
}

bool vqNewsAdRows::PlaceNext(CLCListView* list, int adPosition, CLCBase* rowTemplate) {
    // Starts as null because MakeAdvertRow doesn't set it when there is no template.
    CCNode* view = nullptr;
    CLCBase* holder = list ? MakeAdvertRow(adPosition, rowTemplate, &view) : nullptr;
    // Leaving here doesn't advance the count, so the next attempt aims at the same position.
    if (!holder)
        return false;
    vqJson style;
    // A template that can't be measured costs the advert only its style; the row is still added.
    if (FeedStyle(rowTemplate, &style))
        StyleZone(view, style);
    const CCSize size = rowTemplate->getContentSize();
    // Shared by both rows so that they stay together: with the default plan the second advert is
    // keyed (9, -1, 1) and its separator (9, 0, 1), both ahead of the article at 9.
    const int position = NextPosition();
    holder->name = kAdRowName;
    holder->SetLayoutOrder(position, kAdKind, m_nPlaced);
    list->AddItem(holder, -1);
    if (CLCBase* line = FindChildAs<CLCBase>(rowTemplate, "Panel_82")) {
        CLCEmpty* separator = makeRow(size.width, line->getContentSize().height, 255);
        // The line belongs to the template, so the separator shows a clone. Anchored at its bottom
        // middle and set at half the width, the clone is centred whatever its own width.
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
    // Raised only after both rows are keyed, since they carry the same index.
    ++m_nPlaced;
    return true;
}
