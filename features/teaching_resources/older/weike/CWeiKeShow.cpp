/*
 * Shows one lecture and offers what can be done with it. AddContent lists the video first and then
 * either the items or the bar alone. AddVideo also keeps the video's state and cover reference,
 * and the other methods depend on these: use in homework needs a ready video, sharing needs a
 * video row, and CoverPath looks for the cover among the cached files.
 */
#include "features/teaching_resources/older/weike/CWeiKeShow.h"

#include "app/public/CResourceRef.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqCommentServices.h"
#include "app/public/vqNoticeShareServices.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/vqOlderRscScreens.h"
#include "features/teaching_resources/older/weike/CWeiKeEdit.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/content/CLCVideo.h"

#include <filesystem>

using namespace cocos2d;

namespace {

constexpr int kVideoReady = 200;
constexpr int kLargestCover = 3;

const CRscTemplateShow::Texts kTexts = {
    "@weike_show_title", "@weike_show_reference_hw", "@weike_show_edit",       "@weike_show_delete",
    "@weike_show_audit", "@weike_delete_confirm",    "@weike_delete_successed"};

}  // namespace

CWeiKeShow* CWeiKeShow::create() {
    auto* screen = new CWeiKeShow();
    if (!screen->init()) {
        // Nothing else holds the screen yet, so this release frees it.
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CWeiKeShow::scene() {
    CWeiKeShow* screen = create();
    return screen ? CEasyScene::SceneHolding(screen) : nullptr;
}

CWeiKeShow::CWeiKeShow() : CTestShow(kType, kTexts) {}

void CWeiKeShow::AddContent() {
    AddVideo();
    CCArray* items = record->GetItems();
    // The inherited content is used only when there are items. Without them that call is left out,
    // so the bar has to be added here.
    if (items && items->count() > 0)
        CTestShow::AddContent();
    else
        AddBar(nextGroup, nextPosition++);
}

void CWeiKeShow::AddVideo() {
    vqJson summary;
    // Points into the local summary, so whatever is needed later is copied into members before
    // this method ends.
    vqJson* stored = !record->summary.empty() && summary.parse(record->summary.c_str())
                         ? summary.getObject("video", false)
                         : nullptr;
    // A ready video plays from the stream the service names for the record.
    if (stored && std::string(stored->getString("url", "")).empty() && !record->qn_url.empty())
        stored->setStdString("url", record->qn_url);
    // Made after the url was filled in above, because the row reads the same object. A url in the
    // summary itself takes precedence over the record's.
    CLCVideo* row = stored ? CLCVideo::create() : nullptr;
    // Without a readable video the members keep their starting values (null, 0 and empty), and the
    // screen goes on without the row.
    if (!row || !row->InitFromJson(stored, Width()))
        return;
    video = row;
    videoState = stored->getInt("state", 0);
    cover = stored->getString("preview", "");
    Append(video, nextGroup, nextPosition++);
}

bool CWeiKeShow::OffersReference() const {
    // A stored video without a state counts as 0 and so is not offered; the state has to be
    // exactly 200.
    return video && videoState == kVideoReady;
}

bool CWeiKeShow::OpenReference() {
    return PushOlderRscScreen(vqOlderRscScreens::Get().homeworkComposer);
}

const char* CWeiKeShow::NoticeReferenceText() const {
    return "@weike_show_reference_notice";
}

bool CWeiKeShow::OpenNoticeReference() {
    // No kind word: the notice takes the summary's video.
    return GetNoticeShareServices().ShareResourceInNotice(record, "");
}

CCScene* CWeiKeShow::MakeEditor() {
    return CWeiKeEdit::scene();
}

std::string CWeiKeShow::ShareLink() const {
    // Needs the record to be set; its template_id is the only part taken from the lecture.
    return "http://" + vqApp::GetShareServer() +
           "/ShareActivity.aspx?newstype=weike&worksid=0&id=" + std::to_string(record->template_id);
}

std::string CWeiKeShow::CoverPath() const {
    CResourceRef reference;
    if (cover.empty() || !reference.Parse(cover.c_str(), CResourceRef::Origin::Outside))
        return std::string();
    // With an error code given, a file test that fails counts as not found instead of throwing.
    std::error_code missing;
    // Goes from the largest level down and stops at the first file there is: with levels 2 and 0
    // cached, 3 is missed and the path of 2 is returned.
    for (int level = kLargestCover; level >= 0; --level) {
        const std::string path = reference.GetCachePath(level);
        if (!path.empty() && std::filesystem::exists(path, missing))
            return path;
    }
    return std::string();
}

bool CWeiKeShow::Share() {
    if (!video)
        return false;
    // The cover path may be empty at this point; the sheet is opened all the same.
    GetCommentServices().OpenShareSheet(kShareApp, kShareKind, ShareLink(),
                                        GetMsgString("Share_Title_weike", ""), record->title, CoverPath());
    return true;
}
