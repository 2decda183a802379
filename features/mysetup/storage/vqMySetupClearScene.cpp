#include "features/mysetup/storage/vqMySetupClearScene.h"

#include "app/public/vqAppFolders.h"
#include "app/public/vqAppSession.h"
#include "base/vqFileSystem.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/actions/CCActionInterval.h"
#include "features/mysetup/storage/CCheckSizeThread.h"
#include "features/mysetup/storage/FormatSizeKB.h"
#include "features/mysetup/storage/vqDataRootFolders.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/vqBaseChart.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCBaseChart.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

enum ClearAction : intptr_t { kBack = 1, kClear };
constexpr int kOkButton = 1000;
constexpr int kCancelButton = 1001;
constexpr const char* kSpinner = "Image_11";
constexpr const char* kLoading = "Label_31_0";
constexpr const char* kCacheFolders[] = {"http", "imfile"};
constexpr ccColor3B kAppColour{0, 167, 144};
constexpr ccColor3B kOtherColour{133, 206, 239};
constexpr ccColor3B kFreeColour{233, 233, 233};

std::string inFolder(std::string folder, const char* name) {
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + name;
}

void showText(CEasyScene* page, const char* name, const std::string& text) {
    if (auto* label = dynamic_cast<CLCText*>(page->FindControl(name))) {
        label->SetText(text.c_str());
        label->setVisible(true);
    }
}

void showNode(CEasyScene* page, const char* name, bool shown) {
    if (CCNode* node = page->FindControl(name))
        node->setVisible(shown);
}

}  // namespace

vqMySetupClearScene* vqMySetupClearScene::create() {
    auto* page = new vqMySetupClearScene();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqMySetupClearScene::scene(bool afterClear) {
    vqMySetupClearScene* page = create();
    if (!page)
        return nullptr;
    page->afterClear = afterClear;
    return SceneHolding(page);
}

bool vqMySetupClearScene::RemoveDownloadCache() {
    const std::string download = vqApp::GetDownloadDir();
    const std::string root = vqApp::GetRootDir();
    bool gone = !download.empty();
    for (const char* name : kCacheFolders) {
        const std::string folder = inFolder(download, name);
        if (!vq_is_dir(folder.c_str()))
            continue;
        if (!vqDataRootFolders::LiesInside(folder, root)) {
            gone = false;
            continue;
        }
        gone = vq_remove_dir(folder.c_str()) && gone;
    }
    return gone;
}

vqMySetupClearScene::~vqMySetupClearScene() {
    stopWorker();
}

bool vqMySetupClearScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pClear = dynamic_cast<CLCButton*>(FindControl("Button_39"));
    const std::pair<const char*, ClearAction> buttons[] = {{"Button_32", kBack}, {"Button_39", kClear}};
    for (const auto& [name, action] : buttons) {
        if (CLCBase* control = CLCBase::AsControl(FindControl(name)))
            control->event.SetHandler(this, event_selector(vqMySetupClearScene::OnButton),
                                      reinterpret_cast<void*>(action));
    }
    for (const char* hidden : {"Label_39", "Label_39_0", "Label_39_1"})
        showNode(this, hidden, false);
    showText(this, "Label_31", "");
    return m_pClear != nullptr;
}

void vqMySetupClearScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first)
        startMeasuring();
}

void vqMySetupClearScene::startMeasuring() {
    schedule(schedule_selector(vqMySetupClearScene::onSpinnerTick), 1.0f);
    onSpinnerTick(0);
    showNode(this, kSpinner, true);
    showText(this, kLoading, GetRscString("@mysetup_loading", ""));
    m_pClear->SetSelected(true);
    CCheckSizeThread::Folders folders;
    folders.diskPath = vqApp::GetRootDir();
    folders.app = folders.diskPath;
    for (const char* name : kCacheFolders)
        folders.cache.push_back(inFolder(vqApp::GetDownloadDir(), name));
    m_pWorker = new CCheckSizeThread(std::move(folders), afterClear);
    m_pWorker->SetHandler(this, event_selector(vqMySetupClearScene::OnSizeResult), nullptr);
    if (!m_pWorker->Start(false))
        stopWorker();
}

void vqMySetupClearScene::stopWorker() {
    if (!m_pWorker)
        return;
    m_pWorker->ClearHandler();
    m_pWorker->ClearResults();
    m_pWorker->Stop();
    m_pWorker->release();
    m_pWorker = nullptr;
}

void vqMySetupClearScene::onSpinnerTick(float) {
    if (CCNode* spinner = FindControl(kSpinner))
        spinner->runAction(CCRotateBy::create(1.0f, 360));
}

