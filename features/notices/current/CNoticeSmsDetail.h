#pragma once

#include "features/notices/current/CMyEasyScene.h"
#include "runtime/CVQHttpClient.h"

#include <string>

class CLCText;
class vqHttpResponse;

namespace bean_notice {
class CNoticeInfo;
}  // namespace bean_notice

// One SMS notice the user sent, made with its record: when it went, its text, its receivers, and
// the lines on the number of messages and their coin cost.
class CNoticeSmsDetail : public CMyEasyScene {
public:
    static constexpr const char* kLayout = "ui/NoticeScene2/mass3.json";
    static constexpr int kAppId = 1005;
    static constexpr int kShownChars = 51;
    static constexpr int kMessageCount = 10;
    static constexpr int kCoinCost = 20;

    // Null unless the record is an SMS notice, or when the screen cannot be built; the record is retained.
    static CNoticeSmsDetail* create(bean_notice::CNoticeInfo* notice);
    static cocos2d::CCScene* scene(bean_notice::CNoticeInfo* notice);
    ~CNoticeSmsDetail() override;

    bool init() override;

    CLCText* GetTimeLabel() const { return timeLabel; }
    CLCText* GetContentLabel() const { return contentLabel; }
    CLCText* GetReceiversLabel() const { return receiversLabel; }
    CLCText* GetCountLabel() const { return countLabel; }
    CLCText* GetCostLabel() const { return costLabel; }

private:
    explicit CNoticeSmsDetail(bean_notice::CNoticeInfo* given);
    bool InitControls();
    void Request(const char* path, SEL_HttpResponse reply);
    void OnScopeReply(int status, vqHttpResponse* response, void* userData);
    void OnContentReply(int status, vqHttpResponse* response, void* userData);

    bean_notice::CNoticeInfo* notice = nullptr;  // retained
    CLCText* timeLabel = nullptr;
    CLCText* contentLabel = nullptr;
    CLCText* receiversLabel = nullptr;
    CLCText* countLabel = nullptr;
    CLCText* costLabel = nullptr;
};
