/*
 * Shows a picture named by a reference, taken from a local file or fetched by a background task,
 * with a placeholder until it arrives. An Init method stores the reference and size, StartTask
 * decides between showing, fetching and waiting, and OnTaskDone leads through LoadPicture to
 * ShowPicture. A lazy node without its file waits in visit until it is near the window. Links and
 * documents end as a card with an optional title, other pictures are fitted into the node. Action,
 * title and layout flags must be set before Init, which already reads them.
 */
#include "ui/widgets/nodes/CDownloadImageNode.h"

#include "base/vqEdition.h"
#include "base/vqFileSystem.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCProtocols.h"
#include "engine/core/CCTextureCache.h"
#include "engine/core/gif/vqGifUtils.h"
#include "runtime/CDownloadImageTask.h"
#include "runtime/vqFileKinds.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqActiveEditor.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/nodes/CWaitingNode.h"
#include "ui/widgets/nodes/vqTransferNodeServices.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <algorithm>
#include <cctype>

using namespace cocos2d;

namespace {

constexpr const char* kCircleClip = "images/btn/circleclip.png";
constexpr int kCheckEveryMs = 50;

// Compares the last four characters without regard to case, so "a.JPG" and "a_png" pass. "a.jpeg"
// fails because its tail is "jpeg", and a bare ".jpg" fails because something must precede the
// extension.
bool endsWithPictureExtension(const std::string& path) {
    if (path.size() <= 4)
        return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".jpg" || tail == "_jpg" || tail == ".png" || tail == "_png";
}

void setNodeOpacity(CCNode* node, GLubyte opacity) {
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(node); rgba && rgba->getOpacity() != opacity)
        rgba->setOpacity(opacity);
}

// The tags steer the walk: one tag means the child takes the opacity itself, the other means only
// its children are searched. A child with neither tag keeps its opacity, and so does everything
// below it.
void walkOpacity(CCNode* node, GLubyte opacity) {
    CCArray* children = node->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        if (child->getTag() == CDownloadImageNode::kOpacityTag)
            setNodeOpacity(child, opacity);
        else if (child->getTag() == CDownloadImageNode::kOpacityWalkTag)
            walkOpacity(child, opacity);
    }
}

// Height 0 lets the label grow with its wrapped lines. The width is kept at 1 or more because a
// width of 0 would switch wrapping off.
CCLabelTTF* titleLabel(const std::string& title, float width, CCTextAlignment alignment, ccColor3B colour) {
    CCLabelTTF* label = CCLabelTTF::create(title.c_str(), "宋体", StdFontSize(35), CCSize(std::max(width, 1.0f), 0),
                                           alignment, kCCVerticalTextAlignmentCenter);
    if (label) {
        label->setColor(colour);
        label->setAnchorPoint(CCPoint(0, 0));
    }
    return label;
}

}  // namespace

