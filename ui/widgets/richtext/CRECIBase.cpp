/*
 * Implements the items a rich text is made of: text pieces (emotes among them), pictures and
 * attachment nodes. Each item retains one display node and keeps its measured size, so it can
 * leave the screen and come back. The create functions make an item around its node, and SetSprite
 * swaps that node later. When a text is written out, text items are handed to the writer's run,
 * while the other kinds flush that run first to keep the order.
 */
#include "ui/widgets/richtext/CRECIBase.h"

#include "base/vqFileSystem.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCString.h"
#include "engine/core/CCTextureCache.h"
#include "engine/core/text/FontProvider.h"
#include "engine/core/text/Utf8.h"
#include "runtime/vqAppFolderServices.h"
#include "ui/common/vqAppDispatchServices.h"
#include "ui/common/vqLabelCache.h"
#include "ui/widgets/nodes/CTaskNode.h"
#include "ui/widgets/richtext/CRichTextWriter.h"
#include "ui/widgets/views/CEmote.h"

#include <cstdlib>
#include <cstring>

using namespace cocos2d;

namespace {

// Emote pictures stand a little taller than the text around them.
constexpr float kEmoteHeightFactor = 1.3f;
// Pictures larger than this are refused when read into memory for a write.
constexpr int64_t kMaxPictureBytes = 64 * 1024 * 1024;

// Emotes are written with characters of these lead bytes only.
bool MayBeEmote(const std::string& text) {
    // Spares ordinary text the emote lookup: "A" (0x41) fails, U+2600 (lead byte 0xE2) passes. An
    // empty string yields a zero byte here and fails too.
    const unsigned char first = static_cast<unsigned char>(text[0]);
    return first == 0xE2 || first == 0xE3 || first == 0xF0;
}

CCSprite* CreateEmoteSprite(const std::string& text, float fontSize) {
    if (!MayBeEmote(text))
        return nullptr;
    const CEmoteItem* emote = CEmote::FindByText(text);
    if (!emote || !CEmote::Shared())
        return nullptr;
    CCSprite* sprite = CCSprite::create((CEmote::Shared()->GetFolder() + emote->source).c_str());
    // A picture 50 high at font size 20 gets the scale 20 * 1.3 / 50 = 0.52 and stands 26 high.
    // The height test avoids a division by zero.
    if (sprite && sprite->getContentSize().height > 0)
        sprite->setScale(fontSize * kEmoteHeightFactor / sprite->getContentSize().height);
    return sprite;
}

float SpaceAdvance(const std::string& character, const std::string& fontName, float fontSize, bool bold,
                   bool italic) {
    const std::u32string decoded = text::decodeUtf8(character);
    if (decoded.empty())
        return 0;
    text::FontSpec font;
    font.name = fontName;
    font.size = fontSize;
    font.bold = bold;
    font.italic = italic;
    // Only the first character is measured, whatever follows it.
    return text::fontProvider().advance(font, decoded[0]);
}

}  // namespace

CRECIBase::~CRECIBase() {
    // The parents hold references of their own, so without this the nodes would stay on display
    // after the item is gone.
    TakeOffDisplay();
    CC_SAFE_RELEASE(sprite);
    CC_SAFE_RELEASE(selectionLayer);
}

bool CRECIBase::Rebuild() {
    if (!sprite)
        return true;
    // Read before the removal, which clears it. If CreateSprite then fails, the item is left
    // without a node and off the display.
    CCNode* parent = sprite->getParent();
    sprite->removeFromParent();
    CC_SAFE_RELEASE_NULL(sprite);
    if (!CreateSprite())
        return false;
    sprite->setAnchorPoint(CCPoint(0, 0));
    if (parent)
        parent->addChild(sprite);
    return true;
}

void CRECIBase::UpdateSize() {
    if (!sprite) {
        CCLog("m_pChar==NULL");
        return;
    }
    const CCSize content = sprite->getContentSize();
    // The content size leaves out the node's scale: 100 wide at scale 0.5 counts as 50.
    size = CCSize(content.width * sprite->getScaleX(), content.height * sprite->getScaleY());
}

