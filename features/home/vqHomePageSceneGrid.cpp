// The home page's grid of the user's most used apps and the opening of an app from it.

#include "features/home/vqHomePageScene.h"

#include "features/home/vqAppListScene.h"
#include "features/home/vqNewAppCell.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqShellApp.h"
#include "app/public/vqShellServices.h"
#include "app/public/CAppInfo.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <cmath>
#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr char kRoutePath[] = "/appstate/route.ashx";
constexpr char kAllAppsIcon[] = "images/home/all_apps.png";
// A width up to this much short of a whole extra column still gets that column.
constexpr float kColumnSlack = 13;
constexpr float kPressScale = 0.98f;

}  // namespace

// Prepares the container and the cell template that every later layout clones from. False means
// one of the two was not found, and no tile list is made then.
bool vqHomePageScene::SetUpGrid() {
    gridContainer = CLCBase::AsControl(FindControl("scrollview_icon"));
    gridCellTemplate = gridContainer ? gridContainer->FindByName("Panel_66") : nullptr;
    if (!gridContainer || !gridCellTemplate)
        return false;
    const CCSize cell = gridCellTemplate->getContentSize();
    if (landscape) {
        CCSize frame = gridContainer->getContentSize();
        // Child positions count from the container's bottom edge, so the template moves down by
        // the height cut off and keeps its distance from the top. With a frame 500 high and cells
        // of 200, 100 is removed and a template at 300 goes to 200.
        const float removed = frame.height - 2 * cell.height;
        frame.height = 2 * cell.height;
        gridContainer->setContentSize(frame);
        gridCellTemplate->setPositionY(gridCellTemplate->getPositionY() - removed);
    }
    // The division truncates: a width of 707 with cells of 120 gives 720 / 120 = 6 columns, where
    // 707 alone would give 5. The result is at least 1, because LayoutAppGrid divides by it.
    gridColumns = cell.width > 0 ? std::max(1, static_cast<int>((gridContainer->getContentSize().width + kColumnSlack) /
                                                              cell.width))
                                 : 1;
    vqAppListScene::SetHomeColumns(gridColumns);
    const char* pupilIcon = "Button_icon2";
    // One icon button survives under the name "Button_icon", which MakeTile looks up. For a
    // student the other button goes first, so the renamed one does not share its name.
    if (IsStudent()) {
        if (CLCBase* other = gridCellTemplate->FindByName("Button_icon"))
            other->removeFromParent();
        if (CLCBase* icon = gridCellTemplate->FindByName(pupilIcon))
            icon->name = "Button_icon";
    } else if (CLCBase* icon = gridCellTemplate->FindByName(pupilIcon)) {
        icon->removeFromParent();
    }
    // Retained before it leaves its parent, whose reference may be the last one. Detached, the
    // template also survives the removeAllChildren in LayoutAppGrid.
    gridCellTemplate->retain();
    gridCellTemplate->removeFromParent();
    gridContainer->retain();
    gridContainer->removeFromParent();
    gridTiles = CCArray::create();
    gridTiles->retain();
    return true;
}

// When no ids can be collected the present tiles stay as they are.
void vqHomePageScene::ReloadAppGrid() {
    vqAppListScene::CommonApps common;
    if (!vqAppListScene::CollectCommonAppIds(&common))
        return;
    vqNewAppCell::SetHomeAppIds(common.ids);
    CCArray* apps = CCArray::create();
    for (int id : common.ids) {
        // An id without a record is skipped, so the grid can hold fewer apps than there are ids.
        if (CAppInfo* info = GetShellServices().FindAppInfo(id))
            apps->addObject(info);
    }
    LayoutAppGrid(apps);
}

// A tile and its cell, which the tile's user data names; the cell without app is the all-apps tile.
CCNode* vqHomePageScene::MakeTile(CAppInfo* info) {
    CLCBase* tile = CLCBase::Clone(gridCellTemplate);
    vqNewAppCell* cell = tile ? vqNewAppCell::create(tile, info) : nullptr;
    if (!cell)
        return nullptr;
    // This array keeps the cell alive. The user data set next is a bare pointer that holds no
    // reference, so the cell must stay here as long as its tile can be tapped.
    gridTiles->addObject(cell);
    tile->setUserData(cell);
    if (!info) {
        SetControlText(tile, "Label_56", GetRscString("@home_allapps"));
        if (auto* icon = dynamic_cast<CLCLayout*>(tile->FindByName("Button_icon")))
            icon->SetBackgroundImage(kAllAppsIcon);
    }
    gridContainer->AddTouchNodeWithScale(tile, this, touchnode_selector(vqHomePageScene::OnAppTileTouch), 1.0f,
                                         kPressScale);
    return tile;
}

