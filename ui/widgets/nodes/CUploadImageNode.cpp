/*
 * Shows a picture that is to be uploaded, sets up its upload task and handles taps on it.
 * InitWithPicture turns the reference into a display file, writes reduced copies into the cache,
 * picks the fitting one and falls back to the display file. The sprite then becomes either a bare
 * picture or, through LayOutCard, a card with a title. The action, title, colours and cropToFill
 * are read during that call, so they must be set before it.
 */
#include "ui/widgets/nodes/CUploadImageNode.h"

#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/gif/vqGifUtils.h"
#include "runtime/CUploadTask.h"
#include "runtime/vqFileKinds.h"
#include "runtime/vqReducedSize.h"
#include "runtime/vqResourcePlaceServices.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqActiveEditor.h"
#include "ui/common/vqNodeRendering.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"
#include "ui/widgets/nodes/vqTransferNodeServices.h"

#include <algorithm>

using namespace cocos2d;

namespace {

// A reference that names a file of the user's disk has no cache folder of reduced copies.
bool namesLocalFile(const std::string& reference) {
    return vq_is_absolute_path(reference.c_str()) || reference.find("?local=") != std::string::npos;
}

// "<dir>/x_3.jpg" -> "<dir>/x_3.part.jpg": the picture writer picks the format by the extension.
std::string partialName(const std::string& target) {
    // A dot counts as an extension only after the last slash: "/a.b/pic" becomes "/a.b/pic.part",
    // not a name split inside the folder.
    const size_t slash = target.find_last_of('/');
    const size_t dot = target.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return target + ".part";
    return target.substr(0, dot) + ".part" + target.substr(dot);
}

}  // namespace

