#pragma once

#include "ui/scene/vqRscServices.h"

#include <cstdint>
#include <functional>
#include <string>

namespace cocos2d {
class CCLayer;
class CCNode;
}
class CLCBase;
class CLCListView;
class CLCText;
class vqHttpResponse;
class vqJson;

// The word a resource's kind is filed under in its content ("zuoye" for 3 and 256, ...); null for codes
// that are no kind.
const char* RscTypeName(int type);
// The kind's label text; the "all kinds" text for codes that are no kind, empty when the table lacks it.
std::string RscTypeLabel(int type);
// How many of the kinds a user can list (16 to 0x8000) the mask holds.
int CountRscKinds(int mask);

// One teaching resource as the library's server describes it (its template JSON), with its content JSON
// text. Handed back to a picking feature as the vqSelectedRsc it reads ("SelectedRsc"), and to the
// notice composers as "RscInfo".
class CNewRscInfo : public vqSelectedRsc {
public:
    static constexpr int kReadyState = 200;
    // The kinds the library offers for creation: 16 to 4096.
    static constexpr int kAllCreatableKinds = 8176;
    static constexpr int kPublicScope = 3;
    static constexpr int kRejectedState = 2;
    // Kinds as the list cells show their tags.
    static constexpr int kKindOrder[] = {16, 32, 64, 128, 256, 2048, 4096, 512, 1024, 0x4000, 0x8000};

    static CNewRscInfo* create() {
        auto* info = new CNewRscInfo();
        info->autorelease();
        return info;
    }
    ~CNewRscInfo() override;

    // False (and nothing to keep) without a "template_id".
    virtual bool ReadJson(vqJson& json, bool showAuditor);
    virtual bool WriteJson(vqJson& json);
    // Public resources drop the items their author tagged as not for others; the full content is kept.
    void HideTaggedItems();
    // Brings an older content (a top-level "item_array") and the summary's video under the kind's member.
    void NormalizeContent();
    // The state as the lists show it; empty for a published resource.
    std::string GetStateText() const;
    // The user may revise the resource (the server checks each revision again).
    bool CanRevise() const;
    // The summary names a preview picture of a size that can be drawn.
    bool HasPreviewPicture() const;

    // Opening: fetches the content when it is still missing, then shows the resource, or hands it back to
    // the picking feature when select_requested is set. False when nothing could be started.
    bool FetchContent();
    // The older library's record opens its own way.
    virtual bool OpenKind();
    bool Open();
    bool OpenShowScene(int showType);
    // Taps in a list cell (the handlers' signature of control events): the cell opens the record, a kind
    // tag (userData: the kind bit) that kind only, the select button hands the record back.
    bool OnOpenClicked(int id, void* p1, void* p2, void* userData);
    bool OnKindClicked(int id, void* p1, void* p2, void* userData);
    bool OnSelectClicked(int id, void* p1, void* p2, void* userData);
    // The set-top button of the cell: pins or unpins the resource, and the cell shows the new state.
    bool OnSetTopClicked(int id, void* p1, void* p2, void* userData);
    // The cell last built for the record (retained), which the set-top reply updates.
    void SetBuiltCell(cocos2d::CCNode* cell);
    cocos2d::CCNode* GetBuiltCell() const { return m_pBuiltCell; }
    // The record as stacked rows at the end of the container (a list control); the second argument is not
    // used. Taps on the title or the video open the record, the select link hands it back.
    bool BuildDetailView(CLCListView* container, void* unused, int groupTag, bool selectable);
    // The detail view's info line (made once, then refreshed): date, views, favourites, uses and rating.
    CLCText* UpdateInfoLine();
    bool OnTitleClicked(int id, void* p1, void* p2, void* userData);
    // The author's and the reviser's name lists: 1001 puts the date after the names, 1002 opens the
    // library of that user.
    bool OnAuthorLink(int id, void* p1, void* p2, void* userData);
    bool OnReviserLink(int id, void* p1, void* p2, void* userData);
    // The cell's textbook line reports its height (6001, p2 a float*): a new height grows or shrinks the
    // cell at the line and the list measures the row again.
    bool OnKPLineResized(int id, void* p1, void* p2, void* userData);
    // Grows (a negative dy shrinks) the layout at the child: what lies above the child moves with the
    // layout's top edge, the child and what lies below stay.
    static void ShiftCellPanels(CLCBase* layout, CLCBase* child, float dy);

