#pragma once

#include "engine/core/CCRetained.h"
#include "features/mooc/public/CSelectMoocTypeAndGrade.h"
#include "features/training/area/CLCSelectArea.h"
#include "features/training/list/CTrainingListParam.h"
#include "features/training/search/CSearchParam.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CCommonScene.h"
#include "ui/widgets/popups/CPopListView.h"

#include <memory>
#include <string>
#include <vector>

class CLCBase;
class CLCEdit;
class CLCSelectArea;
class CLCSwitchs;
class CListView;
class CMoocType;
class CTrainingInfo;
class CTrainingRecList;
class vqHttpResponse;

// The training directory's screen: without a parameter the root home of app 1187 (search row, carousel
// of promoted institutions, type grid, sort switch and the institution cells of the user's training
// area); with one, a sub-list of the same rows narrowed to a type, a keyword, a channel or one
// institution. The root home settles the training area, asks for the device position and learns the
// user's roles before its first load; every home reloads when pulled down and pages at its end.
class CTrainingHome : public CCommonScene {
public:
    static constexpr int kAppId = 1187;
    static constexpr int kCreate = 3001;
    static constexpr int kMore = 3003;
    static constexpr int kSortUpdateTime = 7;
    // Channel values of the channel menu.
    enum Channel {
        kChannelCreated = 3002,
        kChannelWaiting = 3006,
        kChannelAuditFailed = 3007,
        kChannelDeleted = 3008,
        kChannelPublic = 3009,
        kChannelAudited = 3011,
        kChannelOwned = 3012,
        kChannelSold = 3013
    };
    enum LeaveMsgButton { kSubmit = 1000, kCancel = 1001 };

    // The app's entry: the root home, or the list a launch's values ask for.
    static cocos2d::CCScene* scene();
    // A sub-list of param, or the root home for null.
    static CTrainingHome* create(const CTrainingListParam* param);
    ~CTrainingHome() override;

    bool init() override;
    void onEnter() override;
    void OnReturnBuf(const vqReturnRecord& result) override;
    bool OnCommand(int id, void* p1, void* p2, void* userData) override;
    void OnTitleClicked(cocos2d::CCObject* sender, int event) override;

    void OpenSubList(CTrainingListParam parameter);
    void OpenUnit(CTrainingInfo* record, bool replace);
    void OpenSearch();
    void Reload();
    // The channel's sub-list of this home's parameter (a default one for the root home).
    void OpenChannel(int value);
    void ShowChannelMenu();
    void ShowLeaveMsgPopup();
    // For users with a role or the power: the bottom sheet with the area selector; OK reloads in that area.
    void ShowAreaPopup();
    bool OnAreaPopupResult(int id, void* p1, void* p2, void* userData);
    CLCSelectArea* GetAreaSelector() const { return m_areaSelector.get(); }
    void CloseLeaveMsgPopup();
    CPopListView* GetLeaveMsgPopup() const { return m_leaveMsgPopup.get(); }
    CLCEdit* GetPhoneInput() const { return m_phoneInput; }

    // Start-up and loading steps.
    void OnStartStepDone();
    void OnLoadStepDone();
    void OnZoneAreaReady(float dt);
    void OnLocationPermission(bool granted);
    void OnLocationTimeout(float dt);

    // Replies.
    void OnTypesReply(int status, vqHttpResponse* response, void* userData);
    void OnRoleReply(int status, vqHttpResponse* response, void* userData);
    void OnZoneInfoReply(int status, vqHttpResponse* response, void* userData);
    void OnUnitDetailReply(int status, vqHttpResponse* response, void* userData);
    void OnLeaveMsgReply(int status, vqHttpResponse* response, void* userData);

    // Events.
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnListViewEvent(int id, void* p1, void* p2, void* userData);
    bool OnSearchRowEvent(int id, void* p1, void* p2, void* userData);
    bool OnTopAdEvent(int id, void* p1, void* p2, void* userData);
    bool OnTypeBarEvent(int id, void* p1, void* p2, void* userData);
    bool OnSortChanged(int id, void* p1, void* p2, void* userData);
    bool OnUnitCellEvent(int id, void* p1, void* p2, void* userData);
    bool OnChannelPicked(int id, void* p1, void* p2, void* userData);
    bool OnLeaveMsgPopup(int id, void* p1, void* p2, void* userData);
    bool OnTypeGradePicked(int code, void* picker, void* p2, void* userData);

    // Read by tests and the rows.
    bool IsRoot() const { return !m_param; }
    const CTrainingListParam* GetParam() const { return m_param.get(); }
    int GetGradeFilter() const { return m_gradeFilter; }
    int GetSortMode() const { return m_sortMode; }
    bool IsLoading() const { return m_loading; }
    CListView* GetListView() const { return m_listView; }
    CTrainingRecList* GetLoader() const { return m_loader.get(); }
    const cocos2d::CCRetainedList<CMoocType>& GetTypes() const { return m_types; }
    CSearchParam& GetSearchParam() { return m_searchParam; }

    // The grid's column count for n types.
    static int TypeGridColumns(int typeCount);
    // The channel's sub-list parameter made from base for the user.
    static CTrainingListParam ChannelParam(const CTrainingListParam& base, int value, int user);
    // The whole school stages of the user's class grades, unless the user holds the power nationwide.
    static int UserGradeFilter();
    // The user holds the training power in some zone.
    static bool HasPowerSomewhere();

private:
    void readLaunch();
    void settleArea();
    void RequestLocation();
    void RequestUnitDetail(CTrainingInfo* record);
    void AddMoreButton();
    void UpdateTitle();
    CTrainingListParam loaderParam() const;
    void requestTypes();
    void requestRoles();
    bool sendGet(const std::string& url, SEL_HttpResponse callback, bool waitingBox);

    // Rows.
    void BuildList();
    void showSingleUnit();
    void AddDefaultRows(cocos2d::CCArray* rows);
    CLCBase* makeSearchRow();
    bool AddTopAdCarousel(cocos2d::CCArray* rows);
    bool AddTypeBar(cocos2d::CCArray* rows);
    void AddSortSwitch(cocos2d::CCArray* rows);
    bool AddUnitCells(CTrainingRecList* loader, cocos2d::CCArray* rows, size_t first);
    void addRow(cocos2d::CCArray* rows, CLCBase* row);
    void addSeparator(cocos2d::CCArray* rows);

    std::string m_launchUri;
    int m_gradeFilter = 0;
    std::unique_ptr<CTrainingListParam> m_param;
    CListView* m_listView = nullptr;
    cocos2d::CCRetained<CSelectMoocTypeAndGrade> m_picker;
    CLCSwitchs* m_sortSwitch = nullptr;
    int m_sortMode = 0;
    int m_pendingZoneArea = 0;
    float m_scale = 1;
    float m_textSize = 35;
    cocos2d::CCRetainedList<CMoocType> m_types;
    cocos2d::CCRetained<CTrainingRecList> m_loader;
    int m_barrier = -1;
    bool m_loading = false;
    bool m_appending = false;
    size_t m_shownCount = 0;
    int m_rowOrder = 0;
    bool m_moreButtonAdded = false;
    cocos2d::CCRetained<CPopListView> m_leaveMsgPopup;
    cocos2d::CCRetained<CLCSelectArea> m_areaSelector;
    CLCEdit* m_phoneInput = nullptr;
    bool m_replaceOnOpen = false;
    CSearchParam m_searchParam;
    std::vector<int> m_channelValues;
    bool m_entered = false;
    bool m_waitingPosition = false;
    bool m_waitingPermission = false;
};
