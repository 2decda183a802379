/*
 * Keeps one picture row in step with the first video of a list: made on first need, moved along
 * with the video, and removed when no video is left. The caller owns the pointer and passes the
 * same one on each call, which is how a later call finds the picture again.
 */
#include "features/teaching_resources/older/vqRscQuestionPicture.h"

#include "app/public/CNewRscInfo.h"
#include "base/vqJson.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCVideo.h"

#include <algorithm>

bool vqRscQuestionPicture::Place(CNewRscInfo* record, CListView* list, float width, CLCImage** picture) {
    if (!record->HasPreviewPicture() || !list)
        return false;
    CLCVideo* video = nullptr;
    for (int i = 0; i < list->GetCellCount() && !video; ++i)
        video = dynamic_cast<CLCVideo*>(list->GetNodeAt(i));
    if (!video) {
        // Its video's kind was hidden: the picture goes with it.
        if (*picture && list->GetNodeIndex(*picture) >= 0)
            list->RemoveNode(*picture);
        return false;
    }
    if (!*picture) {
        vqJson item;
        item.setInt("type", CLCImage::kTypeCode);
        item.setStdString("rsc", record->tiku_tu_i);
        item.setInt("w", static_cast<int>(record->tiku_tu_w));
        item.setInt("h", static_cast<int>(record->tiku_tu_h));
        CLCImage* image = CLCImage::create();
        // The smaller width wins, so a picture is not stretched: 500 wide in a list of 800 stays
        // 500.
        if (!image->InitFromJson(&item, std::min(width, record->tiku_tu_w)))
            return false;
        // This reference keeps the picture alive while it is out of the list.
        image->retain();
        *picture = image;
    }
    (*picture)->SetLayoutOrder(video->layoutOrder, video->layoutSubOrder - 1, 0);
    // A picture already listed only gets its new order, one sub-order below the video's: 4 gives
    // 3.
    if (list->GetNodeIndex(*picture) < 0) {
        (*picture)->Build();
        list->AddNode(*picture);
    }
    return true;
}