CDownloadImageNode* CDownloadImageNode::create() {
    auto* node = new CDownloadImageNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

CDownloadImageNode::CDownloadImageNode() {
    m_nKind = kKindDownloadImage;
    m_bgColour = ccc3(166, 166, 166);
}

CDownloadImageNode::~CDownloadImageNode() = default;

// An explicit cache file takes precedence over the path derived from the reference, but only for a
// reference that is not empty.
std::string CDownloadImageNode::LocalPathOf(const std::string& reference) {
    if (!reference.empty() && !m_strCacheFile.empty())
        return m_strCacheFile;
    return LocalFileOf(reference, m_bOwnContent);
}

std::string CDownloadImageNode::GetSubjectCachePath() {
    return LocalPathOf(m_strInitialRef);
}

void CDownloadImageNode::GetDisplayPath(std::string* out) {
    if (m_nAction == kActionDocument)
        GetDocIconPath(out, m_strCurrentRef.c_str(), false);
    else
        *out = LocalPathOf(m_strCurrentRef);
}

bool CDownloadImageNode::InitWithColour(const CCSize& size, const char* reference, int width, int height,
                                        ccColor3B colour) {
    // The colour must be in place before the init, since a document already draws its card in
    // there.
    m_bgColour = colour;
    return InitWithPlaceholder(size, reference, width, height, nullptr);
}

// Makes the node taller when a title beside the picture needs more room. With m = 20, a 400x100
// node has a picture side of 100 - 40 = 60 and a title width of 400 - 60 - 60 = 280; a title 90
// high raises the node to 130. m_pictureArea keeps the requested size, so the picture stays 60
// wide in ShowCard.
void CDownloadImageNode::FitTitle(const CCSize& size) {
    m_pictureArea = size;
    CCSize fitted = size;
    if (showTitle && !m_strTitle.empty() && titleBeside) {
        const float m = 20 * GetScreenStateServices().GetDesignScale();
        CCLabelTTF* label = titleLabel(m_strTitle, size.width - (size.height - 2 * m) - 3 * m, kCCTextAlignmentLeft,
                                       m_titleColour);
        if (label)
            fitted.height = std::max(size.height, label->getContentSize().height + 2 * m);
    }
    setContentSize(fitted);
}

bool CDownloadImageNode::InitWithPlaceholder(const CCSize& size, const char* reference, int width, int height,
                                             const char* placeholderPath) {
    // The node writes its reference and key into sent markup: a quote there would add attributes.
    if (!reference || !IsWritableName(reference) || !IsWritableName(m_strKey))
        return false;
    FitTitle(size);
    // Both references start equal, but OnTaskDone may replace the current one. The initial one
    // stays as given for the subject's cache path and for opening the picture in the viewer.
    m_strInitialRef = reference;
    m_strCurrentRef = reference;
    m_strPlaceholder = placeholderPath ? placeholderPath : "";
    // Zero stands for an unknown side, and negative input is treated the same; ShowPicture then
    // takes both sides from the loaded sprite.
    m_nWidth = std::max(width, 0);
    m_nHeight = std::max(height, 0);
    m_bLoaded = false;
    // A document shows an icon and needs no transfer for it, so it goes straight to the done
    // state. Its file is fetched only from the menu in OnDocumentMenu.
    if (m_nAction == kActionDocument) {
        m_nLastState = 2;
        OnTaskDone();
        DropTask();
    }
    return true;
}

// True does not mean that a transfer runs: a document has nothing to do here, and a lazy node
// whose file is absent only starts its wait. A file already present skips that wait even for a
// lazy node.
bool CDownloadImageNode::StartTask() {
    if (m_nAction == kActionDocument)
        return true;
    const std::string path = LocalPathOf(m_strCurrentRef);
    const bool present = !path.empty() && vq_file_exists(path.c_str());
    if (present && m_bOwnContent) {
        // The user's own file needs no transfer: it may not even be uploaded yet.
        m_nLastState = 2;
        Fire(2, reinterpret_cast<void*>(static_cast<intptr_t>(100)), this);
        return OnTaskDone();
    }
    if (present || !IsLazy())
        return CTaskNode::StartTask();
    // Starting at the limit makes the first check come early: a 16 ms frame gives 66, which is
    // over 50, so the next visit already tests the position.
    m_nVisibilityTimer = kCheckEveryMs;
    return true;
}

// Cleanup cancels a running task, so the flag records that the fetch was cut short. If the node is
// entered again, onEnter starts over through StartTask, where a lazy node waits for its position
// again.
void CDownloadImageNode::cleanup() {
    if (GetTask()) {
        CancelTask();
        m_bFetchOnEnter = true;
    }
    CTaskNode::cleanup();
}

void CDownloadImageNode::onEnter() {
    CTaskNode::onEnter();
    if (!m_bFetchOnEnter)
        return;
    m_bFetchOnEnter = false;
    if (!m_bLoaded && !GetTask())
        StartTask();
}

void CDownloadImageNode::visit() {
    CTaskNode::visit();
    ApplyOpacity();
    // The value -1 means that no wait is pending. The timer advances only while the node is
    // visited.
    if (m_nVisibilityTimer == -1)
        return;
    m_nVisibilityTimer += static_cast<int>(CCDirector::sharedDirector()->getDeltaTime() * 1000);
    if (m_nVisibilityTimer <= kCheckEveryMs)
        return;
    if (IsVisibleNearWindow()) {
        m_nVisibilityTimer = -1;
        // The base method is called directly, because this class's StartTask would arm the timer
        // again for a lazy node.
        CTaskNode::StartTask();
    } else {
        // The remainder is carried over to keep the average interval: after 66 the timer holds 16,
        // and frames of 16 ms give 32, 48 and then 64 for the next check.
        m_nVisibilityTimer -= kCheckEveryMs;
    }
}

// Within one window size of the window: pictures a little way off are fetched before they scroll in.
bool CDownloadImageNode::IsVisibleNearWindow() {
    if (!getParent())
        return false;
    const CCPoint anchor = getAnchorPoint();
    const CCSize content = getContentSize();
    const CCPoint world = convertToWorldSpace(CCPoint(-anchor.x * content.width, -anchor.y * content.height));
    const CCSize box = boundingBox().size;
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    // The largest gap between the node and a window side, or 0 when they overlap. In a 1000x600
    // window, a node starting at x = 1500 has a gap of 500 and counts as near. Either window side
    // is enough in the test below, so the longer one is the limit in each direction.
    const float d = std::max({0.0f, world.x - window.width, -(world.x + box.width), world.y - window.height,
                              -(world.y + box.height)});
    return d < window.width || d < window.height;
}

bool CDownloadImageNode::PrepareTask() {
    if (m_nAction == kActionDocument)
        return static_cast<CDownloadTask*>(m_pTask)->Init(m_strCurrentRef.c_str());
    CCSize wanted = getContentSize();
    // With cropping, the request must cover the node in the picture's own proportions. For a
    // 100x100 node and a 400x200 picture the ratios are 0.25 and 0.5, so the height stays 100 and
    // the width becomes 400 * 100 / 200 = 200. Without cropping, or with an unknown side, the
    // node's size is requested as it is.
    if (cropToFill && m_nWidth > 0 && m_nHeight > 0) {
        if (wanted.width / m_nWidth >= wanted.height / m_nHeight)
            wanted.height = static_cast<float>(m_nHeight) * wanted.width / m_nWidth;
        else
            wanted.width = static_cast<float>(m_nWidth) * wanted.height / m_nHeight;
    }
    // This cast and the one for documents rely on CreateTask choosing the task type by the same
    // action, so the action must not change between the two calls.
    auto* task = static_cast<CDownloadImageTask*>(m_pTask);
    if (!m_strCacheFile.empty())
        task->SetLocalPath(m_strCacheFile);
    return task->InitImage(m_strCurrentRef.c_str(), static_cast<int>(wanted.width),
                                                                static_cast<int>(wanted.height), m_nWidth, m_nHeight);
}

CBackgroundTask* CDownloadImageNode::CreateTask() {
    if (m_nAction == kActionDocument)
        return CDownloadTask::create();
    return CDownloadImageTask::create();
}

bool CDownloadImageNode::OnTaskRunning() {
    // The placeholder is built once and kept for later calls, while ShowRunning is called each
    // time.
    if (!m_pPlaceholder) {
        CCNode* placeholder = nullptr;
        if (!m_strPlaceholder.empty()) {
            if (CCSprite* sprite = CCSprite::create(m_strPlaceholder.c_str())) {
                const CCSize size = sprite->getContentSize();
                sprite->setScaleX(size.width > 0 ? getContentSize().width / size.width : 1);
                sprite->setScaleY(size.height > 0 ? getContentSize().height / size.height : 1);
                sprite->setOpacity(m_opacity);
                placeholder = sprite;
            }
        }
        // The plain colour layer also serves when a placeholder path was given but no sprite could
        // be made from it.
        if (!placeholder) {
            CCLayerColor* layer = CCLayerColor::create(ccc4(m_bgColour.r, m_bgColour.g, m_bgColour.b, m_opacity),
                                                       getContentSize().width, getContentSize().height);
            if (circleMask) {
                if (CCSprite* clip = CCSprite::create(kCircleClip)) {
                    const CCSize size = clip->getContentSize();
                    clip->setAnchorPoint(CCPoint(0, 0));
                    clip->setScaleX(size.width > 0 ? getContentSize().width / size.width : 1);
                    clip->setScaleY(size.height > 0 ? getContentSize().height / size.height : 1);
                    clip->setColor(m_bgColour);
                    clip->setOpacity(0);
                    layer->addChild(clip);
                }
            }
            placeholder = layer;
        }
        placeholder->setAnchorPoint(CCPoint(0, 0));
        placeholder->setPosition(CCPoint(0, 0));
        addChild(placeholder);
        m_pPlaceholder = placeholder;
    }
    return ShowRunning();
}

bool CDownloadImageNode::OnTaskDone() {
    if (m_pWaiting)
        m_pWaiting->setVisible(false);
    // The reference has to be read before DropTask lets the task go. The cast gives null when
    // there is no task, as for the user's own file, and the current reference then stays. A
    // reported name that is not writable is ignored, because WriteMarkup puts the reference into
    // markup.
    if (auto* task = dynamic_cast<CDownloadTask*>(m_pTask)) {
        const std::string reported = task->GetReference();
        if (IsWritableName(reported))
            m_strCurrentRef = reported;
    }
    DropTask();
    LoadPicture();
    return true;
}

// The parent program has no immediate loading: every node waits to be on screen and decodes aside.
bool CDownloadImageNode::IsLazy() const {
    return lazy || vqEdition::IsParent();
}

// Only a lazy node decodes aside, and only for a file that is not a GIF and has a picture
// extension or asyncAnyFile set. Everything else, including a texture that is already cached, is
// shown within this call.
bool CDownloadImageNode::LoadPicture() {
    std::string path;
    GetDisplayPath(&path);
    const bool asyncable = asyncAnyFile || endsWithPictureExtension(path);
    if (path.empty() || vqGifUtils::isGif(path.c_str()) || !IsLazy() || !asyncable)
        return ShowPicture();
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    if (cache->textureForKey(path.c_str()))
        return ShowPicture();
    m_bDecoding = true;
    // Once the texture is in the cache, the sprite that ShowPicture creates from the same path can
    // use it without decoding the file again.
    cache->addImageAsync(path.c_str(), this, callfuncO_selector(CDownloadImageNode::OnTextureLoaded));
    return true;
}

void CDownloadImageNode::OnTextureLoaded(CCObject*) {
    m_bDecoding = false;
    // The texture cache calls only while someone besides the loader still holds the node.
    ShowPicture();
}

// Returns the node to its state before loading: the task, the pending wait and the restart on
// enter are all dropped. The references and sizes stay, so StartTask can fetch the same picture
// again.
void CDownloadImageNode::ClearPicture() {
    CancelTask();
    m_nVisibilityTimer = -1;
    m_bFetchOnEnter = false;
    m_bLoaded = false;
    if (m_pPicture) {
        m_pPicture->removeFromParent();
        m_pPicture = nullptr;
    }
    for (CCNode** shown : {&m_pCard, &m_pPlaceholder}) {
        if (*shown) {
            (*shown)->removeFromParent();
            *shown = nullptr;
        }
    }
}

bool CDownloadImageNode::ShowPicture() {
    std::string path;
    GetDisplayPath(&path);
    // The new sprite is made before anything is removed, so a failure leaves the old picture, card
    // or placeholder standing and m_bLoaded unchanged.
    CCSprite* sprite = path.empty() ? nullptr : CCSprite::create(path.c_str());
    if (!sprite)
        return false;
    if (m_pPicture)
        m_pPicture->removeFromParent();
    if (m_pCard) {
        m_pCard->removeFromParent();
        m_pCard = nullptr;
    }
    m_pPicture = sprite;
    // Listeners get the sprite here before it is scaled or added to a parent. kEventShown follows
    // once the fitted picture is in the node; a card does not send it.
    Fire(kEventPicture, sprite, this);
    m_bLoaded = true;
    if (m_pPlaceholder) {
        m_pPlaceholder->removeFromParent();
        m_pPlaceholder = nullptr;
    }
    sprite->setAnchorPoint(CCPoint(0, 0));
    sprite->setOpacity(m_opacity);
    if (m_nAction == kActionLink || m_nAction == kActionDocument) {
        ShowCard(sprite);
        return true;
    }
    // One missing side makes both come from the sprite, so the stored pair keeps the picture's
    // real proportions.
    if (m_nWidth == 0 || m_nHeight == 0) {
        m_nWidth = static_cast<int>(sprite->getContentSize().width);
        m_nHeight = static_cast<int>(sprite->getContentSize().height);
    }
    // Fitting may return another sprite than the one passed in. m_pPicture must follow it, since
    // that sprite is the one added, flipped and later given the opacity.
    CCSprite* fitted = FitSprite(sprite);
    if (fitted != sprite)
        m_pPicture = fitted;
    addChild(m_pPicture);
    m_pPicture->setFlipX(flipX);
    m_pPicture->setFlipY(flipY);
    Fire(kEventShown, m_pPicture, this);
    return true;
}

// Stretches the picture to a square of side a on a coloured layer. The square is centred
// vertically when the title stands beside it, and sits at the top when the title goes below.
void CDownloadImageNode::ShowCard(CCSprite* picture) {
    const CCSize content = getContentSize();
    CCLayerColor* layer =
        CCLayerColor::create(ccc4(m_bgColour.r, m_bgColour.g, m_bgColour.b, m_opacity), content.width, content.height);
    const float m = 20 * GetScreenStateServices().GetDesignScale();
    const CCSize size = picture->getContentSize();
    float a = 0;
    CCPoint at;
    if (titleBeside) {
        a = m_pictureArea.height - 2 * m;
        at = CCPoint(m, (content.height - a) / 2);
    } else {
        // For a 300x400 node with m = 20, a is 260 and the picture's bottom is at 400 - 20 - 260 =
        // 120. A title 30 high then goes to 120 - 30 - 20 = 70.
        a = m_pictureArea.width - 2 * m;
        at = CCPoint(m, content.height - m - a);
    }
    picture->setScaleX(size.width > 0 ? a / size.width : 1);
    picture->setScaleY(size.height > 0 ? a / size.height : 1);
    picture->setPosition(at);
    layer->addChild(picture);
    if (showTitle && !m_strTitle.empty()) {
        // The width beside the picture must match the one in FitTitle, or the title would wrap
        // differently from the height reserved for it.
        const float width = titleBeside ? content.width - 3 * m - a : content.width - 2 * m;
        CCLabelTTF* label =
            titleLabel(m_strTitle, width, titleBeside ? kCCTextAlignmentLeft : kCCTextAlignmentCenter, m_titleColour);
        if (label) {
            const float height = label->getContentSize().height;
            label->setPosition(titleBeside ? CCPoint(a + 2 * m, (content.height - height) / 2)
                                           : CCPoint(m, at.y - height - m));
            layer->addChild(label);
        }
    }
    layer->setAnchorPoint(CCPoint(0, 0));
    layer->setPosition(CCPoint(0, 0));
    addChild(layer);
    m_pCard = layer;
}

CCSprite* CDownloadImageNode::FitSprite(CCSprite* sprite) {
    CCSprite* result = FitPictureSprite(sprite, cropToFill);
    // The original sprite already has the node's opacity, but a newly made one does not.
    if (result != sprite)
        result->setOpacity(m_opacity);
    return result;
}

void CDownloadImageNode::setContentSize(const CCSize& size) {
    CTaskNode::setContentSize(size);
    // Stretches only a picture that sits directly in the node. One inside a card keeps the scale
    // from ShowCard, and a cropped one keeps its fit unless it is a GIF.
    if (m_pPicture && m_pCard == nullptr && (!cropToFill || m_pPicture->isGifSprite())) {
        const CCSize picture = m_pPicture->getContentSize();
        m_pPicture->setScaleX(picture.width > 0 ? size.width / picture.width : 1);
        m_pPicture->setScaleY(picture.height > 0 ? size.height / picture.height : 1);
    }
}

void CDownloadImageNode::SetOpacity(GLubyte opacity) {
    m_opacity = opacity;
    ApplyOpacity();
}

void CDownloadImageNode::ApplyOpacity() {
    // Runs at every visit: the picture is a sprite, so it needs no dynamic cast.
    if (m_pPicture) {
        if (m_pPicture->getOpacity() != m_opacity)
            m_pPicture->setOpacity(m_opacity);
    } else if (m_pPlaceholder)
        setNodeOpacity(m_pPlaceholder, m_opacity);
    // Repeating the walk at each visit lets tagged children that were added later take the node's
    // opacity too.
    walkOpacity(this, m_opacity);
}

// Tries the possible answers to a tap in order: restart in state 3, the document menu, the node's
// own action, a listener of kEventTapped, and last the full-size viewer.
bool CDownloadImageNode::OnClicked() {
    if (m_nLastState == 3) {
        CTaskNode::StartTask();
        return true;
    }
    if (m_nAction == kActionDocument) {
        CLabelSelect* menu = CLabelSelect::create();
        if (!menu)
            return true;
        menu->AddLabel("@btntxt_previewBtn", 0);
        menu->AddLabel("@btntxt_downdocBtn", 1);
        menu->labelColor = ccc3(255, 255, 255);
        menu->SetHandlerRetained(this, event_selector(CDownloadImageNode::OnDocumentMenu), nullptr);
        menu->Show(this, ccc3(15, 132, 126), 255);
        return true;
    }
    vqDetachActiveEditor();
    if (PerformAction())
        return true;
    if (Fire(kEventTapped, nullptr, this))
        return true;
    const CCSize content = getContentSize();
    // The viewer opens only if it can show more: a 300x200 node with a 300x200 picture returns
    // false, while a 600x200 picture goes on.
    if (content.width >= m_nWidth && content.height >= m_nHeight)
        return false;
    CDownloadImageNode* full = create();
    if (!full)
        return false;
    full->SetWaitingStyle(kWaitBar | kWaitPercent, ccc3(0, 0, 0));
    full->SetOwnContent(m_bOwnContent);
    const CCSize size(static_cast<float>(m_nWidth), static_cast<float>(m_nHeight));
    std::string shown;
    // The file already on display becomes the placeholder of the full-size node, so the viewer has
    // a picture while the larger one is fetched. Next in line are this node's own placeholder and
    // then plain black.
    if (m_bLoaded)
        GetDisplayPath(&shown);
    bool ready = false;
    if (!shown.empty())
        ready = full->InitWithPlaceholder(size, m_strInitialRef.c_str(), m_nWidth, m_nHeight, shown.c_str());
    else if (!m_strPlaceholder.empty())
        ready = full->InitWithPlaceholder(size, m_strInitialRef.c_str(), m_nWidth, m_nHeight, m_strPlaceholder.c_str());
    else
        ready = full->InitWithColour(size, m_strInitialRef.c_str(), m_nWidth, m_nHeight, ccc3(0, 0, 0));
    if (!ready)
        return false;
    full->StartTask();
    return GetTransferNodeServices().ShowImageNodeInViewer(full);
}

bool CDownloadImageNode::OnDocumentMenu(int id, void* p1, void*, void*) {
    if (id != CNodeSelect::kChosen)
        return false;
    const int choice = static_cast<CNodeSelect*>(p1)->GetSelectedIndex();
    if (choice == 0) {
        GetTransferNodeServices().ShowDocumentPreview(this, m_strCurrentRef, m_strTitle);
    } else if (choice == 1) {
        // A cached document is used at once. Otherwise the base StartTask is called, because this
        // class's version returns for documents without fetching.
        const std::string cached = LocalPathOf(m_strCurrentRef);
        if (!cached.empty() && vq_file_exists(cached.c_str()))
            PerformAction();
        else
            CTaskNode::StartTask();
    }
    return true;
}

bool CDownloadImageNode::WriteMarkup(std::string* out) {
    // The current reference is written, so a name reported by the finished task replaces the one
    // given at init. The flag is true for links and documents.
    return WritePictureMarkup(m_strCurrentRef, m_nWidth, m_nHeight,
                              m_nAction == kActionLink || m_nAction == kActionDocument, out);
}
