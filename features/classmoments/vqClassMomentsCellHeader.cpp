/*
 * Fills the top part of a post cell and fits the cell's height to it. buildHeader runs the steps
 * in order: author and avatar, then the label tag, then the text, and last the stacking, which
 * needs the final sizes of all the others. The tag's text, colour and marker image follow from the
 * post's category through the tables below. All steps work on widgets found by name in m_pContent
 * and mostly pass over those a panel lacks.
 */
#include "features/classmoments/vqClassMomentsCell.h"

#include "base/vqJson.h"
#include "features/classmoments/ShowUserAvatar.h"
#include "features/classmoments/vqClassMomentsPopups.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

// The post cell's header: the author, the label tag and the text, stacked under the author's name.

using namespace cocos2d;

namespace {

// Header widgets with a place of their own, which the content panel's stacking leaves where they are.
constexpr std::string_view kKeptInPlace[] = {"_userImage", "Image_98",  "Image_99",
                                             "Panel_190",  "Panel_tag", "Label_137"};

// The marker is the number at the end of an "Image_biaoqian_" widget's name, from 1 to 6, and the
// colour is that of the label button's text.
struct Tag {
    int category;
    const char* text;
    int marker;
    ccColor3B colour;
};

// Categories outside 101-199: the photo types.
constexpr Tag kPhotoTypes[] = {
    {1, "@classspace_photo_type_qita", 6, {72, 163, 215}},
    {2, "@classspace_photo_type_qita", 6, {72, 163, 215}},
    {208, "@classspace_photo_type_qita", 6, {72, 163, 215}},
    {3, "@classspace_photo_type_rongyu", 3, {0, 167, 144}},
    {204, "@classspace_photo_type_rongyu", 3, {0, 167, 144}},
    {201, "@classspace_photo_type_ketang", 1, {130, 108, 175}},
    {202, "@classspace_photo_type_zuoye", 2, {120, 191, 94}},
    {203, "@classspace_photo_type_huodong", 2, {120, 191, 94}},
    {205, "@classspace_photo_type_laodong", 4, {247, 181, 94}},
    {206, "@classspace_photo_type_yundong", 1, {130, 108, 175}},
    {207, "@classspace_photo_type_biaoyan", 5, {254, 101, 83}},
};

// Categories 101-120 by label; 121-199 share the "all" label of group 0.
constexpr const char* kLabelTexts[] = {
    "@classspace_label_daode",    "@classspace_label_xingwei", "@classspace_label_keti",
    "@classspace_label_zuoye",    "@classspace_label_ketang",  "@classspace_label_renzhen",
    "@classspace_label_saichang", "@classspace_label_tiyu",    "@classspace_label_yishu",
    "@classspace_label_caiyi",    "@classspace_label_xingqu",  "@classspace_label_shehui",
    "@classspace_label_kewai",    "@classspace_label_laodong", "@classspace_label_chengguo",
    "@classspace_label_ziwo",     "@classspace_label_wenxin",  "@classspace_label_qinmi",
    "@classspace_label_banji",    "@classspace_label_waichu",
};
// Indexed by the result of LabelGroup, which is also the marker number, so the order matters.
// Entry 0 is only a starting value: without a marker the button keeps its own colour.
constexpr ccColor3B kGroupColours[] = {{0, 0, 0},      {130, 108, 175}, {120, 191, 94}, {0, 167, 144},
                                       {247, 181, 94}, {254, 101, 83},  {72, 163, 215}};

// Meant for categories from 101 up. Each test gives the last category of its group, so they must
// stay in rising order: 107 passes the first two and lands in group 3, 113 in group 5, 150 in
// group 0.
int LabelGroup(int category) {
    if (category <= 102)
        return 1;
    if (category <= 106)
        return 2;
    if (category <= 108)
        return 3;
    if (category <= 110)
        return 4;
    if (category <= 114)
        return 5;
    return category <= 120 ? 6 : 0;
}

}  // namespace

void vqClassMomentsCell::buildHeader(int type) {
    buildAuthor(type);
    buildLabelTag();
    // A post without text loses the label altogether, so that it takes no room in the stack.
    vqJson* entry = ContentEntry();
    if (auto* text = FindChildAs<CLCText>(m_pContent, "Label_nevin")) {
        const std::string content = entry ? entry->getString("text", "") : "";
        if (content.empty())
            text->removeFromParent();
        else
            text->SetText(content.c_str());
    }
    stackContentPanel();
}