void CRECIBase::SetSprite(CCNode* node) {
    // Setting the same node again must not take it off its parent.
    if (node == sprite)
        return;
    // Retained before the old node is released, in case the old one was all that kept the new one
    // alive.
    CC_SAFE_RETAIN(node);
    if (sprite) {
        sprite->removeFromParent();
        sprite->release();
    }
    sprite = node;
}

void CRECIBase::Select() {
    if (selectionLayer)
        return;
    // Colour and size are taken as they are now; a later change shows only after Deselect and
    // another Select. The layer is not added to a parent here.
    selectionLayer = CCLayerColor::create(ccc4(selectionColor.r, selectionColor.g, selectionColor.b, 255),
                                          cellSize.width, cellSize.height);
    selectionLayer->retain();
}

void CRECIBase::Deselect() {
    if (!selectionLayer)
        return;
    selectionLayer->removeFromParent();
    CC_SAFE_RELEASE_NULL(selectionLayer);
}

// The item keeps its references, so both nodes can be added to a parent again.
void CRECIBase::TakeOffDisplay() {
    if (sprite)
        sprite->removeFromParent();
    if (selectionLayer)
        selectionLayer->removeFromParent();
}

bool CRECIBase::IsShown() const {
    return sprite && sprite->getParent();
}

CRECIText* CRECIText::create(const char* utf8, const std::string& fontName, float fontSize, float fontScale,
                             bool bold, bool italic, ccColor3B color, bool passwordMask, CCString* url) {
    CRECIText* item = new CRECIText();
    item->autorelease();
    item->kind = kKindText;
    item->SetStyle(utf8, fontName, fontSize, fontScale, bold, italic, color, passwordMask, url);
    return item->CreateSprite() ? item : nullptr;
}

CRECIText::~CRECIText() {
    CC_SAFE_RELEASE(url);
}

void CRECIText::SetStyle(const char* utf8, const std::string& font, float size, float scale, bool isBold,
                         bool isItalic, ccColor3B colour, bool mask, CCString* link) {
    // utf8 must not be null, since a std::string is assigned from it.
    text = utf8;
    fontName = font;
    fontSize = size;
    fontScale = scale;
    bold = isBold;
    italic = isItalic;
    color = colour;
    passwordMask = mask;
    // Retaining first keeps the string alive when link is the object url already holds.
    CC_SAFE_RETAIN(link);
    CC_SAFE_RELEASE(url);
    url = link;
}

bool CRECIText::Reuse(const char* utf8, const std::string& font, float size, float scale, bool isBold,
                      bool isItalic, ccColor3B colour, bool mask, CCString* link) {
    SetStyle(utf8, font, size, scale, isBold, isItalic, colour, mask, link);
    auto* label = m_bLabel ? dynamic_cast<CCSprite*>(sprite) : nullptr;
    // The present sprite can be refilled only if it is a label and the new text surely needs one.
    // Text that may be an emote takes the full way through CreateSprite; masked text shows an
    // asterisk and needs no such test.
    if (!label || (!passwordMask && MayBeEmote(text)))
        return CreateSprite();
    if (!ShowCachedLabelOn(label, LabelText(), fontName.c_str(), fontSize, LabelStyle()))
        return false;
    label->setColor(color);
    FinishSize();
    return true;
}

bool CRECIText::CreateSprite() {
    // Masked text skips the emote lookup, or the picture would show what the mask hides.
    CCNode* made = passwordMask ? nullptr : CreateEmoteSprite(text, fontSize);
    m_bLabel = !made;
    if (!made) {
        CCSprite* label = GetCachedLabelSprite(LabelText(), fontName.c_str(), fontSize, LabelStyle());
        if (!label)
            return false;
        label->setColor(color);
        made = label;
    }
    SetSprite(made);
    sprite->setAnchorPoint(CCPoint(0, 0));
    FinishSize();
    return true;
}

void CRECIText::FinishSize() {
    UpdateSize();
    // A label trims its spaces to nothing; in running text a space keeps the font's advance.
    if (size.width <= 0)
        size.width = SpaceAdvance(LabelText(), fontName, fontSize, bold, italic);
    // UpdateSize has just measured the height afresh, so the pad does not pile up when an item is
    // reused.
    size.height += kHeightPad;
}

