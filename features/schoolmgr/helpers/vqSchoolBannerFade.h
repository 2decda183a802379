#pragma once

class CLCImage;

// A school banner's cross-fade: the picture goes from opacity 100 to 255 in steps of one while the cover laid
// over it fades from 255 to 99 and then goes. The page schedules `Step` every `kInterval` seconds.
class vqSchoolBannerFade {
public:
    static constexpr float kInterval = 1.0f / 77.5f;

    // The cover opaque, the picture at 100.
    void Start(CLCImage* picture, CLCImage* cover);
    // One step; false once the picture is opaque and the cover transparent, when the page stops its timer.
    bool Step(CLCImage* picture, CLCImage* cover);

    int coverOpacity = 255;
    int pictureOpacity = 0;
};
