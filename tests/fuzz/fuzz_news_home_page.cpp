// A channel's start-picture text and home-page document as the server and the key-value store hand them
// over: the start picture of every ratio read and restored under its frame, and the home page built on its
// template and written back. Never a crash, never a rectangle or a size that is not finite, and a page that
// was built writes a document of its own template.
#include "base/vqJson.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/news_channels/vqNewsChannelRecords.h"
#include "features/news_channels/vqNewsClipImageView.h"
#include "features/news_channels/vqNewsHomePageView.h"
#include "testing/EngineHarness.h"
#include "ui/widgets/base/CLCBase.h"
#include "tests/fuzz/ControlFuzzing.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const char* const kShapes[] = {"16x9", "4x3", "3x2"};

void CheckFinite(const vqNewsClipRect& rect) {
    for (float value : {rect.x, rect.y, rect.w, rect.h})
        if (!std::isfinite(value))
            std::abort();
}

void FuzzStartPicture(const std::string& text) {
    for (const char* shape : kShapes) {
        vqNewsStartEntry entry;
        if (!vqNewsStartEntry::Read(text, shape, &entry))
            continue;
        vqNewsClipImageView* view = vqNewsClipImageView::create(cocos2d::CCSize(600, 800));
        const cocos2d::CCRect frame(100, 200, 400, 225);
        if (!view || !view->ShowPicture("ui/NewsScene/mb_pic.png", frame.size))
            std::abort();
        const vqNewsClipRect saved{entry.x, entry.y, entry.w, entry.h};
        if (saved.IsUsable())
            view->Restore(saved, frame);
        CheckFinite(view->Read(frame));
        view->Unregister();
    }
}

void FuzzHomePage(const std::string& text) {
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    vqNewsHomePageView* page = vqNewsHomePageView::create();
    if (!page->Build(scene, 0, cocos2d::CCSize(1080, 1670), text.c_str()))
        return;
    for (vqNewsHomeTemplate::Field& field : page->Template().Fields())
        CheckBuiltSize(field.section);
    vqJson written;
    vqJson read;
    if (!written.parse(page->Template().Write().c_str()) || !read.parse(text.c_str()) ||
        written.getInt("modeltype", 0) != read.getInt("modeltype", 0))
        std::abort();
    page->Remove();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static vqtest::EngineHarness harness;
    static const bool resources = [] {
        UseFixedMetricFonts();
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(VQ_RES_DIR);
        return true;
    }();
    (void)resources;
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1)
        FuzzStartPicture(text);
    else
        FuzzHomePage(text);
    harness.step();
    return 0;
}
