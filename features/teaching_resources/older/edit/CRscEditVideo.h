#pragma once

#include "features/teaching_resources/older/edit/CRscEditProblem.h"

// A kind whose content is a video at (band, 0), then homework items about it; the video is kept under
// "video" in the kind's member.
class CRscEditVideo : public CRscEditProblem {
public:
    bool CreateVideoControl(vqJson* json) override;
    bool SaveToJson(vqJson* json, const char* key) override;
    bool IsEmpty() override;
    bool HasEmptyPart() override;
    CLCVideo* GetVideoControl() override { return video; }

private:
    CLCVideo* video = nullptr;
};

// Micro-lectures.
class CRscEditWeiKe : public CRscEditVideo {
public:
    static CRscEditWeiKe* create();
};

// Recorded lessons: the video and its stored items, no add link.
class CRscEditLuKe : public CRscEditVideo {
public:
    static CRscEditLuKe* create();
};
