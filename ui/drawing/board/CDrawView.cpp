/*
 * Shows a stream of drawing records as pages of strokes and pictures, and writes the user's own
 * touches into that same stream. A touch is not drawn directly: it becomes a record in the
 * recorder's coordinates, and Replay, run each frame, reads it back and applies it through the
 * same path as records from elsewhere. A record that cannot be applied yet is refused, which
 * leaves the read position at its start, so that order is kept and it is tried again later.
 * InitWithStream must come before EnableDrawing, and touches are taken only once the own painter's
 * definition has been replayed.
 */
#include "ui/drawing/board/CDrawView.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCTouch.h"
#include "runtime/CNetStream.h"
#include "runtime/vqResourcePlaceServices.h"
#include "ui/common/vqUiClock.h"
#include "ui/drawing/board/CDrawBoard.h"
#include "ui/drawing/board/CDrawObjectImage.h"
#include "ui/drawing/board/CDrawObjectPanel.h"
#include "ui/drawing/board/CDrawPainter.h"
#include "ui/drawing/board/CDrawPanel.h"

#include <algorithm>
#include <cmath>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// Within this long after a gesture ended a new touch is taken for the gesture's tail, not for drawing.
constexpr int64_t kAfterGestureMs = 299;
// A second finger this soon after the first makes a multi-finger touch.
constexpr int64_t kSecondFingerMs = 100;
// Settings from a peer are kept to what a pen can be: widths are factors of the pen image, and sizes of
// 10000 and more mark the stroke eraser.
constexpr float kMaxWidth = 100;
constexpr float kMaxSize = 10000;
// Pictures larger than this on a side are nothing a page holds.
constexpr uint32_t kMaxPicturePixels = 16384;
// The largest part of the recorded width or height that a picture may take; larger ones are scaled
// down in ApplyImage.
constexpr float kPictureShare = 0.7f;

// NaN and infinity give the fallback, other values are clamped: with a limit of 100, 250 becomes
// 100 and -3 becomes 0.
float Bounded(float value, float limit, float fallback) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, limit) : fallback;
}

// Looks for two dots anywhere, so a plain name such as "a..b.png" is refused too. An embedded zero
// is refused because a call that takes a C string would see only the part before it.
bool HasParentStep(const std::string& path) {
    return path.find("..") != std::string::npos || path.find('\\') != std::string::npos ||
           path.find('\0') != std::string::npos;
}

// A comparison of leading text. An empty folder has to be ruled out first, since it would be a
// prefix of every path.
bool IsUnder(const std::string& path, const std::string& folder) {
    return !folder.empty() && folder.front() == '/' && path.compare(0, folder.size(), folder) == 0;
}

enum class PicturePath { Found, Missing, Refused };

// A peer must not make the client open any file it likes: a picture is a resource reference (whose copy
// sits in the download cache), a file under the client's data or resource folders, or a resource name.
PicturePath ResolvePicture(const std::string& path, std::string* local) {
    // The tests run from the strictest form to the loosest: an absolute path must lie in one of
    // two folders, then a download reference is tried, and only a name without a colon is looked
    // up as a resource. What remains, a reference that could not be located, is refused.
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    vqDownloadPlace place;
    if (path.empty() || HasParentStep(path)) {
        return PicturePath::Refused;
    } else if (path.front() == '/') {
        if (!IsUnder(path, files->getWritablePath()) && !IsUnder(path, files->getResourceRootPath()))
            return PicturePath::Refused;
        *local = path;
    } else if (GetResourcePlaceServices().LocateDownload(path, std::string(), 0, &place) &&
               !place.localPath.empty()) {
        *local = place.localPath;
    } else if (path.find(':') == std::string::npos) {
        *local = files->fullPathForFilename(path.c_str());
    } else {
        return PicturePath::Refused;
    }
    // A missing file is told apart from a refused path because ApplyImage waits for the first and
    // skips the second.
    return files->isFileExist(*local) ? PicturePath::Found : PicturePath::Missing;
}

}  // namespace

