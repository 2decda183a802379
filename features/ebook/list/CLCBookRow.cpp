#include "features/ebook/list/CLCBookRow.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/list/CBookListScene.h"
#include "ui/widgets/base/vqDownloadImageNode.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

constexpr float kCoverWidth = 258;
constexpr float kCoverHeight = 368;
constexpr float kCellDesignWidth = 320;
constexpr float kCellDesignGap = 40;
constexpr const char* kPlaceholderCover = "ui/teachtool/poster.png";
constexpr const char* kFrame = "ui/teachtool/bookframe.png";
const ccColor3B kLabelColour{33, 33, 33};

CCSprite* SizedSprite(const char* path, const CCSize& size) {
    CCSprite* sprite = CCSprite::create(path);
    if (!sprite || sprite->getContentSize().width <= 0 || sprite->getContentSize().height <= 0)
        return sprite;
    sprite->setScaleX(size.width / sprite->getContentSize().width);
    sprite->setScaleY(size.height / sprite->getContentSize().height);
    return sprite;
}

}  // namespace

CLCBookRow* CLCBookRow::create(CBookListScene* owner, float width, float scale, float fontSize) {
    auto* row = new CLCBookRow();
    if (!row->init()) {
        delete row;
        return nullptr;
    }
    row->autorelease();
    row->m_pOwner = owner;
    row->m_fWidth = width;
    row->m_fScale = scale;
    row->m_fFontSize = fontSize;
    // A long press opens the editor alone, not the book as well.
    row->SetDeliverAfterLongPress(false);
    return row;
}

CLCBookRow::~CLCBookRow() {
    for (CBookInfo* book : m_books)
        book->release();
}

void CLCBookRow::SetBooks(const std::vector<CBookInfo*>& books, int perRow) {
    for (CBookInfo* book : books)
        book->retain();
    for (CBookInfo* book : m_books)
        book->release();
    m_books = books;
    m_nPerRow = std::max(perRow, 1);
}

bool CLCBookRow::Layout() {
    RemoveAllTouchNodes();
    removeAllChildrenWithCleanup(true);
    m_covers.clear();
    m_checks.clear();
    const float n = static_cast<float>(m_nPerRow);
    const float gap = m_fWidth / n / 6;
    const float cellWidth = (m_fWidth - (n + 1) * gap) / n;
    float height = 0;
    for (size_t i = 0; i < m_books.size(); ++i) {
        CCNode* cover = MakeCover(m_books[i], cellWidth);
        cover->setPosition(
            ccp(gap + static_cast<float>(i) * (cellWidth + gap), kCellDesignGap * m_fScale / 2));
        addChild(cover);
        AddTouchNode(cover, this, touchnode_selector(CLCBookRow::OnCoverTouched), true);
        m_covers.push_back(cover);
        height = std::max(height, cover->getContentSize().height);
    }
    // The check boxes lie over the covers: registered last, they take the touch first.
    for (size_t i = 0; i < m_books.size(); ++i) {
        CCNode* check = MakeCheck(m_books[i], cellWidth / kCellDesignWidth);
        m_checks.push_back(check);
        if (!check)
            continue;
        CCNode* cover = m_covers[i];
        check->setPosition(ccp(cover->getPositionX() + cellWidth - check->getContentSize().width,
                               cover->getPositionY() + 2.4f * m_fFontSize));
        addChild(check, 2);
        AddTouchNode(check, this, touchnode_selector(CLCBookRow::OnCheckTouched), false);
    }
    setContentSize(CCSize(m_fWidth, height + kCellDesignGap * m_fScale));
    return true;
}

