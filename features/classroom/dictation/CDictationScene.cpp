/*
 * Shows a dictation: it plays the current word a set number of times, waits, and moves on, while a
 * cover hides the written word. Taps on the button bar and messages from the phone become actions
 * in DoAction, which changes the run and then rebuilds the header and the display below it. The
 * playback has no timer: visit calls StepPlayback on each frame of a running dictation, and that
 * asks the platform whether this screen's sound is still on. Open hands the words and the remote
 * flag to init through global parameters, since create takes no arguments.
 */
#include "features/classroom/dictation/CDictationScene.h"

#include "app/public/CResourceRef.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqTeachToolMenuServices.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "features/classroom/dictation/CCoveredLayer.h"
#include "features/classroom/dictation/CDictationSelectWords.h"
#include "features/classroom/dictation/CDictationWord.h"
#include "features/classroom/dictation/CDictationWordNode.h"
#include "features/classroom/vqToolFaces.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/vqItemFaces.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <algorithm>
#include <random>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kDark{33, 33, 33};
constexpr ccColor3B kGrey{128, 128, 128};
constexpr ccColor3B kWhite{255, 255, 255};
constexpr ccColor3B kGrid{211, 211, 211};
constexpr ccColor3B kHeader{236, 236, 236};
constexpr int kButtonWidth = 200;
constexpr int kTimes[] = {1, 2, 3, 4, 5};

CDictationScene* g_current = nullptr;

uint32_t randomNumber() {
    // Seeded once, on first use, so later runs carry on in the same sequence.
    static std::mt19937 generator{std::random_device{}()};
    return generator();
}

std::string orderText(int order) {
    return GetRscString(order == CDictationOptions::kRandomOrder ? "@dictation_rand" : "@dictation_sequ", "");
}

std::string timesText(int times) {
    if (times == 1)
        return GetRscString("@dictation_times1", "");
    std::string text;
    FormatRscString(&text, "@dictation_times2", times);
    return text;
}

// Zero has a text of its own because it means no moving on, not a wait of no length.
std::string durationText(int seconds) {
    if (seconds == 0)
        return GetRscString("@dictation_sec0", "");
    std::string text;
    FormatRscString(&text, "@dictation_sec", seconds);
    return text;
}

// The resource's words: records with both a text and a recording, at most the limit.
CCArray* readWords(vqJson& resource) {
    CCArray* words = CCArray::create();
    std::vector<vqJsonNode*>* list = resource.getArray("list");
    // The limit counts accepted words, so records left out for a missing text or recording do not
    // use it up. A missing list gives an empty array, which init turns down.
    for (size_t i = 0; list && i < list->size() && words->count() < CDictationScene::kMaxWords; ++i) {
        vqJson* record = (*list)[i] ? (*list)[i]->getObject() : nullptr;
        const char* text = record ? record->getString("words", "") : "";
        const char* voice = record ? record->getString("voice", "") : "";
        if (*text && *voice)
            words->addObject(CDictationWord::create(text, voice, record->getFloat("d", 0) / 1000));
    }
    return words;
}

}  // namespace

