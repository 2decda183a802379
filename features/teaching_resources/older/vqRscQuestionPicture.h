#pragma once

class CLCImage;
class CListView;
class CNewRscInfo;

// The question-bank picture of a resource, which the viewer shows right before the first video of its kinds.
class vqRscQuestionPicture {
public:
    // The picture made once (retained in *picture) and put before the list's first video; nothing without a
    // drawable picture, and taken out again while no video is listed. False when it is not in the list.
    static bool Place(CNewRscInfo* record, CListView* list, float width, CLCImage** picture);
};
