/*
 * Shows a card about one character, filled from a server reply. ShowWord records the word and
 * sends a numbered request; OnCharacterReply passes the latest answer to Build, which lays out the
 * rows anew and puts the card on a shade over the running scene, or closes the card if the answer
 * has no single entry. Taps come back through OnTouched by row index, and visit animates the
 * speaker of the reading being played. The shade holds the card while it shows, so methods that
 * take the shade away first take a reference of their own.
 */
#include "features/ebook/word/CShowWord.h"

#include "app/public/vqReadingServices.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqShellServices.h"
#include "app/public/vqUriOrigin.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "features/ebook/book/CBookPageInfo.h"
#include "features/ebook/book/CPageFixRscKinds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/vqDownloadImageNode.h"
#include "ui/widgets/nodes/CTaskNode.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kLayerZOrder = 20;
constexpr int kCardPriority = -80;
constexpr float kStrokeSide = 298;
constexpr int64_t kFrameMs = 300;
constexpr const char* kGrid = "images/ico/tianzige.png";
const ccColor3B kTextColour{33, 33, 33};
const ccColor3B kLinkColour{3, 157, 149};

// Not retained: create sets it to the newest card, and a card's destructor clears it only if it
// still points there.
CShowWord* g_current = nullptr;

// Empty pieces are dropped, so "a;;b;" gives a and b, and an empty text gives no parts.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find(separator, at);
        if (end == std::string::npos)
            end = text.size();
        if (end > at)
            parts.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

// The classroom phone tool mirrors the card while it runs.
bool PhoneToolRuns() {
    return GetGlobalParam("CClassPhoneTool") != nullptr;
}

int RowOf(const std::vector<CCNode*>& rows, CCNode* node) {
    auto found = std::find(rows.begin(), rows.end(), node);
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

CCNode* At(const std::vector<CCNode*>& rows, size_t row) {
    return row < rows.size() ? rows[row] : nullptr;
}

}  // namespace

CShowWord* CShowWord::create() {
    auto* card = new CShowWord();
    if (!card->init()) {
        delete card;
        return nullptr;
    }
    g_current = card;
    card->autorelease();
    return card;
}

CShowWord::~CShowWord() {
    if (g_current == this)
        g_current = nullptr;
    vqApp::CancelRequestsOf(this);
    if (m_pWord)
        m_pWord->release();
    ReleasePageWords();
}

void CShowWord::ReleasePageWords() {
    for (CPageFixRscWord* area : m_pageWordAreas)
        area->release();
    m_pageWordAreas.clear();
}

CShowWord* CShowWord::Current() {
    return g_current;
}

std::string CShowWord::GetSpeakerIcon(int frame) {
    if (frame < 1 || frame > 3)
        return "";
    return "ui/teachtool/ico/laba" + std::to_string(frame) + ".png";
}

bool CShowWord::ShowWord(CBookPageInfo* page, CPageFixRscWord* word) {
    if (!word)
        return false;
    // The phone tool is told before the request goes out, so it gets the word even if the card
    // cannot be loaded.
    if (PhoneToolRuns()) {
        vqJson shown;
        if (word->ToJson(&shown)) {
            if (page)
                shown.setInt("pageno", page->no);
            GetReadingServices().SendPhoneToolAction(kPhoneShowsWord, &shown);
        }
    }
    // Without a page the former page's words stay, which is how a tap on one of them keeps the
    // list for the next card.
    if (page) {
        m_pageWords.clear();
        ReleasePageWords();
        for (CPageFixRscBase* rsc : page->GetFixRsc()) {
            if (rsc->GetType() != CPageFixRscBase::kWord)
                continue;
            auto* area = static_cast<CPageFixRscWord*>(rsc);
            // m_pageWords and m_pageWordAreas grow in step, so one index serves both; a page with
            // the areas sun, moon, sun keeps two entries.
            if (std::find(m_pageWords.begin(), m_pageWords.end(), area->word) != m_pageWords.end())
                continue;
            m_pageWords.push_back(area->word);
            area->retain();
            m_pageWordAreas.push_back(area);
        }
    }
    // Retained before the old one is released, since both may be the same object.
    word->retain();
    if (m_pWord)
        m_pWord->release();
    m_pWord = word;
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    const std::string url = "/base/get_Chinese_characters?characters=" + vq_url_encode(word->word, false);
    if (!client)
        return false;
    // The number travels as the request's user data; raising it makes replies to earlier requests
    // stale.
    ++m_nRequest;
    if (!client->Request(url.c_str(), this, httpresponse_selector(CShowWord::OnCharacterReply),
                         reinterpret_cast<void*>(static_cast<intptr_t>(m_nRequest))))
        return false;
    // Held until its reply, so that the card answers every request even when its owner let it go.
    retain();
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    return true;
}