void vqHomePageScene::LayoutAppGrid(CCArray* apps) {
    if (!gridContainer || !gridCellTemplate)
        return;
    // A null array counts as no apps, which leaves the all-apps tile alone in the grid.
    const int count = static_cast<int>(apps ? apps->count() : 0) <= 12 ? static_cast<int>(apps ? apps->count() : 0)
                                                                        : kMaxGridApps;
    // Cells, touch nodes and children are cleared together, as a tile left behind would still
    // point at a cell this array no longer holds.
    gridTiles->removeAllObjects();
    gridContainer->RemoveAllTouchNodes();
    gridContainer->removeAllChildren();

    const CCSize cell = gridCellTemplate->getContentSize();
    // Rounds up with one place added for the all-apps tile. With 4 columns, 7 apps give 11 / 4 = 2
    // rows and 8 apps give 12 / 4 = 3.
    const int rows = (count + 1 + gridColumns - 1) / gridColumns;
    // Heights are floats, so a difference of up to half a unit counts as unchanged.
    const bool resized = std::fabs(rows * cell.height - gridContainer->getContentSize().height) > 0.5f;
    if (resized) {
        gridContainer->setContentSize(CCSize(gridContainer->getContentSize().width, rows * cell.height));
        // The template marks the top row, and rows run downwards from it: 3 rows of 100 sit at
        // 200, 100 and 0. Without a resize its earlier position still fits.
        gridCellTemplate->setPositionY((rows - 1) * cell.height);
    }
    const CCPoint start = gridCellTemplate->getPosition();
    CCPoint at = start;
    // A tile that could not be made takes no place, since the position advances only after a tile
    // is added.
    auto place = [&](CCNode* tile) {
        if (!tile)
            return;
        tile->setPosition(at);
        gridContainer->addChild(tile);
        at.x += cell.width;
    };
    for (int i = 0; i < count; ++i) {
        if (i != 0 && i % gridColumns == 0)
            at = ccp(start.x, at.y - cell.height);
        auto* info = static_cast<CAppInfo*>(apps->objectAtIndex(i));
        place(MakeTile(info));
    }
    // A full last row sends the all-apps tile to a new one, the extra row already counted above.
    // With no apps it stays at the start.
    if (count % gridColumns == 0 && count > 0)
        at = ccp(start.x, at.y - cell.height);
    place(MakeTile(nullptr));
    if (resized && listView && listView->listView) {
        listView->listView->UpdateCellSize(nullptr);
        listView->listView->Relayout(0);
    }
}

void vqHomePageScene::OnAppTileTouch(CCNode* node, int phase) {
    auto* cell = phase == kTouchNodeTapped && node ? static_cast<vqNewAppCell*>(node->getUserData()) : nullptr;
    if (!cell)
        return;
    if (cell->GetApp())
        OpenAppFromTile(cell->GetApp());
    else
        OpenAllApps();
}

void vqHomePageScene::OpenAllApps() {
    if (CCScene* scene = vqAppListScene::scene(this))
        CCDirector::sharedDirector()->pushScene(scene);
}

bool vqHomePageScene::OpenAppFromTile(CAppInfo* info) {
    vqShellApp* app = vqApp::GetShellApp();
    if (!app || !info)
        return false;
    app->ReportAppClick("userclick", info->m_nAppId, nullptr);
    // Set before the route check, which may reach LaunchApp within this same call. The handlers of
    // its prompts read both fields to learn which app was tapped and that a tile was the source.
    pendingAppId = info->m_nAppId;
    tilePending = true;
    CheckAppRoute(info);
    return true;
}

void vqHomePageScene::CheckAppRoute(CAppInfo* info) {
    vqShellApp* app = vqApp::GetShellApp();
    if (!app)
        return;
    // Such an app needs no request: LaunchApp shows the reason for a block.
    if (info->IsTempBlockLive()) {
        LaunchApp(info);
        return;
    }
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    if (!client)
        return;
    vqHttpParams form;
    form.add("method", "AppLogin");
    form.addUInt("app_id", static_cast<unsigned>(info->m_nAppId));
    form.addInt("sub_id", 0);
    form.addInt("client_version", vqApp::GetClientVersion());
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccWHITE, ccBLACK);
    // The id travels in the user data instead of the record's pointer, so the reply looks the
    // record up afresh. If the post does not start, the box is closed here; otherwise
    // OnAppRouteReply closes it.
    if (!client->PostForm(kRoutePath, this, httpresponse_selector(vqHomePageScene::OnAppRouteReply),
                          reinterpret_cast<void*>(static_cast<intptr_t>(info->m_nAppId)), true, &form))
        GetDialogServices().HideWaitingBox();
}

void vqHomePageScene::OnAppRouteReply(int status, vqHttpResponse* response, void* userData) {
    // Comes before the early returns, so the box closes on a failed reply too.
    GetDialogServices().HideWaitingBox();
    vqShellApp* app = vqApp::GetShellApp();
    const int appId = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    CAppInfo* info = app ? app->FindAppInfo(appId) : nullptr;
    if (!info)
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (!reply)
        return;
    if (vqJson* state = reply->getObject("app_info", false)) {
        // Absent numbers read as 0 and leave the record's value standing. A reply with only
        // "curr_ver" 12 changes the version and nothing else.
        if (int version = state->getInt("curr_ver", 0); version > 0)
            info->m_nVersion = version;
        if (int minimum = state->getInt("min_ver", 0); minimum > 0)
            info->m_nMinVersion = minimum;
        if (int shell = state->getInt("min_shell_ver", 0); shell != 0)
            info->m_nMinShellVersion = shell;
        const char* uri = state->getString("url", nullptr);
        const char* install = state->getString("install", nullptr);
        // Both addresses are set in one call, so the one the reply lacks is passed back with its
        // present value.
        if (uri || install)
            info->SetURIs(uri ? uri : info->m_strRawURI.c_str(), install ? install : info->m_strInstallURI.c_str());
    }
    if (std::vector<vqJsonNode*>* blocks = reply->getArray("v1")) {
        for (vqJsonNode* node : *blocks) {
            vqJson* block = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
            // A missing "sub_id" reads as -1 and does not match the 0 that CheckAppRoute sent.
            const bool blocked = block && block->getInt("app_id", 0) == appId && block->getInt("sub_id", -1) == 0 &&
                                 block->getInt("open_state", 0) != 0;
            if (blocked)
                info->SetTempState(block->getInt("open_state", 0), block->getString("note", ""),
                                   block->getInt("duration", 0));
            else
                info->SetTempState(0, "", 0);
        }
    }
    // Comes last, because the launch decision reads the versions, addresses and block state
    // updated above.
    LaunchApp(info);
}