// The info is autoreleased, so it outlives the current frame only if it is added to the active
// touches. Both locations are kept as the touch reports them, not in the view's space.
CTouchBeginInfo* CTouchBeginInfo::create(int id, int64_t time, const CCPoint& location) {
    auto* info = new CTouchBeginInfo();
    info->m_nTouchId = id;
    info->m_nTime = time;
    info->m_start = info->m_current = location;
    info->autorelease();
    return info;
}

CDrawView* CDrawView::create() {
    auto* view = new CDrawView();
    if (!view->initWithColor(cocos2d::ccc4(0, 0, 0, 0))) {
        delete view;
        return nullptr;
    }
    // The arrays come back autoreleased, so each is retained here and released in the destructor.
    view->m_pActiveTouches = cocos2d::CCArray::create();
    view->m_pActiveTouches->retain();
    view->m_pPages = cocos2d::CCArray::create();
    view->m_pPages->retain();
    view->m_pPainters = cocos2d::CCArray::create();
    view->m_pPainters->retain();
    view->autorelease();
    return view;
}

CDrawView::~CDrawView() {
    unschedule(schedule_selector(CDrawView::Replay));
    // Has to run before the arrays are released, as it walks the pages and empties both lists.
    ClearPages();
    CC_SAFE_RELEASE(m_pActiveTouches);
    CC_SAFE_RELEASE(m_pPages);
    CC_SAFE_RELEASE(m_pPainters);
    // Only a stream made by InitWithStream is deleted; one passed in stays the caller's.
    if (m_bOwnsStream)
        delete m_pStream;
}

int64_t CDrawView::Now() const {
    return UiNowMs();
}

// With a null stream the view makes its own. One that is passed in is used by every later replay
// and writer, so it must stay alive as long as the view is in use.
bool CDrawView::InitWithStream(CNetStream* stream, const CCSize& recordedSize) {
    if (!stream) {
        stream = new CNetStream();
        stream->SetResetWhenConsumed(false);
        m_bOwnsStream = true;
    }
    m_pStream = stream;
    m_recordedSize = recordedSize;
    // The first page takes the view's content size of this moment; SetViewSize resizes the pages
    // if that changes later.
    if (!AddPage() || !SelectPage(0))
        return false;
    // Times in the touch and clear records written here are milliseconds from this moment.
    m_nStartTime = Now();
    // An interval of 0 runs Replay every frame.
    schedule(schedule_selector(CDrawView::Replay), 0);
    return true;
}

// All pages are resized, not just the one shown, so that a page selected later fits as well.
// Records applied from now on are scaled to the new size.
void CDrawView::SetViewSize(const CCSize& size) {
    setContentSize(size);
    for (int i = 0; i < GetPageCount(); ++i) {
        CDrawBoard* board = GetPage(i);
        board->setAnchorPoint(CCPoint(0, 0));
        board->setPosition(CCPoint(0, 0));
        board->setContentSize(size);
    }
}

void CDrawView::ClearPages() {
    if (m_pCurrentBoard)
        m_pCurrentBoard->removeFromParent();
    m_pCurrentBoard = nullptr;
    // A board may still be retained elsewhere after it leaves the list, so its pointer back to
    // this view is cleared first. The null test covers a view whose arrays were never made.
    for (int i = 0; m_pPages && i < GetPageCount(); ++i)
        GetPage(i)->m_pView = nullptr;
    if (m_pPages)
        m_pPages->removeAllObjects();
    if (m_pPainters)
        m_pPainters->removeAllObjects();
    // The list held the painters, so these pointers must not be kept once it is empty.
    m_pCurrentPainter = m_pOwnPainter = nullptr;
}

void CDrawView::Reset() {
    if (m_pStream)
        m_pStream->Free();
    ClearPages();
    // Painter ids in a stream are bytes, so -1 matches none of them, and no definition is taken
    // for the own painter until EnableDrawing sets the id again.
    m_nOwnPainterId = -1;
    m_nPageIndex = 0;
    AddPage();
    SelectPage(0);
    m_nStartTime = Now();
    schedule(schedule_selector(CDrawView::Replay), 0);
}

int CDrawView::GetPageCount() const {
    return static_cast<int>(m_pPages->count());
}

// Gives null for an index outside the list.
CDrawBoard* CDrawView::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? static_cast<CDrawBoard*>(m_pPages->objectAtIndex(index)) : nullptr;
}