void CShowWord::OnCharacterReply(int status, vqHttpResponse* response, void* userData) {
    const bool latest = static_cast<int>(reinterpret_cast<intptr_t>(userData)) == m_nRequest;
    // Hidden for stale replies too, as each accepted request showed the box.
    GetDialogServices().HideWaitingBox();
    vqJson* reply = latest ? CheckHttpResult(status, response, 0, nullptr, nullptr, true) : nullptr;
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    // A stale reply neither builds nor closes, because a newer request or Close has already
    // decided what shows.
    if (latest) {
        if (data && data->size() == 1 && (*data)[0]->getObject())
            Build((*data)[0]->getObject());
        else
            Close();
    }
    // Pairs with the retain in ShowWord and comes last, as it may destroy the card.
    release();
}

void CShowWord::StopPronunciation() {
    // Media that another owner has started since is left playing.
    if (m_nPlayingRow >= 0 && GetPlatformInterface().IsMediaOwner(this))
        GetPlatformInterface().StopMedia();
    m_nPlayingRow = -1;
}

// The row vectors hold plain pointers to children, so they are emptied together with them.
// m_pageWords and m_pageWordAreas stay, as Build makes the word rows from m_pageWords and
// OnTouched reads the areas.
void CShowWord::ClearCard() {
    StopPronunciation();
    RemoveAllTouchNodes();
    removeAllChildren();
    m_readings.clear();
    m_examples.clear();
    m_readingRows.clear();
    m_readingIcons.clear();
    m_iconFrames.clear();
    m_pageWordRows.clear();
    m_exampleRows.clear();
    m_buttons.clear();
}

CCNode* CShowWord::AddLine(const std::string& text, float* y, float size) {
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), "宋体", size);
    if (!label)
        return nullptr;
    label->setColor(kTextColour);
    label->setAnchorPoint(ccp(0, 1));
    label->setPosition(ccp(40 * GetScreenStateServices().GetDesignScale(), *y));
    addChild(label);
    *y -= label->getContentSize().height + size / 2;
    return label;
}

