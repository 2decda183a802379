#pragma once

#include "features/teaching_resources/older/test/CTestShow.h"

#include <string>

class CLCVideo;

// A micro-lecture (type 4): the header rows, its video, its items when it has any and the interaction
// bar, whose share button links to the lecture's page on the share server. A lecture whose video is
// ready can be used in a homework or a notice.
class CWeiKeShow : public CTestShow {
public:
    static constexpr int kType = 4;
    static constexpr int kShareApp = 1034;
    static constexpr int kShareKind = 4;

    // Null without a micro-lecture in "RscInfo".
    static CWeiKeShow* create();
    static cocos2d::CCScene* scene();

    CLCVideo* GetVideo() const { return video; }
    // The lecture's page on the share server.
    std::string ShareLink() const;
    // The cover's cached copy at the largest size there is; "" when none is cached.
    std::string CoverPath() const;
    bool Share() override;

private:
    CWeiKeShow();
    void AddContent() override;
    void AddVideo();
    bool OffersReference() const override;
    bool OpenReference() override;
    const char* NoticeReferenceText() const override;
    bool OpenNoticeReference() override;
    cocos2d::CCScene* MakeEditor() override;

    CLCVideo* video = nullptr;  // a row of the list
    int videoState = 0;
    std::string cover;
};