bool CDrawView::AddPage() {
    CDrawBoard* board = CDrawBoard::create();
    if (!board)
        return false;
    board->m_pView = this;
    if (!board->InitWithSize(getContentSize()))
        return false;
    board->ignoreAnchorPointForPosition(false);
    board->setAnchorPoint(CCPoint(0, 0));
    board->setPosition(CCPoint(0, 0));
    board->setContentSize(getContentSize());
    // The list keeps every page alive, while only the selected one is a child of the view.
    m_pPages->addObject(board);
    return true;
}

// An index equal to the page count adds a page, so pages grow one at a time: with 2 pages, index 2
// makes the third and index 3 fails.
bool CDrawView::SelectPage(int index) {
    if (index == GetPageCount() && !AddPage())
        return false;
    if (index < 0 || index >= GetPageCount())
        return false;
    // Taking the board out of the scene does not destroy it, because m_pPages still holds it; its
    // drawing is there when the page is selected again.
    if (m_pCurrentBoard)
        m_pCurrentBoard->removeFromParent();
    m_nPageIndex = index;
    m_pCurrentBoard = GetPage(index);
    addChild(m_pCurrentBoard);
    return true;
}

CDrawPainter* CDrawView::GetPainter(int id) const {
    for (unsigned i = 0; i < m_pPainters->count(); ++i) {
        auto* painter = static_cast<CDrawPainter*>(m_pPainters->objectAtIndex(i));
        if (painter->m_nId == id)
            return painter;
    }
    return nullptr;
}

void CDrawView::EnableDrawing() {
    // Set before the replay below, since DefinePainter compares each new id with it to find the
    // own painter.
    m_nOwnPainterId = kOwnPainterId;
    // The stream may already have defined this painter; it is then taken over with the settings it
    // has, and no second definition is written.
    if (CDrawPainter* own = GetPainter(kOwnPainterId)) {
        m_pOwnPainter = own;
        return;
    }
    CDrawRecord::AppendDefinePainter(*m_pStream, kOwnPainterId, 0.6f, m_fOwnPenSize, m_ownPenColour,
                                     CDrawPainter::kPen, true);
    setTouchMode(cocos2d::kCCTouchesOneByOne);
    setTouchEnabled(true);
    // Replays now instead of at the next frame, so that the own painter exists on return unless an
    // earlier record holds the stream or uses up the time budget.
    Replay();
}

// Writers.

void CDrawView::WriteWidth(float width) {
    // Settings go through the stream and not straight to the painter, so a change takes effect
    // after the strokes written before it.
    CDrawRecord::AppendFloat(*m_pStream, kOwnPainterId, CDrawRecord::kSetWidth, 0, width);
}

void CDrawView::WriteColour(const cocos2d::ccColor3B& colour) {
    CDrawRecord::AppendColour(*m_pStream, kOwnPainterId, 0, colour);
}

void CDrawView::WriteMode(int mode) {
    CDrawRecord::AppendByte(*m_pStream, kOwnPainterId, CDrawRecord::kSetMode, 0, mode);
}

void CDrawView::WriteSize(float size) {
    CDrawRecord::AppendFloat(*m_pStream, kOwnPainterId, CDrawRecord::kSetSize, 0, size);
}

void CDrawView::WriteOpacity(int opacity) {
    // A record keeps only the low 8 bits of a value, so without the clamp an opacity of 300 would
    // arrive as 44.
    CDrawRecord::AppendByte(*m_pStream, kOwnPainterId, CDrawRecord::kSetOpacity, 0,
                            std::clamp(opacity, 0, 255));
}

void CDrawView::WriteTouch(int kind, int painterId, int time, float x, float y) {
    CDrawTouchRecord about{painterId, time, x, y};
    // The event is found by offset: began is 31 and gives 0, moved 1, ended 2, so the three
    // "before" events must be consecutive and in that order. A listener that returns true keeps
    // the record from being written. The struct lives on the stack and is good only during the
    // call.
    if (Fire(kBeforeTouchBegan + (kind - CDrawRecord::kTouchBegan), &about, nullptr))
        return;
    CDrawRecord::AppendPoint(*m_pStream, painterId, kind, time, x, y);
}