bool vqMySetupClearScene::OnSizeResult(int id, void*, void*, void*) {
    if (!m_pWorker)
        return true;
    unschedule(schedule_selector(vqMySetupClearScene::onSpinnerTick));
    showNode(this, kSpinner, false);
    showNode(this, kLoading, false);
    showSizes();
    stopWorker();
    if (id == CCheckSizeThread::kAfterClear)
        tellClearOutcome();
    else
        m_pClear->SetSelected(false);
    return true;
}

void vqMySetupClearScene::showSizes() {
    const vqDiskUsage& usage = m_pWorker->GetUsage();
    showText(this, "Label_39", FormatSizeKB(static_cast<int64_t>(usage.app >> 10)));
    showText(this, "Label_39_0", FormatSizeKB(static_cast<int64_t>(usage.other >> 10)));
    showText(this, "Label_39_1", FormatSizeKB(static_cast<int64_t>(usage.free >> 10)));
    std::string cache;
    FormatRscString(&cache, "@mysetup_cache_file_size", FormatSizeKB(static_cast<int64_t>(usage.cache >> 10)).c_str());
    showText(this, "Label_31", cache);
    addChart();
}

vqDiskUsage vqMySetupClearScene::ChartUsage(const vqDiskUsage& measured) {
    vqDiskUsage usage = measured;
    if (usage.total != 0 && (usage.app / 1024.0 * 100) / (usage.total / 1024.0) < 0.1) {
        usage.app = usage.total / 100;
        const uint64_t taken = usage.other + usage.app;
        usage.free = usage.total > taken ? usage.total - taken : 0;
    }
    return usage;
}

void vqMySetupClearScene::addChart() {
    const vqDiskUsage usage = ChartUsage(m_pWorker->GetUsage());
    CCNode* area = FindControl("Panel_29");
    CLCBaseChart* chart = CLCBaseChart::create();
    if (!area || !chart)
        return;
    const int app = static_cast<int>(usage.app >> 20);
    const int other = static_cast<int>(usage.other >> 20);
    const int free = static_cast<int>(usage.free >> 20);
    chart->lrBorderGap = 0;
    chart->SetLayoutWidth(area->getContentSize().width);
    vqBaseChart* pie = chart->GetChart();
    pie->addItem("", app, 0, &kAppColour);
    pie->addItem("", other, 0, &kOtherColour);
    pie->addItem("", free, 0, &kFreeColour);
    pie->layout(app + other + free);
    chart->Build();
    // The card under it is the background; the host's own would stand out above the pie.
    chart->setOpacity(0);
    const float spare = area->getContentSize().height - chart->getContentSize().height;
    chart->setPosition(ccp(0, std::max(0.0f, spare / 2)));
    area->addChild(chart);
}

// Only a clear that really emptied the cache is reported as done.
void vqMySetupClearScene::tellClearOutcome() {
    const bool failed = GetGlobalParam(kClearFailedParam) != nullptr;
    RemoveGlobalParam(kClearFailedParam);
    if (failed)
        GetDialogServices().ShowMsgBox("@msg_mysetup_clear_file_failed", nullptr, kMsgBoxOk | kMsgBoxFailIcon,
                                       nullptr, nullptr);
    else
        GetDialogServices().ShowMsgBox("@msg_mysetup_clear_file_finish", nullptr, kMsgBoxOk | kMsgBoxSuccessIcon,
                                       nullptr, nullptr);
}

bool vqMySetupClearScene::OnButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    if (reinterpret_cast<intptr_t>(userData) == kBack)
        keyBackClicked();
    else if (!m_pClear->IsSelected())
        onClearAsked();
    return true;
}

void vqMySetupClearScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

void vqMySetupClearScene::onClearAsked() {
    GetDialogServices().ShowMessageBoxFor("@msg_mysetup_is_clear_tempfile",
                                          {{"@btntxt_ok", kOkButton}, {"@btntxt_cancel", kCancelButton}}, this,
                                          msgbox_selector(vqMySetupClearScene::onClearConfirmed));
}

// The cache goes after the sign-out, when nothing of the ended session writes there any more.
void vqMySetupClearScene::onClearConfirmed(int, int buttonId, void*, void*) {
    if (buttonId != kOkButton)
        return;
    retain();
    SetGlobalParam("clear_data_type", GlobalParamInt(2));
    vqApp::Logout(false, false, false);
    if (RemoveDownloadCache())
        RemoveGlobalParam(kClearFailedParam);
    else
        SetGlobalParam(kClearFailedParam, GlobalParamInt(1));
    vqApp::ShowLoginScene(true, false, nullptr, nullptr, nullptr, false, nullptr);
    release();
}