CCNode* CLCBookRow::MakeCover(CBookInfo* book, float width) {
    const float c = width / kCellDesignWidth;
    CCNode* cell = CCNode::create();
    const CCSize coverSize(kCoverWidth * c, kCoverHeight * c);
    CCNode* cover = nullptr;
    if (!book->poster.empty()) {
        vqDownloadImageNode* image = GetDownloadImageNodeServices().CreateDownloadImageNode();
        if (image && image->InitImage(coverSize, book->poster, book->pw, book->ph, ccc3(216, 216, 216)))
            cover = image;
    }
    if (!cover)
        cover = SizedSprite(kPlaceholderCover, coverSize);
    const float textHeight = 2.4f * m_fFontSize;
    const std::string names = book->subject_name + " " + book->grade_name;
    CCLabelTTF* title = CCLabelTTF::create(names.c_str(), "宋体", 0.9f * m_fFontSize);
    CCLabelTTF* publisher = CCLabelTTF::create(book->publisher_name.c_str(), "宋体", 0.8f * m_fFontSize);
    for (CCLabelTTF* label : {title, publisher}) {
        if (label) {
            label->setColor(kLabelColour);
            cell->addChild(label);
        }
    }
    if (publisher)
        publisher->setPosition(ccp(width / 2, 0.4f * m_fFontSize));
    if (title)
        title->setPosition(ccp(width / 2, 1.5f * m_fFontSize));
    if (CCSprite* frame = SizedSprite(kFrame, CCSize(width, coverSize.height + 40 * c))) {
        frame->setAnchorPoint(ccp(0, 0));
        frame->setPosition(ccp(0, textHeight));
        cell->addChild(frame);
    }
    if (cover) {
        cover->setAnchorPoint(CCPointZero);
        cover->setPosition(ccp((width - coverSize.width) / 2, textHeight + 20 * c));
        cell->addChild(cover, 1);
        // The picture is fetched once it is on the stage.
        if (auto* image = dynamic_cast<vqDownloadImageNode*>(cover))
            image->StartTask();
    }
    cell->setContentSize(CCSize(width, textHeight + coverSize.height + 40 * c));
    cell->setUserObject(book);
    return cell;
}

// Both faces of the box, one shown after the book's mark; null for a book without a mark.
CCNode* CLCBookRow::MakeCheck(CBookInfo* book, float coverScale) {
    if (book->selection == 0)
        return nullptr;
    const float side = std::max(24.0f, 60 * coverScale);
    CCNode* check = CCNode::create();
    for (const char* face : {kChecked, kUnchecked}) {
        if (CCSprite* sprite = SizedSprite(face, CCSize(side, side))) {
            sprite->setAnchorPoint(CCPointZero);
            check->addChild(sprite, 0, face == kChecked ? 1 : 2);
        }
    }
    check->setContentSize(CCSize(side, side));
    check->setUserObject(book);
    return check;
}

void CLCBookRow::RefreshChecks() {
    for (size_t i = 0; i < m_checks.size(); ++i) {
        if (!m_checks[i])
            continue;
        for (int face : {1, 2})
            if (CCNode* sprite = m_checks[i]->getChildByTag(face))
                sprite->setVisible(face == m_books[i]->selection);
    }
}

CCNode* CLCBookRow::CoverOf(const CBookInfo* book) const {
    auto it = std::find(m_books.begin(), m_books.end(), book);
    return it == m_books.end() ? nullptr : m_covers[static_cast<size_t>(it - m_books.begin())];
}

CCNode* CLCBookRow::CheckOf(const CBookInfo* book) const {
    auto it = std::find(m_books.begin(), m_books.end(), book);
    return it == m_books.end() ? nullptr : m_checks[static_cast<size_t>(it - m_books.begin())];
}

void CLCBookRow::OnCoverTouched(CCNode* node, int phase) {
    auto* book = node ? dynamic_cast<CBookInfo*>(node->getUserObject()) : nullptr;
    if (!book || !m_pOwner)
        return;
    if (phase == kTouchNodeTapped)
        m_pOwner->OnRowEvent(this, kBookTapped, book);
    else if (phase == kTouchNodeLongPress)
        m_pOwner->OnRowEvent(this, kBookLongPressed, book);
}

void CLCBookRow::OnCheckTouched(CCNode* node, int phase) {
    auto* book = node ? dynamic_cast<CBookInfo*>(node->getUserObject()) : nullptr;
    if (book && m_pOwner && phase == kTouchNodeTapped)
        m_pOwner->OnRowEvent(this, kCheckTouched, book);
}