void CDrawView::WriteClearRect(const CCPoint& corner1, const CCPoint& corner2) {
    if (!m_pOwnPainter)
        return;
    // The corners are converted to the view's space and then to the recorder's, like touches, and
    // the rectangle is cleared only when the record is replayed.
    const CCPoint a = ToRecorded(convertToNodeSpace(corner1)), b = ToRecorded(convertToNodeSpace(corner2));
    CDrawRecord::AppendClearRect(*m_pStream, m_nOwnPainterId, static_cast<int>(Now() - m_nStartTime), a.x, a.y, b.x,
                                 b.y);
}

// Coordinates.

CCPoint CDrawView::ToRecorded(const CCPoint& location) const {
    // Scales each axis by itself: in a view 400 wide with a recorded width of 800, x = 100 becomes
    // 200. A view without a size gives 0 instead of dividing by zero.
    const CCSize& size = m_obContentSize;
    return CCPoint(size.width > 0 ? location.x * m_recordedSize.width / size.width : 0,
                   size.height > 0 ? location.y * m_recordedSize.height / size.height : 0);
}

CCPoint CDrawView::ToView(float x, float y) const {
    // Kept inside the content box, so that rounding never turns a point the recorder took into one that
    // every panel refuses, which would hold the stream for good.
    const CCSize& size = m_obContentSize;
    // The upper end is the largest float below the view's size: 800 of 800 shown on 400 gives
    // about 399.99997, not 400. This agrees with ccTouchBegan, which takes 0 but not the full
    // size. Values that are not finite land on 0.
    auto place = [](float value, float recorded, float shown) {
        if (!std::isfinite(value) || !(recorded > 0) || !(shown > 0))
            return 0.0f;
        return std::clamp(value * shown / recorded, 0.0f, std::nextafter(shown, 0.0f));
    };
    return CCPoint(place(x, m_recordedSize.width, size.width), place(y, m_recordedSize.height, size.height));
}

// Replay.

void CDrawView::Replay(float) {
    if (m_bStopped || !m_pStream)
        return;
    const int64_t t0 = Now();
    for (;;) {
        CDrawRecord record;
        const CDrawRecord::Status status = CDrawRecord::Read(*m_pStream, &record);
        // In both cases Read has put the position back at the record's start, so the next call
        // begins with the same record.
        if (status == CDrawRecord::Status::Wait || status == CDrawRecord::Status::Malformed)
            return;
        if (status == CDrawRecord::Status::Complete) {
            const Applied applied = Apply(record);
            if (applied == Applied::Refused) {
                // Read had already moved past the record; going back makes the next frame try it
                // again before anything that follows it.
                m_pStream->SetReadPos(record.start);
                return;
            }
            if (applied == Applied::End) {
                m_bStopped = true;
                return;
            }
        }
        // Checked after a record, so each call handles at least one even when it is slow, and a
        // long backlog is spread over several frames.
        if (Now() - t0 > kReplayBudgetMs)
            return;
    }
}

bool CDrawView::SelectPainter(int id) {
    // Id 0 succeeds even when no painter has been selected yet, so callers must still test
    // m_pCurrentPainter for null.
    if (id == 0 || (m_pCurrentPainter && m_pCurrentPainter->m_nId == id))
        return true;
    CDrawPainter* painter = GetPainter(id);
    if (!painter)
        return false;
    m_pCurrentPainter = painter;
    painter->m_pBoard = m_pCurrentBoard;
    if (m_pCurrentBoard)
        m_pCurrentBoard->SetPainter(painter);
    return true;
}

void CDrawView::DefinePainter(const CDrawRecord& record) {
    // A painter that already exists keeps its present settings; a repeated definition changes
    // nothing in it.
    CDrawPainter* painter = GetPainter(record.newId);
    if (!painter) {
        // In a record's header 0 means "keep the current painter", so a painter with that id could
        // never be selected.
        if (record.newId == 0) {
            cocos2d::CCLog("drawing stream: painter id 0 cannot be defined; record skipped");
            return;
        }
        painter = CDrawPainter::create();
        painter->m_nId = record.newId;
        painter->m_fWidth = Bounded(record.width, kMaxWidth, 0.6f);
        const float size = Bounded(record.size, kMaxSize, 0);
        painter->m_eraserSize = CCSize(size, size);
        painter->m_colour = record.colour;
        painter->m_nMode = record.mode;
        painter->m_bVariableWidth = record.variableWidth;
        m_pPainters->addObject(painter);
    }
    // Also reached for an existing painter, so the own painter is found whether it was just made
    // or not.
    if (record.newId == m_nOwnPainterId)
        m_pOwnPainter = painter;
}

