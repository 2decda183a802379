/*
 * Picks where a short notice appears: a box inside the client window while the user can see that
 * window, the notice service otherwise. Only the first way gives the caller a box.
 */
#include "ui/widgets/popups/vqAutoClearMsg.h"

#include "engine/core/CCEGLView.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqWebViewServices.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/popups/CMsgBox.h"
#include "ui/widgets/popups/vqNoticeWindowServices.h"

namespace {

bool ClientWindowVisible() {
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    return view && view->isWindowShown() && !view->isWindowMinimized() &&
           !GetWebViewServices().WebViewCoversWindow();
}

}  // namespace

CMsgBox* ShowAutoClearMsg(const char* message) {
    if (!message)
        return nullptr;
    if (ClientWindowVisible())
        return ShowAutoClearPopNode(message, MsgBoxFlag::CenterText, {0, 0, 0}, {211, 211, 211}, {255, 255, 255},
                                    200);
    // A null lookup result is passed on as an empty string, because a std::string cannot be built
    // from null.
    const char* text = GetMsgString(message, "");
    GetNoticeWindowServices().ShowNotice(text ? text : "", static_cast<float>(StdFontSize(25)), {255, 255, 255});
    return nullptr;
}
