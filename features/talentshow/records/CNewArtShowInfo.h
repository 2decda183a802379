#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCRetained.h"
#include "features/talentshow/records/CNewArtShowAttachmentInfo.h"
#include "ui/widgets/popups/vqBottomButtonMenu.h"

#include <cstdint>
#include <memory>
#include <string>

class CLCBase;
class CLCImage;
class CLCLayout;
class CLCListView;
class CLCText;
class CLCUserInfo;
class CNewArtShowLimit;

class vqHttpResponse;
class vqJson;

// One talent-show work as a list shows it: what the talent service lists of it, the pieces of its view in
// the list, and the actions the view offers. UI thread only.
class CNewArtShowInfo : public cocos2d::CCObject {
public:
    // Content kinds of the work's content object.
    static constexpr int kSingleMedium = 0;
    static constexpr int kPictureList = 21;
    static constexpr int kRecording = 22;
    static constexpr int kPictureWithRecording = 23;
    static constexpr int kVideo = 30;
    static constexpr int kAppId = 1033;
    // A work shows at most this many pictures; the rest of a longer list is left out.
    static constexpr size_t kMaxPictures = 200;

    static CNewArtShowInfo* create();
    // The signed-in user's id and kind (1 pupil, 2 parent, else staff; the role when the kind is not given).
    static int LoginUid();
    static int LoginUserType();
    ~CNewArtShowInfo() override;

    // One entry of a work list; false when it is no usable work (the caller drops the record).
    bool ParseJson(vqJson& work);
    bool IsPictureType() const;
    // The author is the user or one of the user's children.
    bool IsOwnOrRelated() const;
    // A tap on the author line: 3001 school, 3002 class, 3003 author, 3000 the rest.
    bool OnUserInfoClicked(int id);

    // Appends the work's cell, comment bar and separator to list; false when the work cannot be shown.
    bool BuildView(CLCListView* list, CLCLayout* templateCell);

    // Actions of the view.
    void OnGiveAwardClicked();
    void OnMoveClicked();
    bool OnCommentAction(int action, intptr_t value);
    void ShareWork();
    void OnDeleteConfirmed(int eventId, int buttonId, void* box, void* sender);
    void OnDeleteReply(int status, vqHttpResponse* response, void* userData);
    void OnGiftReply(int status, vqHttpResponse* response, void* userData);
    void OnAwardReply(int status, vqHttpResponse* response, void* userData);
    void OnMoveTypePicked(int type);
    void OnCloseMoveMenu();
    void OnMoveReply(int status, vqHttpResponse* response, void* userData);
    // Whether an award request of this work is out (its award button takes no tap meanwhile).
    bool IsAwarding() const { return awarding; }

    int talent_id = 0;
    int user_id = 0;
    int proxy_user_id = 0;
    int class_id = 0;
    int school_id = 0;
    int cnt_comment = 0;
    int type = 0;
    std::string rsc;
    std::string name;
    std::string image;
    std::string voice;
    int w = 0;
    int h = 0;
    float duration = 0;
    std::string note;
    int64_t in_time = 0;
    int star = 0;
    int cnt_star = 0;
    int is_award = 0;
    int content_type = 0;
    std::unique_ptr<vqJson> talent_content;
    std::unique_ptr<vqJson> bg;
    cocos2d::CCRetainedList<CNewArtShowAttachmentInfo> attachments;

    // The view, set by BuildView; the nodes belong to the list.
    CLCBase* cell = nullptr;  // retained: its controls report to the record until it goes
    CLCText* titleLabel = nullptr;
    CLCListView* ownerList = nullptr;
    CNewArtShowLimit* limit = nullptr;  // borrowed from the scene that lists the work
    CLCBase* awardPanel = nullptr;
    CLCBase* commentBar = nullptr;  // retained
    CLCBase* separator = nullptr;
    bool mayManage = false;
    cocos2d::CCRetained<vqBottomButtonMenu> moveMenu;  // while open

private:
    CNewArtShowInfo();
    bool ComputeMayManage() const;
    bool ReadContent(const char* text);
    void ReadPictures(vqJson& content, const char* member);
    bool OpenLimitedShow(int id, const char* special);
    bool OnUserLineEvent(int id, void* p1, void* p2, void* userData);
    bool OnCommentEvent(int id, void* value, void* p2, void* userData);
    bool OnAwardButton(int id, void* p1, void* p2, void* userData);
    bool OnMoveButton(int id, void* p1, void* p2, void* userData);
    // View pieces.
    float AddPiece(CLCBase* piece, float y, int* order);
    bool AddMedium(float* y, int* order);
    CLCBase* MakeMedium();
    void BuildAuthorLine(CLCBase* panel);
    void BuildTitle(CLCBase* panel);
    void BuildCommentBar();
    void RemovePieces(const char* toast);
    bool SendAward();
    void ShowAwarded();

    // The view's controls stop reporting to the record.
    void DetachView();

    CLCUserInfo* userLine = nullptr;  // retained while the cell is
    bool giftConfirmed = false;
    bool awarding = false;
};

// Shows the user's logo in image, without the two pictures beside it.
void SetArtShowUserLogo(CLCImage* image, int userId);