CUploadImageNode* CUploadImageNode::create() {
    auto* node = new CUploadImageNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

CUploadImageNode::CUploadImageNode() {
    m_nKind = kKindUploadImage;
}

// For a document the display path is merely the icon of its kind, so the document's own file is
// returned instead.
std::string CUploadImageNode::GetSubjectCachePath() {
    std::string path;
    GetDisplayPath(&path);
    return m_nAction == kActionDocument ? LocalFileOf(m_strLocalPath, true) : path;
}

// A document yields its icon, and a plain absolute path is used as it stands. Other references,
// including those with "?local=", are looked up through the place services; a failed lookup gives
// an empty string, which callers must expect.
void CUploadImageNode::GetDisplayPath(std::string* out) {
    if (m_nAction == kActionDocument) {
        GetDocIconPath(out, m_strLocalPath.c_str(), false);
        return;
    }
    if (namesLocalFile(m_strLocalPath) && m_strLocalPath.find("?local=") == std::string::npos) {
        *out = m_strLocalPath;
        return;
    }
    vqUploadPlace place;
    *out = GetResourcePlaceServices().LocateUpload(m_strLocalPath, "", 0, &place) ? place.localPath
                                                                                  : std::string();
}

// An empty result means the place of this level could not be found, and both callers then do
// without the copy.
std::string CUploadImageNode::LevelPath(int level) {
    vqUploadPlace place;
    if (!GetResourcePlaceServices().LocateUpload(m_strLocalPath, "", level, &place))
        return std::string();
    return place.cachePath;
}

void CUploadImageNode::WriteReducedCopies(const std::string& display) {
    if (namesLocalFile(m_strLocalPath))
        return;
    // Divisor and level run in opposite directions: a 1000 x 600 picture gives 500 x 300 at level
    // 3, 250 x 150 at level 2 and 125 x 75 at level 1.
    for (int t = 2, level = 3; t <= 8; t *= 2, --level) {
        const std::string target = LevelPath(level);
        // Never over the picture itself: a copy goes only to a cache path of its own.
        if (target.empty() || target == display || target == m_strLocalPath || vq_file_exists(target.c_str()))
            continue;
        vq_make_parent_dirs(target.c_str());
        // The copy is written under a partial name and renamed only once it is complete. Since an
        // existing target is taken as finished and skipped, a half-written file under the final
        // name would be shown from then on.
        const std::string partial = partialName(target);
        const CCSize size(static_cast<float>(m_nWidth / t), static_cast<float>(m_nHeight / t));
        if (SaveReducedPicture(display.c_str(), partial.c_str(), size))
            vq_rename(partial.c_str(), target.c_str());
        else
            vq_remove(partial.c_str());
    }
}

// Returns false for an unusable name or when no sprite can be made. Negative dimensions become 0,
// and a width of 0 skips the reduced copies altogether.
bool CUploadImageNode::InitWithPicture(const CCSize& size, const char* localPath, int width, int height) {
    if (!localPath || !IsWritableName(localPath))
        return false;
    setContentSize(size);
    m_nWidth = std::max(width, 0);
    m_nHeight = std::max(height, 0);
    m_strLocalPath = localPath;
    std::string display;
    GetDisplayPath(&display);
    CCSprite* sprite = nullptr;
    // GIFs and document icons go straight to the display file.
    if (m_nWidth > 0 && m_nAction != kActionDocument && !vqGifUtils::isGif(display.c_str())) {
        WriteReducedCopies(display);
        CCSize wanted = size;
        // Cropping needs a copy that covers the node, not one that fits inside it. For a 400 x 200
        // picture in a 100 x 100 node the ratios are 0.25 and 0.5, so the wanted size becomes 200
        // x 100.
        if (cropToFill && m_nHeight > 0) {
            if (wanted.width / m_nWidth >= wanted.height / m_nHeight)
                wanted.height = static_cast<float>(m_nHeight) * wanted.width / m_nWidth;
            else
                wanted.width = static_cast<float>(m_nWidth) * wanted.height / m_nHeight;
        }
        int reducedWidth = 0, reducedHeight = 0, level = 0;
        std::string reducedName;
        if (ComputeReducedSize(m_strLocalPath, m_nWidth, m_nHeight, static_cast<int>(wanted.width),
                               static_cast<int>(wanted.height), &reducedWidth, &reducedHeight, &reducedName,
                               &level)) {
            // The level comes from ComputeReducedSize, but the copy may not exist if writing it
            // failed, hence the check on disk.
            const std::string copy = LevelPath(level);
            if (!copy.empty() && !namesLocalFile(m_strLocalPath) && vq_file_exists(copy.c_str())) {
                sprite = CCSprite::create(copy.c_str());
                if (sprite)
                    m_strShownFile = copy;
            }
        }
    }
    // Reached when no reduced copy was used or it would not load. m_strShownFile is set along with
    // the sprite, so it names the file on show.
    if (!sprite) {
        sprite = display.empty() ? nullptr : CCSprite::create(display.c_str());
        m_strShownFile = display;
    }
    if (!sprite)
        return false;
    if (m_nAction == kActionNone) {
        m_pPicture = FitPictureSprite(sprite, cropToFill);
        addChild(m_pPicture);
    } else {
        LayOutCard(sprite);
    }
    return true;
}

// The picture is forced into a square of side a, whatever its proportions, with a margin m around
// it. In a 600 x 160 card at design scale 1, m is 20 and a is 120, so the title starts at x 160
// and has a width of 420.
void CUploadImageNode::LayOutCard(CCSprite* picture) {
    CCSize content = getContentSize();
    const float m = 20 * GetScreenStateServices().GetDesignScale();
    CCLayerColor* layer =
        CCLayerColor::create(ccc4(m_bgColour.r, m_bgColour.g, m_bgColour.b, 255), content.width, content.height);
    const float a = content.height - 2 * m;
    const CCSize size = picture->getContentSize();
    picture->setAnchorPoint(CCPoint(0, 0));
    picture->setScaleX(size.width > 0 ? a / size.width : 1);
    picture->setScaleY(size.height > 0 ? a / size.height : 1);
    picture->setPosition(CCPoint(m, m));
    layer->addChild(picture);
    // The height of 0 lets the label grow with its wrapped lines, and that measured height decides
    // below whether the card must grow. The width stays at least 1 even when the card is too
    // narrow for a title.
    CCLabelTTF* label = CCLabelTTF::create(m_strTitle.c_str(), "宋体", StdFontSize(35),
                                           CCSize(std::max(content.width - a - 3 * m, 1.0f), 0), kCCTextAlignmentLeft,
                                           kCCVerticalTextAlignmentCenter);
    if (label) {
        label->setColor(m_titleColour);
        label->setAnchorPoint(CCPoint(0, 0));
        label->setPosition(CCPoint(a + 2 * m, m));
        layer->addChild(label);
        const float height = label->getContentSize().height;
        // A title 200 high in that 160 high card raises it to 240 and moves the picture to y 60.
        // The node and its background layer must be resized together, or the colour would no
        // longer cover the card.
        if (height > content.height - 2 * m) {
            // A tall title grows the card; the picture stays centred beside it.
            content.height = height + 2 * m;
            setContentSize(content);
            layer->setContentSize(content);
            picture->setPosition(CCPoint(m, (content.height - a) / 2));
        }
    }
    m_pPicture = picture;
    addChild(layer);
}

bool CUploadImageNode::WriteMarkup(std::string* out) {
    return WritePictureMarkup(m_strLocalPath, m_nWidth, m_nHeight, m_nAction != kActionNone, out);
}

CBackgroundTask* CUploadImageNode::CreateTask() {
    return CUploadTask::create();
}

bool CUploadImageNode::PrepareTask() {
    auto* task = static_cast<CUploadTask*>(m_pTask);
    if (!task->Init(m_strLocalPath.c_str(), GetScenePageAppId(), GetScenePageParam(), uploadTarget.c_str(), uploadFlag,
                    0, 0))
        return false;
    // Only a bare picture is marked as kPicture; link and document cards leave the task's type
    // alone.
    if (m_nAction == kActionNone)
        task->uploadType = CUploadTask::kPicture;
    return true;
}

// The steps run by priority: a task in state 3 is started, then the node's own action is tried,
// then a listener for the tap. The full-size viewer comes last, when none of them has taken the
// tap.
bool CUploadImageNode::OnClicked() {
    if (m_nLastState == 3) {
        StartTask();
        return true;
    }
    vqDetachActiveEditor();
    if (PerformAction())
        return true;
    if (Fire(kEventTapped, nullptr, this))
        return true;
    // A node at least as large as the picture in both dimensions has nothing more to reveal: a 300
    // x 200 picture in a 300 x 200 node returns false, an 800 x 600 one opens.
    const CCSize content = getContentSize();
    if (content.width >= m_nWidth && content.height >= m_nHeight)
        return false;
    CDownloadImageNode* full = CDownloadImageNode::create();
    if (!full)
        return false;
    full->SetWaitingStyle(kWaitSpinner, ccc3(0, 0, 0));
    full->SetOwnContent(true);
    const CCSize size(static_cast<float>(m_nWidth), static_cast<float>(m_nHeight));
    if (!full->InitWithColour(size, m_strLocalPath.c_str(), m_nWidth, m_nHeight, ccc3(0, 0, 0)))
        return false;
    full->StartTask();
    return GetTransferNodeServices().ShowImageNodeInViewer(full);
}
