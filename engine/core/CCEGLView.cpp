#include "engine/core/CCEGLView.h"

namespace cocos2d {

namespace {
std::unique_ptr<CCEGLView> g_sharedView;
}

CCEGLView::CCEGLView() { setFrameSize(1280, 720); }

CCEGLView::~CCEGLView() = default;

CCEGLView* CCEGLView::sharedOpenGLView()
{
    if (!g_sharedView) g_sharedView = std::make_unique<CCEGLView>();
    return g_sharedView.get();
}

void CCEGLView::setSharedOpenGLView(std::unique_ptr<CCEGLView> view) { g_sharedView = std::move(view); }

void CCEGLView::purgeSharedOpenGLView() { g_sharedView.reset(); }

}  // namespace cocos2d