// Selects the record's painter, then handles the kinds that need no board, and only then those
// that do. Refused makes Replay stay at the record, while Skipped lets it go on, so Refused fits
// only what may succeed on a later try.
CDrawView::Applied CDrawView::Apply(const CDrawRecord& record) {
    if (!SelectPainter(record.painterId))
        return Applied::Refused;
    if (m_pCurrentPainter)
        m_pCurrentPainter->m_nTime = record.time;
    switch (record.kind) {
    case CDrawRecord::kDefinePainter:
        DefinePainter(record);
        return Applied::Yes;
    case CDrawRecord::kEnd:
        return Applied::End;
    case CDrawRecord::kSelectPage:
        // A page index may equal the page count, in which case SelectPage adds that page.
        return record.byteValue <= GetPageCount() && SelectPage(record.byteValue) ? Applied::Yes : Applied::Refused;
    case CDrawRecord::kHold:
        // A nonzero flag is refused, so Replay stops here on each call for as long as the flag
        // reads nonzero.
        return record.byteValue == 0 ? Applied::Yes : Applied::Refused;
    default:
        break;
    }
    // Everything else acts on the current painter and its board; before any painter no later record could
    // make such a record applicable, so it is passed over instead of holding the stream.
    if (!m_pCurrentPainter || !m_pCurrentPainter->m_pBoard) {
        cocos2d::CCLog("drawing stream: record of kind %d before any painter; skipped", record.kind);
        return Applied::Skipped;
    }
    CDrawBoard* board = m_pCurrentPainter->m_pBoard;
    switch (record.kind) {
    case CDrawRecord::kClearDrawing:
        board->GetDrawPanel()->Clear();
        return Applied::Yes;
    case CDrawRecord::kClearObjects:
        board->GetObjectPanel()->Clear();
        return Applied::Yes;
    case CDrawRecord::kClearBoth:
        board->GetDrawPanel()->Clear();
        board->GetObjectPanel()->Clear();
        return Applied::Yes;
    case CDrawRecord::kClearRect: {
        const CCPoint a = ToView(record.coords[0], record.coords[1]), b = ToView(record.coords[2], record.coords[3]);
        board->GetDrawPanel()->ClearRect(a.x, a.y, b.x, b.y);
        return Applied::Yes;
    }
    case CDrawRecord::kAddImage:
        return ApplyImage(record);
    case CDrawRecord::kTouchBegan:
    case CDrawRecord::kTouchMoved:
    case CDrawRecord::kTouchEnded:
        return ApplyTouch(record);
    default:
        return ApplySetting(record);
    }
}

CDrawView::Applied CDrawView::ApplySetting(const CDrawRecord& record) {
    CDrawPainter* painter = m_pCurrentPainter;
    switch (record.kind) {
    case CDrawRecord::kSetWidth:
        // A width that is not finite leaves the present one in place.
        painter->m_fWidth = Bounded(record.width, kMaxWidth, painter->m_fWidth);
        break;
    case CDrawRecord::kSetColour:
        painter->m_colour = record.colour;
        break;
    case CDrawRecord::kSetMode:
        painter->m_nMode = record.byteValue;
        break;
    case CDrawRecord::kSetVariableWidth:
        painter->m_bVariableWidth = record.byteValue != 0;
        break;
    case CDrawRecord::kSetOpacity:
        painter->m_opacity = static_cast<unsigned char>(record.byteValue);
        break;
    case CDrawRecord::kSetSize: {
        // Both sides of the eraser are equal, so the width alone serves as the fallback.
        const float size = Bounded(record.size, kMaxSize, painter->m_eraserSize.width);
        painter->m_eraserSize = CCSize(size, size);
        break;
    }
    default:
        break;
    }
    return Applied::Yes;
}

