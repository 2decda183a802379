#pragma once

#include "engine/core/CCRetained.h"
#include "features/mall/appinfo/CAppDetailInfo.h"
#include "ui/widgets/CListView.h"

// The app page's detail tab: the app's pictures in a sideways row, its introduction and its news.
class CAppDetailListView : public CListView {
public:
    CREATE_FUNC(CAppDetailListView);

    bool InitDetail(CAppDetailInfo* info, cocos2d::CCSize size);
    CAppDetailInfo* GetInfo() const { return info.get(); }

private:
    CAppDetailListView() = default;
    void AddPictures();
    void AddCaptionedText(const char* caption, const std::string& text);

    cocos2d::CCRetained<CAppDetailInfo> info;
};