void CShowWord::Build(vqJson* character) {
    ClearCard();
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    if (!running) {
        Close();
        return;
    }
    const CCSize scene = running->getContentSize();
    const float s = GetScreenStateServices().GetDesignScale();
    const float font = 30 * GetScreenStateServices().GetFontScale();
    const float margin = 40 * s;
    // At a design scale of 1, a 1920 by 1080 scene gives 384 + 80 = 464, while 1024 by 768 gives
    // only 204.8 and so takes the 298 of the stroke picture, 378 in all.
    const float width =
        std::max(scene.width * (scene.width > scene.height ? 0.2f : 0.8f), kStrokeSide) + 2 * margin;
    for (const std::string& pinyin : Split(character->getString("pinyin", ""), ',')) {
        m_readings.push_back(CShowWordChant{pinyin, ""});
    }
    const std::vector<std::string> audio = Split(character->getString("mp3_path", ""), ',');
    // Readings and their pronunciations pair one by one; a reading without its sound is left out.
    m_readings.resize(std::min(m_readings.size(), audio.size()));
    for (size_t i = 0; i < m_readings.size(); ++i)
        m_readings[i].audio = audio[i];
    m_examples = Split(character->getString("words", ""), ';');
    if (m_examples.size() > kMaxExamples)
        m_examples.resize(kMaxExamples);

    float y = -margin;
    CCSprite* grid = CCSprite::create(kGrid);
    vqDownloadImageNode* strokes = GetDownloadImageNodeServices().CreateDownloadImageNode();
    if (strokes && !strokes->InitImage(CCSize(kStrokeSide, kStrokeSide), character->getString("gif_path", ""),
                                       static_cast<int>(kStrokeSide), static_cast<int>(kStrokeSide),
                                       ccc3(255, 255, 255)))
        strokes = nullptr;
    // Lowered before placing, because the pictures are anchored at their lower left corner and the
    // text lines at their upper left.
    y -= kStrokeSide;
    // The grid goes in first so that the strokes are drawn over it.
    for (CCNode* node : {static_cast<CCNode*>(grid), static_cast<CCNode*>(strokes)}) {
        if (!node)
            continue;
        if (node == grid)
            grid->setScale(kStrokeSide / grid->getContentSize().width);
        node->setAnchorPoint(CCPointZero);
        node->ignoreAnchorPointForPosition(false);
        node->setPosition(ccp((width - kStrokeSide) / 2, y));
        addChild(node);
    }
    if (strokes)
        strokes->StartTask();
    y -= margin / 2;
    if (m_pageWords.size() >= 2) {
        for (const std::string& word : m_pageWords) {
            if (CCNode* row = AddLine(word, &y, font)) {
                static_cast<CCLabelTTF*>(row)->setColor(kLinkColour);
                AddTouchNode(row, this, touchnode_selector(CShowWord::OnTouched), true);
                // OnTouched uses the row's index in m_pageWordAreas, so rows must follow the order
                // of m_pageWords.
                m_pageWordRows.push_back(row);
            }
        }
    }
    const struct {
        const char* caption;
        std::string value;
    } infos[] = {{"@ctb_word_jiegou", character->getString("structure", "")},
                 {"@ctb_word_bushou", character->getString("radical", "")},
                 {"@ctb_word_bihua", character->getInt("stroke_number", 0) > 0
                                         ? std::to_string(character->getInt("stroke_number", 0))
                                         : std::string()}};
    // Details the reply lacks get no line; a stroke count of 0 counts as lacking.
    for (const auto& info : infos) {
        if (!info.value.empty())
            AddLine(std::string(GetRscString(info.caption, "")) + " " + info.value, &y, font);
    }
    // The three vectors get one entry per reading, even a null one, so that a row's index is also
    // its index in m_readings.
    for (const CShowWordChant& reading : m_readings) {
        CCNode* row = AddLine(reading.reading, &y, font);
        CCSprite* icon = CCSprite::create(GetSpeakerIcon(3).c_str());
        if (row && icon) {
            icon->setScale(row->getContentSize().height / icon->getContentSize().height);
            icon->setAnchorPoint(ccp(0, 0));
            icon->setPosition(ccp(row->getContentSize().width + font / 2, 0));
            // As a child of the row, the icon moves with it in the shift below.
            row->addChild(icon);
        }
        AddTouchNode(row, this, touchnode_selector(CShowWord::OnTouched), true);
        m_readingRows.push_back(row);
        m_readingIcons.push_back(icon);
        m_iconFrames.push_back(3);
    }
    for (const std::string& example : m_examples) {
        if (CCNode* row = AddLine(example, &y, font)) {
            static_cast<CCLabelTTF*>(row)->setColor(kLinkColour);
            AddTouchNode(row, this, touchnode_selector(CShowWord::OnTouched), true);
            m_exampleRows.push_back(row);
        }
    }
    for (const auto& [id, key] : {std::pair<int, const char*>{kDictionaryButton, "@labeltxt_stat_detail"},
                                  std::pair<int, const char*>{kCloseButton, "@common_close"}}) {
        CCNode* button = AddLine(GetRscString(key, ""), &y, font);
        if (!button)
            continue;
        static_cast<CCLabelTTF*>(button)->setColor(kLinkColour);
        button->setTag(id);
        AddTouchNode(button, this, touchnode_selector(CShowWord::OnTouched), true);
        m_buttons.push_back(button);
    }
    // y is negative by now: a last y of -500 with a margin of 40 gives a height of 540, and a line
    // at -40 moves to 500, one margin under the top edge.
    const float height = -y + margin;
    // The parts were laid out from the top down: move them up into the card.
    CCArray* children = getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        child->setPositionY(child->getPositionY() + height);
    }
    setContentSize(CCSize(width, height));
    setColor(ccc3(255, 255, 255));
    setOpacity(255);
    EnsureTouchPriority(kCardPriority);
    // This reference carries the card from the old shade, perhaps its only holder, to the new one;
    // the autorelease gives it back once the new shade holds the card.
    retain();
    RemoveLayer();
    m_pLayer = CCLayerColor::create(ccc4(0, 0, 0, 80), scene.width, scene.height);
    m_pLayer->addChild(this);
    autorelease();
    setPosition(ccp((scene.width - width) / 2, (scene.height - height) / 2));
    running->addChild(m_pLayer, kLayerZOrder);
}

void CShowWord::Close() {
    // A reply still on its way becomes stale and cannot bring the card back.
    ++m_nRequest;
    StopPronunciation();
    Fire(kEventClosed, nullptr, nullptr);
    // The shade may be the card's last holder.
    retain();
    RemoveLayer();
    // Autorelease rather than release leaves the card alive for the calls below and for a caller
    // such as OnTouched.
    autorelease();
    CGlobalEvent::Fire(kCloseTool, nullptr, nullptr);
    if (PhoneToolRuns())
        GetReadingServices().SendPhoneToolAction(kPhoneClosesCard, nullptr);
}