// Arranges the panel's children below each other from the author's name down, apart from the
// widgets in kKeptInPlace. If the name is missing or sits deeper than directly in the panel, the
// panel and the cell's size stay as they are.
void vqClassMomentsCell::stackContentPanel() {
    CLCBase* name = m_pContent->FindByName("_UserNickName");
    if (!name || name->getParent() != m_pContent)
        return;
    const float height = m_pContent->getContentSize().height;
    // The space above the name, with y counted from the bottom. In a panel 200 high, a name 24
    // high at y 160 leaves 200 - 160 - 24 = 16, which then serves as the gap between and beside
    // the stacked children.
    const float margin = height - name->getPositionY() - name->getContentSize().height;
    float keptReach = 0;
    std::vector<CLCBase*> stacked;
    CCArray* items = m_pContent->GetItems();
    for (unsigned i = 0; items && i < items->count(); ++i) {
        CLCBase* child = CLCBase::AsControl(items->objectAtIndex(i));
        if (!child)
            continue;
        if (std::find(std::begin(kKeptInPlace), std::end(kKeptInPlace), child->name) !=
            std::end(kKeptInPlace)) {
            child->SetLayoutOrder(0, 0, 1);
            // Measures how far down from the panel's top the lowest visible kept widget reaches:
            // at y 120 in a panel of 200 that is 80. Hidden ones need no room.
            if (child->isVisible())
                keptReach = std::max(keptReach, height - child->getPositionY());
        } else {
            stacked.push_back(child);
        }
    }
    // Sorted by top edge, highest first, so the stack keeps the order seen in the panel. Children
    // with equal tops stay in the panel's own order because the sort is stable.
    std::stable_sort(stacked.begin(), stacked.end(), [](CLCBase* a, CLCBase* b) {
        return a->getPositionY() + a->getContentSize().height >
               b->getPositionY() + b->getContentSize().height;
    });
    for (size_t i = 0; i < stacked.size(); ++i)
        stacked[i]->SetLayoutOrder(static_cast<int>(i) + 1, 0, 0);
    m_pContent->borderGap = margin;
    m_pContent->lrBorderGap = margin;
    m_pContent->tbBorderGap = 0;
    m_pContent->LayoutChildren(false);
    // A header without text still holds the whole avatar.
    const float stackedHeight = m_pContent->getContentSize().height;
    // If the stack is 60 high and the avatar reaches down 80, the missing 20 becomes the border
    // gap and the layout runs a second time.
    if (stackedHeight < keptReach) {
        m_pContent->tbBorderGap = keptReach - stackedHeight;
        m_pContent->LayoutChildren(false);
    }
    // The cell keeps its width and takes over the panel's new height.
    setContentSize(CCSize(getContentSize().width, m_pContent->getContentSize().height));
}

void vqClassMomentsCell::buildAuthor(int type) {
    if (auto* name = FindChildAs<CLCText>(m_pContent, "_UserNickName")) {
        m_fLeftMargin = name->getPositionX();
        // The nickname must be set before the title is placed below, because the title's position
        // depends on the name's width.
        name->SetNickName(m_nAuthorId, false, nullptr);
        m_pContent->AddTouchNode(name, this, touchnode_selector(vqClassMomentsCell::onWidgetTouch), false);
        // The name and the avatar carry the same value, so onWidgetTouch treats a touch on either
        // alike.
        name->setUserData(AsEventData(1));
        if (type == 5) {
            // The title follows 5 behind the name: a name at x 60 that is 90 wide puts it at 155.
            if (CLCBase* title = m_pContent->FindByName("Label_137"))
                title->setPositionX(name->getPositionX() + name->getContentSize().width + 5);
        }
    }
    if (CLCBase* stray = m_pContent->FindByName("Button_"))
        stray->removeFromParent();
    if (auto* avatar = FindChildAs<CLCImage>(m_pContent, "_userImage")) {
        ShowUserAvatar(avatar, m_nAuthorId);
        avatar->setUserData(AsEventData(1));
        m_pContent->AddTouchNode(avatar, this, touchnode_selector(vqClassMomentsCell::onWidgetTouch), false);
    }
}

void vqClassMomentsCell::buildLabelTag() {
    CLCBase* panel = m_pContent->FindByName("Panel_tag");
    auto* button = FindChildAs<CLCButton>(m_pContent, "Button_label");
    if (!panel || !button)
        return;
    char name[32];
    // All six markers are hidden first, so that at most the one chosen below is visible.
    for (int marker = 1; marker <= 6; ++marker) {
        std::snprintf(name, sizeof(name), "Image_biaoqian_%d", marker);
        if (CLCBase* image = panel->FindByName(name))
            image->setVisible(false);
    }
    const char* text = "";
    int marker = 0;
    ccColor3B colour = kGroupColours[0];
    if (m_nCategory >= 101 && m_nCategory <= 199) {
        marker = LabelGroup(m_nCategory);
        // Category 105 takes entry 4 and group 2. Category 130 has no entry of its own: it gets
        // the shared text and group 0, so no marker is shown.
        text = m_nCategory <= 120 ? kLabelTexts[m_nCategory - 101] : "@classspace_label_all";
        colour = kGroupColours[marker];
    } else {
        // No category is listed twice, so at most one entry matches. For an unlisted one the text
        // stays empty and the marker 0.
        for (const Tag& tag : kPhotoTypes) {
            if (tag.category == m_nCategory) {
                text = tag.text;
                marker = tag.marker;
                colour = tag.colour;
            }
        }
    }
    if (marker > 0) {
        std::snprintf(name, sizeof(name), "Image_biaoqian_%d", marker);
        if (CLCBase* image = panel->FindByName(name))
            image->setVisible(true);
        button->SetTextColor(colour);
    }
    // An empty key is not looked up; the button's text is simply cleared.
    button->SetText(*text ? GetRscString(text) : "");
}