// The pointer leads into text and goes stale when text changes.
const char* CRECIText::LabelText() const {
    return passwordMask ? "*" : text.c_str();
}

int CRECIText::LabelStyle() const {
    return (bold ? kLabelStyleBold : 0) | (italic ? kLabelStyleItalic : 0);
}

bool CRECIText::WriteRichText(CRichTextWriter& writer) {
    return writer.AddText(*this);
}

bool CRECIText::Open(CCPoint*) {
    // Text without a link reports false and dispatches nothing.
    return url && GetAppDispatchServices().RunMessageUri(url->getCString());
}

void CRECIText::SetColor(ccColor3B value) {
    color = value;
    // With no sprite the cast gives null and only the stored colour changes; the next label is
    // made with it.
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(sprite))
        rgba->setColor(value);
}

const char* CRECIText::Url() const {
    return url ? url->getCString() : "";
}

// sprite must not be null and should already have its final scale, because the size shown is
// measured here.
CRECIImage* CRECIImage::create(CCSprite* sprite, const std::string& path, bool ownsFile,
                               const std::string& extension) {
    CRECIImage* item = new CRECIImage();
    item->autorelease();
    item->kind = kKindPicture;
    item->type = "image";
    item->path = path;
    item->ownsFile = ownsFile;
    item->extension = extension;
    sprite->setAnchorPoint(CCPoint(0, 0));
    item->SetSprite(sprite);
    item->UpdateSize();
    return item;
}

CRECIImage::~CRECIImage() {
    // Each name has its own flag, so either can be given back without the other.
    if (ownsFile)
        GetAppFolderServices().ReturnTempName(path);
    if (ownsOldPath)
        GetAppFolderServices().ReturnTempName(oldPath);
}

bool CRECIImage::CreateSprite() {
    CCSprite* picture = CCSprite::create(path.c_str());
    if (!picture)
        return false;
    const CCSize shown = size;
    SetSprite(picture);
    // The item's size stays and the picture is stretched to it: a 200 x 100 file in a 50 x 50 item
    // gets the scales 0.25 and 0.5. An empty picture keeps its scale, which avoids dividing by
    // zero.
    if (picture->getContentSize().width > 0 && picture->getContentSize().height > 0) {
        picture->setScaleX(shown.width / picture->getContentSize().width);
        picture->setScaleY(shown.height / picture->getContentSize().height);
    }
    return true;
}

bool CRECIImage::WriteRichText(CRichTextWriter& writer) {
    // The pending text has to go out first, or it would land behind the picture.
    return writer.FlushTextRun() && writer.WritePicture(*this);
}

// The caller owns the returned buffer and frees it with std::free. outSize is written only on
// success.
unsigned char* CRECIImage::GetPictureData(int* outSize) {
    int64_t size64 = 0;
    // The limit is one byte above the maximum, so a file that is too large can be told from one of
    // exactly that size.
    char* data = vq_read_file(path.c_str(), &size64, 0, 1, 0, kMaxPictureBytes + 1);
    if (!data || size64 <= 0 || size64 > kMaxPictureBytes) {
        std::free(data);
        return nullptr;
    }
    *outSize = static_cast<int>(size64);
    return reinterpret_cast<unsigned char*>(data);
}

// node must not be null; the item retains it.
CRECITaskChar* CRECITaskChar::create(CTaskNode* node) {
    CRECITaskChar* item = new CRECITaskChar();
    item->autorelease();
    item->kind = kKindAttachment;
    node->setAnchorPoint(CCPoint(0, 0));
    item->SetSprite(node);
    item->UpdateSize();
    return item;
}

CTaskNode* CRECITaskChar::GetNode() const {
    // The cast is unchecked and relies on create, so SetSprite must not give this item another
    // kind of node.
    return static_cast<CTaskNode*>(sprite);
}

bool CRECITaskChar::WriteRichText(CRichTextWriter& writer) {
    std::string segment;
    // If the markup fails, no segment is added, but the pending text has already been flushed.
    if (!writer.FlushTextRun() || !GetNode()->WriteMarkup(&segment))
        return false;
    writer.AppendSegment(segment);
    return true;
}

bool CRECITaskChar::Open(CCPoint*) {
    return GetNode()->OnClicked();
}