bool CDictationScene::Open(vqJson& resource, bool remote) {
    CCArray* words = readWords(resource);
    SetGlobalParam("Dictation_Info", words);
    SetGlobalParam("Dictation_Remote", GlobalParamInt(remote ? 1 : 0));
    CDictationScene* screen = create();
    // The parameters exist only while create runs and are removed even when it fails, so no later
    // screen finds them.
    RemoveGlobalParam("Dictation_Info");
    RemoveGlobalParam("Dictation_Remote");
    CCScene* scene = HoldInScene(screen);
    if (!scene)
        return false;
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

CDictationScene* CDictationScene::create() {
    auto* screen = new CDictationScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CDictationScene* CDictationScene::Current() {
    return g_current;
}

CDictationScene::CDictationScene() {
    g_current = this;
}

CDictationScene::~CDictationScene() {
    // A newer screen may have registered itself already and must stay the current one.
    if (g_current == this)
        g_current = nullptr;
}

bool CDictationScene::init() {
    // Only presence is tested, so the 0 that Open passes for a local dictation has to come back as
    // a null pointer.
    m_bRemote = GetGlobalParam("Dictation_Remote") != nullptr;
    auto* words = static_cast<CCArray*>(GetGlobalParam("Dictation_Info"));
    if (!words || words->count() == 0)
        return false;
    // The run makes retained copies, so the words outlive the global parameter they came in.
    m_run = std::make_unique<CDictationRun>(words);
    m_options = CDictationOptions::Load(vqApp::GetUserSettings());
    // Over the desktop the menu's mouse tool lets the teacher reach the screen; without the menu the window
    // takes its first size.
    vqTeachToolMenuServices& menu = GetTeachToolMenuServices();
    if (menu.IsRunning())
        menu.SelectMouseTool();
    windowPolicy = menu.IsRunning() ? kKeepWindow : kFirstWindow;
    if (!CCommonScene::init())
        return false;
    SetTitle(GetRscString("@dictation_title", ""));
    m_fScale = GetScreenStateServices().GetDesignScales().x;
    m_fFontSize = 30 * m_fScale;
    CCLayerColor* page = CCLayerColor::create(ccc4(255, 255, 255, 255), mainSize.width, mainSize.height);
    page->setPosition(mainPosition);
    addChild(page);
    m_pList = CLCListView::create();
    if (!m_pList || !m_pList->InitList(1, 0, "dictation_list", mainPosition, mainSize) || !m_pList->listView)
        return false;
    addChild(m_pList, 100);
    // Comes last because it reads the run, the options and the scale, and sizes the list made just
    // above.
    RebuildHeader();
    return true;
}

void CDictationScene::onEnter() {
    SetGlobalParam("curlistview", m_pList);
    // Back from the word selection: the words to come are the new selection.
    if (m_bEntered)
        m_run->ResetToSelection();
    // Set after the test, so that the first entry keeps the words the run was made with.
    m_bEntered = true;
    CCommonScene::onEnter();
    RefreshDisplay();
}

// False when the action changed nothing. StepPlayback relies on this: a failed kNext tells it that
// no words are left.
bool CDictationScene::DoAction(int id) {
    switch (id) {
        case kPrevious:
            if (!m_run->Previous())
                return false;
            // Forgetting the word makes StepPlayback pick up the new current one on the next frame
            // and count its plays from zero.
            m_pPlaying = nullptr;
            break;
        case kNext:
            if (!m_run->Next(m_options.order))
                return false;
            m_pPlaying = nullptr;
            break;
        case kSelectWords: {
            // The selection screen gets the run's own arrays, not copies, so the teacher's choice
            // is in the run when this screen is entered again.
            SetGlobalParam("Dictation_Info", m_run->Words());
            SetGlobalParam("WordsListAll", m_run->Selected());
            CCScene* scene = CDictationSelectWords::scene();
            RemoveGlobalParam("Dictation_Info");
            RemoveGlobalParam("WordsListAll");
            if (scene)
                CCDirector::sharedDirector()->pushScene(scene);
            // No redraw here: onEnter brings the display up to date on the way back.
            return scene != nullptr;
        }
        case kStart:
            m_run->Start(randomNumber);
            // A local start goes straight to the first word. A remote one shows no word until the
            // phone sends its own step.
            if (!m_bRemote)
                DoAction(kNext);
            break;
        case kStop:
            m_run->Stop();
            GetPlatformInterface().StopMedia();
            break;
        case kQuit:
            // Returns without rebuilding anything, as the screen is being left.
            OnBackButton(this, 2);
            return true;
        default:
            return false;
    }
    RebuildHeader();
    RefreshDisplay();
    return true;
}

void CDictationScene::OnPhoneMessage(vqJson& message) {
    // A message without an action reads as -1 and is ignored.
    switch (message.getInt("action", -1)) {
        case 0:
            DoAction(kPrevious);
            break;
        case 1:
            DoAction(kNext);
            break;
        case 2:
            // The list has to be taken before the start, which then keeps the phone's words and
            // numbers and draws none.
            m_run->TakePhoneList(message);
            DoAction(kStart);
            break;
        case 3:
            DoAction(kStop);
            break;
        case 4:
            DoAction(kQuit);
            break;
        case 5:
            // A missing field reads as 0 and is put right by Clamp: order and times become 1,
            // while duration stays 0, which turns off moving on.
            m_options.order = message.getInt("order", 0);
            m_options.times = message.getInt("times", 0);
            m_options.duration = message.getInt("duration", 0);
            m_options.Clamp();
            m_options.Save(vqApp::GetUserSettings());
            RebuildHeader();
            break;
        case 6:
            // Only sets the flag; the cover acts on it at its next visit.
            if (CCoveredLayer* cover = CCoveredLayer::Current())
                cover->reveal = true;
            break;
        default:
            break;
    }
}

void CDictationScene::visit() {
    if (m_run && m_run->GetState() == CDictationRun::kRunning)
        StepPlayback();
    CCommonScene::visit();
}

// One step per frame, in three stages: take up the current word, start its plays one after
// another, then wait. With times at 2, the first frame starts play one, the first frame after its
// end starts play two, and the wait runs from the end of that.
void CDictationScene::StepPlayback() {
    CPlatformInterface& platform = GetPlatformInterface();
    if (!m_pPlaying) {
        m_pPlaying = m_run->CurrentWord();
        // Nothing has been dictated yet, as in a remote run before the phone's first step.
        if (!m_pPlaying)
            return;
        m_nPlays = 0;
        platform.StopMedia();
    }
    if (m_nPlays < m_options.times) {
        // Ownership ends with the sound, so a new play begins only when the one before is over.
        if (!platform.IsMediaOwner(this)) {
            Play(m_pPlaying);
            ++m_nPlays;
        }
        return;
    }
    const int64_t now = UiSteadyMs();
    if (platform.IsMediaOwner(this)) {
        // Pushed along while the last play sounds, so that the wait is measured from its end.
        m_nLastPlayMs = now;
        return;
    }
    // Whole seconds are compared with >, so a duration of 10 moves on once 11000 ms have passed:
    // 10999 / 1000 is still 10. With 0 the word stays until someone moves on.
    if (m_options.duration > 0 && (now - m_nLastPlayMs) / 1000 > m_options.duration) {
        platform.StopMedia();
        // The phone moves a remote dictation on; until it does, the wait starts over.
        m_nLastPlayMs = now;
        // The order of the tests matters: a remote run never reaches DoAction here. In a local run
        // a refused kNext means that the last word is done.
        if (!m_bRemote && !DoAction(kNext))
            Finish();
    }
}

// The end reached by itself. The media was already stopped by StepPlayback, the only caller.
void CDictationScene::Finish() {
    m_run->Stop();
    RebuildHeader();
    RefreshDisplay();
}

void CDictationScene::Play(CDictationWord* word) {
    // A recording that cannot play still waits its time before the next word.
    m_nLastPlayMs = UiSteadyMs();
    CResourceRef voice(word->voice.c_str(), CResourceRef::Origin::Outside);
    if (voice.IsEmpty())
        return;
    const std::string cached = voice.GetCachePath(0);
    const std::string remote = voice.GetRemoteUrl();
    // rfind with position 0 looks only at the start of the string, so this tests for a prefix.
    const bool usable = remote.rfind("http://", 0) == 0 || remote.rfind("https://", 0) == 0;
    // A file already in the cache goes before the address, and an address with another scheme is
    // not used. With neither, the source stays empty and nothing is played.
    const std::string source = !cached.empty() && vq_file_exists(cached.c_str()) ? cached
                               : usable                                          ? remote
                                                                                 : "";
    if (!source.empty())
        GetPlatformInterface().PlayMedia(this, source, 0, 0, "", -1);
}

// Builds the header from top to bottom: the covered word while running, the options until the
// dictation is finished, then the buttons. The members that point into the old header are set anew
// on the way, so none of them is left pointing at a removed node.
void CDictationScene::RebuildHeader() {
    if (m_pHeader) {
        // A tap on the old header may be running: it goes at the end of the frame.
        m_pHeader->retain();
        m_pHeader->autorelease();
        m_pHeader->removeFromParentAndCleanup(true);
    }
    const float width = mainSize.width;
    // Cut to a whole number and at least 1, so that the dividing lines never vanish: a scale of
    // 0.4 gives 0.8, cut to 0 and raised to 1.
    const float k = std::max(1, static_cast<int>(2 * m_fScale));
    std::vector<CCNode*> rows;
    m_pWordNode = nullptr;
    if (CCNode* cover = BuildCover(width)) {
        rows.push_back(cover);
        rows.push_back(MakeSpacer(width, 2 * k, kHeader));
    }
    m_pOptionList = nullptr;
    if (m_run->GetState() != CDictationRun::kFinished) {
        rows.push_back(BuildOptionList(width));
        rows.push_back(MakeSpacer(width, 2 * k, kHeader));
    }
    m_pButtons = BuildButtons(width);
    rows.push_back(m_pButtons);
    m_pHeader = MakeStackedRows(width, rows, kHeader);
    const float height = m_pHeader->getContentSize().height;
    // y grows upwards, so the header's top edge meets the top of the main area. With an area 700
    // high and a header of 300, it sits 400 above the bottom, and the list gets those 400.
    m_pHeader->setPosition(CCPoint(mainPosition.x, mainPosition.y + mainSize.height - height));
    addChild(m_pHeader, 102);
    // A header taller than the area leaves the list a height of 0, not a negative one.
    m_pList->SetViewSize(CCSize(width, std::max(0.0f, mainSize.height - height)));
}

// Null when no word is being dictated or the cover cannot be made; RebuildHeader then leaves the
// row out.
CCNode* CDictationScene::BuildCover(float width) {
    CDictationWord* word = m_run->GetState() == CDictationRun::kRunning ? m_run->CurrentWord() : nullptr;
    if (!word)
        return nullptr;
    float size = width / 6.2f;
    CCNode* node = CDictationWordNode::Make(word->words, size, kDark, kGrid);
    // Long words are made again a tenth smaller until they fit: at a width of 620 the sizes tried
    // are 100, 90, 81 and so on. The lower bound ends the loop for a text that never fits.
    while (node->getContentSize().width > width && size > 1) {
        size *= 0.9f;
        node = CDictationWordNode::Make(word->words, size, kDark, kGrid);
    }
    CCLabelTTF* label = CCLabelTTF::create(GetRscString("@dictation_cover", ""), "微软雅黑",
                                           1.5f * StdFontSize(45), false, false, 700);
    label->setColor(kGrey);
    CCoveredLayer* cover = CCoveredLayer::create();
    if (!cover || !cover->InitCover(node, label, kGrid))
        return nullptr;
    // Set only once the cover holds the node, so a failed cover leaves the member null.
    m_pWordNode = node;
    CCLayer* holder = CCLayer::create();
    // The holder takes the full width of the row, which lets the narrower cover be centred in it.
    holder->setContentSize(CCSize(width, cover->getContentSize().height));
    cover->setPosition(CCPoint((width - cover->getContentSize().width) / 2, 0));
    holder->addChild(cover);
    return holder;
}

CLCClickList* CDictationScene::BuildOptionList(float width) {
    CLCClickList* list = CLCClickList::create();
    list->Init(m_fFontSize, width);
    // The order of these three items is fixed: OnOptionTap and OnOptionChosen know them as rows 0,
    // 1 and 2.
    list->AddItem("@dictation_order", orderText(m_options.order).c_str(), 1, GlobalParamInt(m_options.order));
    list->AddItem("@dictation_times", timesText(m_options.times).c_str(), 1, GlobalParamInt(m_options.times));
    list->AddItem("@dictation_next", durationText(m_options.duration).c_str(), 1,
                  GlobalParamInt(m_options.duration));
    list->event.SetHandler(this, event_selector(CDictationScene::OnOptionTap), nullptr);
    list->Build();
    m_pOptionList = list;
    return list;
}

CLCMultiNodeButton* CDictationScene::BuildButtons(float width) {
    CLCMultiNodeButton* bar = CLCMultiNodeButton::create();
    bar->layoutWidth = width;
    bar->fixedHeight = 40 * m_fScale;
    bar->designScale = m_fScale;
    auto middle = [&](const char* text, int id) {
        bar->AddNode(MakeImageTextNode(kWhite, "ui/teachtool/btn1.png", text, m_fScale), id);
    };
    // In a remote dictation the phone has the controls, so the bar shows only the back arrow.
    if (!m_bRemote) {
        switch (m_run->GetState()) {
            case CDictationRun::kReady:
                // A place holder that keeps the start button in the middle: it shows and answers nothing.
                bar->AddStdButton("", kDark, kButtonWidth, 1, 0);
                bar->GetItem(bar->GetItemCount() - 1)->setVisible(false);
                middle("@btntxt_start", kStart);
                bar->AddStdButton("@dictation_select", kDark, kButtonWidth, 1, kSelectWords);
                break;
            case CDictationRun::kRunning:
                bar->AddStdButton("@labeltxt_common_previtem", kDark, kButtonWidth, 1, kPrevious);
                middle("@btntxt_stop", kStop);
                bar->AddStdButton("@labeltxt_common_nextitem", kDark, kButtonWidth, 1, kNext);
                break;
            case CDictationRun::kFinished:
                middle("@btntxt_quit", kQuit);
                break;
        }
    }
    // Carries the same action as the quit button, so OnBarTap needs no special case for it.
    bar->AddBackArrow(kQuit, kGrey, m_fScale);
    bar->event.SetHandler(this, event_selector(CDictationScene::OnBarTap), nullptr);
    bar->Build();
    return bar;
}

// Shows a big text while the dictation is ready or running, and the word lists once it is
// finished. It reads the list's view size, so after a change of state RebuildHeader has to run
// first.
void CDictationScene::RefreshDisplay() {
    m_pList->listView->RemoveAllCells();
    if (m_pBigText) {
        m_pBigText->removeFromParentAndCleanup(true);
        m_pBigText = nullptr;
    }
    const int done = static_cast<int>(m_run->Done()->count());
    // The current word already counts as done, so the third of ten words shows as "3 / 10".
    const int all = done + static_cast<int>(m_run->Remaining()->count());
    m_strShown.clear();
    if (m_run->GetState() == CDictationRun::kReady)
        FormatRscString(&m_strShown, "@dictation_total", all);
    else if (m_run->GetState() == CDictationRun::kRunning)
        m_strShown = std::to_string(done) + " / " + std::to_string(all);
    // Only the finished state leaves the text empty, which is what leads to the lists.
    if (m_strShown.empty()) {
        ShowWordLists();
        return;
    }
    const CCSize area = m_pList->GetViewSize();
    CCLayer* layer = CCLayer::create();
    layer->setContentSize(area);
    layer->setPosition(mainPosition);
    CCLabelTTF* label =
        CCLabelTTF::create(m_strShown.c_str(), "Microsoft Sans Serif", 180 * m_fScale, false, false, 700);
    label->setColor(kDark);
    label->setPosition(CCPoint(area.width / 2, area.height / 2));
    layer->addChild(label);
    addChild(layer, 101);
    m_pBigText = layer;
}

void CDictationScene::ShowWordLists() {
    struct Part {
        const char* caption;
        CCArray* words;
    };
    for (const Part& part :
         {Part{"@dictation_done", m_run->Done()}, Part{"@dictation_undone", m_run->Remaining()}}) {
        // A part without words gets no caption either.
        if (part.words->count() == 0)
            continue;
        CLCClickList* list = CLCClickList::create();
        list->Init(StdFontSize(45), mainSize.width);
        list->SetCaption(part.caption, true, 0, kGrey);
        for (unsigned i = 0; i < part.words->count(); ++i) {
            auto* word = static_cast<CDictationWord*>(part.words->objectAtIndex(i));
            // The word itself is the row's data, which lets OnWordTap play it without a search.
            list->AddItem(nullptr, word->words.c_str(), 1, word);
        }
        list->event.SetHandler(this, event_selector(CDictationScene::OnWordTap), nullptr);
        list->Build();
        m_pList->AddItem(list, -1);
    }
    m_pList->Relayout(0);
}

bool CDictationScene::OnBarTap(int id, void*, void* p2, void*) {
    if (id != CLCMultiNodeButton::kEventTapped)
        return false;
    // p2 carries the index of the tapped item as an integer, and the item's value is the action id
    // it was added with.
    const int action = m_pButtons->GetItemValue(static_cast<int>(reinterpret_cast<intptr_t>(p2)));
    // A tap on the bar is a local command, so a start from here must draw its own numbers. This
    // has to come before DoAction, which may start the run.
    m_run->ClearPhoneList();
    // The bar is rebuilt: the tapped item must outlive its own touch.
    retain();
    const bool handled = DoAction(action);
    release();
    return handled;
}

// Plays a word from the lists of a finished dictation. StepPlayback does not run in that state, so
// the recording sounds once and nothing follows.
bool CDictationScene::OnWordTap(int id, void* p1, void* p2, void*) {
    auto* list = static_cast<CLCClickList*>(p1);
    if (id != CLCClickList::kEventRowTapped || !list)
        return false;
    auto* word =
        static_cast<CDictationWord*>(list->GetItemData(static_cast<int>(reinterpret_cast<intptr_t>(p2))));
    if (word)
        Play(word);
    return word != nullptr;
}

bool CDictationScene::OnOptionTap(int id, void*, void* p2, void*) {
    if (id != CLCClickList::kEventRowTapped || !m_pOptionList)
        return false;
    // Kept for OnOptionChosen, which learns only the index within the menu and not which option it
    // was opened for.
    m_nOptionRow = static_cast<int>(reinterpret_cast<intptr_t>(p2));
    CLabelSelect* menu = CLabelSelect::create();
    menu->labelColor = ccc3(3, 157, 149);
    m_optionValues.clear();
    // The values follow the labels shown, so that a chosen index names its own value.
    auto add = [&](const std::string& text, int value) {
        // A label the menu does not take adds no value either, which keeps both lists in step.
        if (menu->AddLabel(text.c_str(), value))
            m_optionValues.push_back(value);
    };
    if (m_nOptionRow == 0) {
        for (int order : {CDictationOptions::kBookOrder, CDictationOptions::kRandomOrder})
            add(orderText(order), order);
    } else if (m_nOptionRow == 1) {
        for (int times : kTimes)
            add(timesText(times), times);
    } else if (m_nOptionRow == 2) {
        for (int seconds : CDictationOptions::kDurations)
            add(durationText(seconds), seconds);
    } else {
        return false;
    }
    menu->SetHandlerRetained(this, event_selector(CDictationScene::OnOptionChosen), nullptr);
    return menu->Show(m_pOptionList, ccc3(15, 132, 126), 255);
}

bool CDictationScene::OnOptionChosen(int id, void* p1, void*, void*) {
    auto* menu = static_cast<CNodeSelect*>(p1);
    const int index = menu ? menu->GetSelectedIndex() : -1;
    // A menu closed without a choice, or an index outside the stored values, leaves the options as
    // they are.
    if (id != CNodeSelect::kChosen || index < 0 || index >= static_cast<int>(m_optionValues.size()))
        return true;
    // In row 2 with all six durations listed, index 3 stands for 20 seconds.
    const int value = m_optionValues[static_cast<size_t>(index)];
    if (m_nOptionRow == 0)
        m_options.order = value;
    else if (m_nOptionRow == 1)
        m_options.times = value;
    else if (m_nOptionRow == 2)
        m_options.duration = value;
    m_options.Clamp();
    // The options go into the settings object first, so that the call after it saves the new
    // values.
    m_options.Save(vqApp::GetUserSettings());
    vqApp::SaveUserSettings();
    // The rows hold finished texts, so the header is built again to show the new value.
    // StepPlayback reads the options directly and follows the change on the next frame.
    RebuildHeader();
    return true;
}