CDrawView::Applied CDrawView::ApplyImage(const CDrawRecord& record) {
    // Zero has to be excluded as well, because the sizes are divided by below.
    if (record.pixelWidth == 0 || record.pixelHeight == 0 || record.pixelWidth > kMaxPicturePixels ||
        record.pixelHeight > kMaxPicturePixels) {
        cocos2d::CCLog("drawing stream: picture of %ux%u pixels skipped", record.pixelWidth, record.pixelHeight);
        return Applied::Skipped;
    }
    std::string local;
    switch (ResolvePicture(record.path, &local)) {
    case PicturePath::Refused:
        cocos2d::CCLog("drawing stream: picture outside the client's folders skipped");
        return Applied::Skipped;
    case PicturePath::Missing:
        // Everything after this record waits until the file is there.
        return Applied::Refused;  // it may still arrive
    case PicturePath::Found:
        break;
    }
    const float w = static_cast<float>(record.pixelWidth), h = static_cast<float>(record.pixelHeight);
    const CCSize& recorded = m_recordedSize;
    float factor = 1;
    if (w > kPictureShare * recorded.width || h > kPictureShare * recorded.height)
        factor = std::min(kPictureShare * recorded.width / w, kPictureShare * recorded.height / h);
    // Fitted and centred in the recorded space, then shown in the view's, as touches are.
    const CCPoint centre = ToView(recorded.width / 2, recorded.height / 2);
    // ToView only scales and adds no offset, so it can convert a width and height as well as a
    // point.
    const CCPoint corner = ToView(w * factor, h * factor);
    const CCSize size(corner.x, corner.y);
    CDrawObjectImage* image = CDrawObjectImage::create();
    CDrawObjectPanel* objects = m_pCurrentPainter->m_pBoard->GetObjectPanel();
    if (!image || !image->InitImage(local, record.pixelWidth, record.pixelHeight, centre, size))
        return Applied::Refused;
    image->SetPainter(objects->GetPainter());
    objects->addChild(image);
    return Applied::Yes;
}

CDrawView::Applied CDrawView::ApplyTouch(const CDrawRecord& record) {
    const CCPoint point = ToView(record.coords[0], record.coords[1]);
    CDrawPainter* painter = m_pCurrentPainter;
    switch (record.kind) {
    case CDrawRecord::kTouchBegan:
        // Only the start of a stroke can be refused and tried again; moves and ends always count
        // as applied.
        return painter->TouchBegan(point.x, point.y) ? Applied::Yes : Applied::Refused;
    case CDrawRecord::kTouchMoved:
        painter->TouchMoved(point.x, point.y);
        return Applied::Yes;
    default:
        painter->TouchEnded(point.x, point.y);
        // Fired after the painter has handled the end, and for any painter's stroke, not just the
        // own one.
        Fire(kTouchEndedApplied, nullptr, nullptr);
        return Applied::Yes;
    }
}

// Touches.

bool CDrawView::ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent*) {
    // Returning false here means that cocos2d sends no moves or end for this touch.
    if (!m_pOwnPainter)
        return false;
    CCPoint location = touch->getLocation();
    if (Fire(kTouchBegins, &location, nullptr))
        return false;
    const CCPoint local = convertToNodeSpace(location);
    const CCSize& size = getContentSize();
    if (!(local.x >= 0 && local.x < size.width && local.y >= 0 && local.y < size.height))
        return false;
    const CCPoint r = ToRecorded(local);
    const int64_t now = Now();
    const int time = static_cast<int>(now - m_nStartTime);
    CTouchBeginInfo* info = CTouchBeginInfo::create(touch->getID(), now, location);
    // No finger is being tracked. A listener may claim the touch as a gesture; it is then not
    // added to the list, but true is returned so that its moves and end still arrive.
    if (m_pActiveTouches->count() == 0) {
        if (Fire(kGestureBegins, &location, nullptr)) {
            m_bGestureActive = true;
            return true;
        }
        // After a gesture that ended at 1000 ms, a touch at 1299 is ignored and one at 1300 draws.
        if (now - m_nLastGestureEnd <= kAfterGestureMs)
            return false;
        m_pActiveTouches->addObject(info);
        WriteTouch(CDrawRecord::kTouchBegan, m_nOwnPainterId, time, r.x, r.y);
        return true;
    }
    if (m_bGestureActive)
        return false;
    const auto* first = static_cast<CTouchBeginInfo*>(m_pActiveTouches->objectAtIndex(0));
    // Measured from the first finger for every later one: 99 ms after it still counts, 100 does
    // not.
    if (now - first->m_nTime >= kSecondFingerMs)
        return false;
    if (m_pActiveTouches->count() == 1) {
        // The first finger's stroke ends where the second came down, before anyone hears of the second.
        WriteTouch(CDrawRecord::kTouchEnded, m_nOwnPainterId, time, r.x, r.y);
        // Applies the ending now instead of at the next frame, so that listeners of kSecondFinger
        // normally find the stroke finished.
        Replay();
        if (!Fire(kSecondFinger, info, nullptr))
            return false;
    }
    m_pActiveTouches->addObject(info);
    return true;
}

