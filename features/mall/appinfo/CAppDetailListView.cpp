/*
 * Stacks one app's pictures, introduction and news as rows of a vertical list. InitDetail sets the
 * list up, stores the detail object and then calls the two helpers, which read the view size and,
 * for the pictures, the stored object, so that order has to stay. Each row is built before it is
 * added, and one Relayout at the end places them all.
 */
#include "features/mall/appinfo/CAppDetailListView.h"

#include "engine/core/CCArray.h"
#include "features/mall/appinfo/vqAppInfoLayout.h"
#include "ui/common/CImageRscInfo.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCHorImageList.h"
#include "ui/widgets/controls/CLCText.h"


using namespace cocos2d;

namespace {

constexpr ccColor3B kCaptionColor = {128, 128, 128};
constexpr ccColor3B kTextColor = {80, 80, 80};
// A picture of the row is shown this part of the list's width wide.
constexpr float kPicturesPerWidth = 2.7f;

}  // namespace

bool CAppDetailListView::InitDetail(CAppDetailInfo* detail, CCSize size) {
    if (!detail || !InitWithViewSize(size, kDirectionVertical, 0))
        return false;
    info.reset(detail);
    EnableShowPrev(false);
    EnableShowNext(false);
    vqAppInfoLayout::AddSeparator(this);
    AddPictures();
    vqAppInfoLayout::AddSeparator(this);
    AddCaptionedText("@app_introduce", info->introduction);
    vqAppInfoLayout::AddSeparator(this);
    // The introduction gets its row even when empty; the news row appears only when there is text.
    if (!info->news.empty())
        AddCaptionedText("@app_news", info->news);
    // Leaves 40 design units of blank space below the last text.
    if (CLCEmpty* spacer = CLCEmpty::create()) {
        spacer->Init(40 * vqAppInfoLayout::DesignScale(), size.width);
        spacer->Build();
        AddNode(spacer);
    }
    Relayout(0);
    return true;
}

void CAppDetailListView::AddPictures() {
    CCArray* pictures = info->GetPictures();
    if (!pictures || pictures->count() == 0)
        return;
    const float width = getViewSize().width;
    auto* first = static_cast<CImageRscInfo*>(pictures->objectAtIndex(0));
    // The first picture fixes the height of the whole row. In a list 540 wide it is shown 540 /
    // 2.7 = 200 wide, so a 400 x 600 picture makes the row 300 high.
    const float shownWidth = width / kPicturesPerWidth;
    const float height = first->height * shownWidth / first->width;
    CLCHorImageList* row = CLCHorImageList::create();
    if (!row || !row->InitWithHeight(height, width))
        return;
    // The row only shows the app's pictures: no editing tag.
    row->SetTagText(nullptr);
    for (unsigned i = 0; i < pictures->count(); ++i) {
        auto* picture = static_cast<CImageRscInfo*>(pictures->objectAtIndex(i));
        row->AddImage(picture->rsc.c_str(), picture->width, picture->height, nullptr, true, false);
    }
    row->Build();
    AddNode(row);
}

void CAppDetailListView::AddCaptionedText(const char* caption, const std::string& text) {
    CLCText* row = CLCText::create();
    if (!row)
        return;
    const float fontSize = static_cast<float>(StdFontSize(35));
    row->InitText("", fontSize, 0, kTextColor, getViewSize().width);
    // The server's text goes in through SetText, after an empty InitText, so that a text starting
    // with "@" is shown as it is and not looked up as a key. The caption is such a key.
    row->SetText(text.c_str());
    row->SetCaption(caption, true, fontSize, kCaptionColor);
    row->Build();
    AddNode(row);
}
