#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CImageCellInfo;
class vqIMRecordItemInfo;

// What a single tap on a message opens: a share's link (through the URI runner as a message's link),
// a video's full-screen layer, or the picture viewer on every photo of the conversation. Other kinds
// open nothing and leave the tap to their bubble.
class vqWeChatMessageOpener {
public:
    // A viewer opened this recently is not opened again.
    static constexpr int64_t kViewerIntervalMs = 1000;

    // shown: the conversation's records in its order; me: the signed-in user. True when something
    // was opened or the tap was spent (a viewer opened a moment ago).
    static bool Open(vqIMRecordItemInfo* record, const std::vector<vqIMRecordItemInfo*>& shown, int me);
    // The viewer's pictures: every photo among the records, and the index of the tapped one (SIZE_MAX
    // when it is not among them).
    static std::vector<CImageCellInfo*> Photos(const std::vector<vqIMRecordItemInfo*>& shown, int me,
                                               const vqIMRecordItemInfo* tapped, size_t* start);
    static bool IsPhoto(vqIMRecordItemInfo* record);

private:
    static bool OpenPictures(vqIMRecordItemInfo* record, const std::vector<vqIMRecordItemInfo*>& shown,
                             int me);
    static bool OpenVideo(vqIMRecordItemInfo* record);
};