    // The item a notice shows of the resource, read into parsed: the member of the kind named typeName
    // (its "video" when it holds one); without a kind word the summary's "video" once the video is ready.
    // Null when there is none.
    vqJson* SharedItem(const std::string& typeName, vqJson& parsed) const;

    int template_id = 0;
    int node_id = 0;
    int good_id = 0;
    int64_t in_time = 0;
    int course = -1;
    int book_version = -1;
    int node_vol = -1;
    int node_unit = -1;
    int node_section = -1;
    int template_type = 0;
    int template_sub_type = 0;
    int grade_code = 0;
    std::string title;
    std::string key_word;
    std::string summary;
    std::string video_id;
    std::string qn_url;
    int res_state = 0;
    int problem_cnt = 0;
    // content is the vqSelectedRsc's.
    std::string content_full;
    int province = 0;
    int city = 0;
    int county = 0;
    int school_id = 0;
    int tag_open = kPublicScope;
    int template_state = 0;
    int audit_user_id = 0;
    std::string reject;
    int price_type = 0;
    int price = 0;
    int cnt_collect = 0;
    int cnt_view = 0;
    int cnt_buy = 0;
    int sum_score = 0;
    int cnt_score = 0;
    bool is_collect = false;
    bool is_buy = false;
    int author = 0;
    int revise_mode = 0;
    int revise_user_id = 0;
    int64_t revise_time = 0;
    int cnt_revise = 0;
    std::string revise_note;
    std::string note;
    int limit_second = 0;
    bool show_auditor = false;
    bool reload = false;
    bool collect_before_show = false;
    bool content_loaded = false;
    bool select_requested = false;
    bool is_top = false;
    std::string tiku_tu_i;
    float tiku_tu_w = 0;
    float tiku_tu_h = 0;
    bool special_view = false;
    int root_id = 0;
    int root_author = 0;
    // Set by the list that shows the record.
    bool is_last = false;
    bool is_open = false;
    int special_user_id = 0;
    int requested_kind = 0;
    int cell_kind = 1;
    int current_type = 0;
    int row_index = 0;
    bool select_mode = false;
    int limit_type = 0;
    // The parts of the built cell that change with its textbook line; not owned (the cell holds them).
    CLCBase* cell_top = nullptr;
    CLCBase* kp_line = nullptr;
    float kp_line_height = -1;
    // The detail view's info line, held by its list; it clears this when it goes.
    CLCText* info_text = nullptr;

protected:
    enum class KindOpening { kNothing, kPreviewed, kViewer };
    // The kind's only document is shown in the preview; several, or a kind of other content, need the
    // viewer; kNothing when the content has no such kind or it cannot be shown.
    KindOpening PreviewKindDocument(int kind);
    // Pushes the screen the factory makes for the resources of one user (0: of everyone).
    static bool PushUserScreen(int userId, const std::function<cocos2d::CCLayer*()>& make);

private:
    bool OpenUserLibrary(int userId);
    void OnContentReply(int status, vqHttpResponse* response, void* userData);
    void OnSelectReply(int status, vqHttpResponse* response, void* userData);
    void OnSetTopReply(int status, vqHttpResponse* response, void* userData);
    bool OpenRequestedKind();
    void OpenOrTell();
    void ReadSummary();
    // The word the handed-back record keeps for "RscTypeName" (a text the readers copy).
    std::string m_typeWord;
    cocos2d::CCNode* m_pBuiltCell = nullptr;
};