// May drop the last reference to the card, so callers hold one. The card is detached without
// cleanup, which leaves its actions and schedules in place for the next shade.
void CShowWord::RemoveLayer() {
    if (!m_pLayer)
        return;
    CCLayerColor* layer = m_pLayer;
    m_pLayer = nullptr;
    removeFromParentAndCleanup(false);
    layer->removeFromParent();
}

bool CShowWord::PlayReading(int row) {
    if (row < 0 || static_cast<size_t>(row) >= m_readings.size())
        return false;
    // The former row gets its resting icon back. If the new sound cannot start, m_nPlayingRow
    // still names that row, and visit resumes its animation or ends it.
    if (m_nPlayingRow >= 0)
        SetRowIcon(static_cast<size_t>(m_nPlayingRow), 3);
    const std::string path = CTaskNode::LocalFileOf(m_readings[static_cast<size_t>(row)].audio, false);
    if (path.empty() || !GetPlatformInterface().PlayMedia(this, path, 0, 0, "", -1))
        return false;
    m_nPlayingRow = row;
    m_nPlayStart = GetTimeMs();
    if (PhoneToolRuns()) {
        // The phone plays it aloud; the classroom screen stays all but silent.
        GetPlatformInterface().SetMediaVolume(kPhoneVolume);
        vqJson order;
        order.setInt("order", row);
        GetReadingServices().SendPhoneToolAction(kPhonePlaysReading, &order);
    }
    return true;
}

void CShowWord::SetRowIcon(size_t row, int frame) {
    // visit calls this on each drawn frame while a reading plays, so the image is loaded only when
    // the frame number changes.
    if (row >= m_readingIcons.size() || !m_readingIcons[row] || m_iconFrames[row] == frame)
        return;
    m_iconFrames[row] = frame;
    auto* icon = static_cast<CCSprite*>(m_readingIcons[row]);
    icon->initWithFile(GetSpeakerIcon(frame).c_str());
}

std::string CShowWord::IconOfRow(size_t row) const {
    return row < m_iconFrames.size() ? GetSpeakerIcon(m_iconFrames[row]) : std::string();
}

CCNode* CShowWord::ReadingRow(size_t row) const {
    return At(m_readingRows, row);
}

CCNode* CShowWord::PageWordRow(size_t row) const {
    return At(m_pageWordRows, row);
}

CCNode* CShowWord::ExampleRow(size_t row) const {
    return At(m_exampleRows, row);
}

CCNode* CShowWord::Button(int id) const {
    for (CCNode* button : m_buttons) {
        if (button->getTag() == id)
            return button;
    }
    return nullptr;
}

void CShowWord::visit() {
    if (m_nPlayingRow >= 0) {
        const size_t row = static_cast<size_t>(m_nPlayingRow);
        // The animation follows the clock, not the count of drawn frames: 700 ms after the start
        // gives 700 / 300 % 3 + 1 = 3, and 950 ms gives 1. Once the media is no longer this
        // card's, the row goes back to frame 3 and counts as not playing.
        if (GetPlatformInterface().IsMediaOwner(this)) {
            SetRowIcon(row, static_cast<int>((GetTimeMs() - m_nPlayStart) / kFrameMs % 3) + 1);
        } else {
            SetRowIcon(row, 3);
            m_nPlayingRow = -1;
        }
    }
    CTouchLayerColor::visit();
}

// The encoded word is simply appended, so the configured page must end where the search term
// belongs.
void CShowWord::OpenDictionary(const std::string& word) {
    vqJson* settings = vqApp::GetShareSettings();
    const char* page = settings ? settings->getChildString("setting", "dictionary_page", kDefaultDictionary)
                                : kDefaultDictionary;
    const std::string address = std::string(page) + vq_url_encode(word, false);
    // Only a web page of the setting's making leaves for the browser.
    if (address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0)
        GetShellServices().RunURIFrom(address.c_str(), vqUriOrigin::Program);
}

void CShowWord::OnTouched(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    if (const int row = RowOf(m_readingRows, node); row >= 0) {
        PlayReading(row);
    } else if (const int page = RowOf(m_pageWordRows, node); page >= 0) {
        CPageFixRscWord* area = m_pageWordAreas[static_cast<size_t>(page)];
        // The word already on the card is not requested again. For another one, the present card
        // stays up until the reply arrives.
        if (!m_pWord || area->word != m_pWord->word)
            ShowWord(nullptr, area);
    } else if (const int example = RowOf(m_exampleRows, node); example >= 0) {
        OpenDictionary(m_examples[static_cast<size_t>(example)]);
    } else if (node && node->getTag() == kDictionaryButton) {
        OpenDictionary(m_pWord ? m_pWord->word : "");
    } else if (node && node->getTag() == kCloseButton) {
        Close();
    }
}