void CDrawView::ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent*) {
    if (!m_pOwnPainter)
        return;
    CCPoint location = touch->getLocation();
    if (m_bGestureActive) {
        // Renewed with every move, so the waiting time after a gesture counts from its last sign
        // of life.
        m_nLastGestureEnd = Now();
        Fire(kGestureMoves, &location, nullptr);
        return;
    }
    // With two or more fingers in the list nothing more is drawn; their moves go only to
    // listeners.
    if (m_pActiveTouches->count() < 2) {
        if (Fire(kSingleTouchMoves, &location, nullptr))
            return;
        const CCPoint r = ToRecorded(convertToNodeSpace(location));
        WriteTouch(CDrawRecord::kTouchMoved, m_nOwnPainterId, static_cast<int>(Now() - m_nStartTime), r.x, r.y);
        return;
    }
    CTouchBeginInfo* moved = nullptr;
    for (unsigned i = 0; i < m_pActiveTouches->count() && !moved; ++i) {
        auto* info = static_cast<CTouchBeginInfo*>(m_pActiveTouches->objectAtIndex(i));
        if (info->m_nTouchId == touch->getID())
            moved = info;
    }
    // If the touch is not in the list, moved stays null and is passed on like that, so listeners
    // of kFingerMoves must expect null.
    if (moved)
        moved->m_current = location;
    Fire(kFingerMoves, moved, nullptr);
}

void CDrawView::EndTouch(cocos2d::CCTouch* touch) {
    if (!m_pOwnPainter)
        return;
    CCPoint location = touch->getLocation();
    if (m_bGestureActive) {
        // The gesture's touch never began a stroke, so no touch-ended record is written for it.
        Fire(kGestureEnds, &location, nullptr);
        m_bGestureActive = false;
        m_nLastGestureEnd = Now();
        return;
    }
    // One finger closes its stroke with a record. For several, ccTouchBegan already wrote the end
    // when the second came down, so none is written here.
    if (m_pActiveTouches->count() < 2) {
        const CCPoint r = ToRecorded(convertToNodeSpace(location));
        WriteTouch(CDrawRecord::kTouchEnded, m_nOwnPainterId, static_cast<int>(Now() - m_nStartTime), r.x, r.y);
    } else {
        bool allEnded = true;
        for (unsigned i = 0; i < m_pActiveTouches->count(); ++i) {
            auto* info = static_cast<CTouchBeginInfo*>(m_pActiveTouches->objectAtIndex(i));
            // A lifted finger is marked but stays in the list. The count therefore does not fall
            // below two, and the finger still down does not start to draw.
            if (info->m_nTouchId == touch->getID())
                info->m_bEnded = true;
            allEnded = allEnded && info->m_bEnded;
        }
        if (!allEnded)
            return;
        Fire(kAllFingersUp, nullptr, nullptr);
    }
    // With the list empty, the next touch counts as a first finger again.
    m_pActiveTouches->removeAllObjects();
}

void CDrawView::ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent*) {
    EndTouch(touch);
}

// A cancelled touch ends the stroke or gesture just as a lifted finger does, so no stroke is left
// open.
void CDrawView::ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent*) {
    EndTouch(touch);
}
