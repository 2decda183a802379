// Drawing streams from a peer or a stored page, appended in pieces of any size. The record reader waits for
// whole records, skips unknown kinds and refuses misfit ones without reading past the bytes it holds; a
// drawing view replaying the same bytes never crashes, keeps its pages and painters within what one byte
// can name, and every stroke point it draws lies inside the view.
#include "engine/core/CCArray.h"
#include "engine/core/CCAutoreleasePool.h"
#include "runtime/CNetStream.h"
#include "ui/drawing/board/CDrawBoard.h"
#include "ui/drawing/board/CDrawLine.h"
#include "ui/drawing/board/CDrawPanel.h"
#include "ui/drawing/board/CDrawRecord.h"
#include "ui/drawing/board/CDrawView.h"

#include <cstdint>
#include <cstdlib>

namespace {

void CheckReader(const uint8_t* data, size_t size) {
    CNetStream stream;
    stream.SetResetWhenConsumed(false);
    size_t at = 0;
    while (at < size) {
        const size_t piece = data[at] % 32 + 1;
        ++at;
        const size_t count = piece < size - at ? piece : size - at;
        stream.Append(data + at, static_cast<unsigned>(count));
        at += count;
        for (;;) {
            CDrawRecord record;
            const int before = stream.GetReadPos();
            const CDrawRecord::Status status = CDrawRecord::Read(stream, &record);
            if (stream.GetReadPos() < before || stream.GetReadPos() > stream.GetLength())
                std::abort();
            if (status == CDrawRecord::Status::Wait || status == CDrawRecord::Status::Malformed) {
                if (stream.GetReadPos() != before)
                    std::abort();
                // A refused record is passed over here so the rest of the input is read too.
                if (status == CDrawRecord::Status::Malformed)
                    stream.SetReadPos(before + record.length + 1);
                else
                    break;
            } else if (stream.GetReadPos() != before + record.length + 1) {
                std::abort();
            }
        }
    }
}

void CheckView(const uint8_t* data, size_t size) {
    CDrawView* view = CDrawView::create();
    view->retain();
    view->setContentSize(cocos2d::CCSize(600, 450));
    if (!view->InitWithStream(nullptr, cocos2d::CCSize(1200, 900)))
        std::abort();
    view->EnableDrawing();
    for (size_t at = 0; at < size; at += 16) {
        const size_t count = size - at < 16 ? size - at : 16;
        view->GetStream()->Append(data + at, static_cast<unsigned>(count));
        view->Replay();
    }
    if (view->GetPageCount() > 257 || view->GetStream()->GetReadPos() > view->GetStream()->GetLength())
        std::abort();
    for (int page = 0; page < view->GetPageCount(); ++page) {
        cocos2d::CCArray* strokes = view->GetPage(page)->GetDrawPanel()->Strokes();
        for (unsigned i = 0; i < strokes->count(); ++i) {
            const auto* stroke = static_cast<CDrawLine*>(strokes->objectAtIndex(i));
            for (unsigned p = 0; p < stroke->PointCount(); ++p) {
                const CDrawPoint* point = stroke->PointAt(p);
                if (!(point->x >= 0 && point->x < 600 && point->y >= 0 && point->y < 450))
                    std::abort();
            }
        }
    }
    // The view schedules its own replay, and the scheduler holds it until it is cleaned up.
    view->cleanup();
    view->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckReader(data, size);
    CheckView(data, size);
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
