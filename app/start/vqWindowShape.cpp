#include "app/start/vqWindowShape.h"

#include "app/start/vqAppScreenState.h"
#include "app/start/vqScreenRatio.h"
#include "app/start/vqWindowShapeHost.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kRotatePromptSeconds = 30;
constexpr int kRotatePromptFlags = 16387;
constexpr int kRotatePromptTimedOut = 2002;
constexpr int kButtonIdQuitNow = vqAnswers::kCancel;

std::string rotatePromptText(int seconds) {
    std::string text;
    FormatMsgString(&text, "@msg_Prompt_Rotate_Once", seconds);
    return text;
}

// Moves every scene on the stack by (dx, dy).
void offsetAllScenes(float dx, float dy) {
    CCDirector* director = CCDirector::sharedDirector();
    for (int level = 0; level < director->getSceneStackCount(); ++level) {
        CCScene* scene = director->getSceneStackLevelScene(level);
        const CCPoint& at = scene->getPosition();
        scene->setPosition(at.x + dx, at.y + dy);
    }
}

}  // namespace

void vqWindowShape::SetupDesignResolution(CCEGLView* view) {
    if (!view)
        return;
    const CCSize& frame = view->getFrameSize();
    m_nLaidOutWidth = static_cast<int>(frame.width);
    m_nLaidOutHeight = static_cast<int>(frame.height);
    int dpi = static_cast<int>(view->getDPI());
    if (dpi <= 0)
        CCLogDetail("getDPI fail: %d", dpi);
    vqScreenMeasure shape = vqClassifyScreen(frame.width, frame.height, dpi, view->isWideScreen());
    if (view->isWideScreen())
        CCLog("\r\nwideScreen  Width=%f  Height=%f", frame.width, frame.height);
    m_nDPI = shape.dpi;
    m_fScreenInches = shape.inches;
    m_nScreenRatioKind = shape.kind;
    if (dpi > 0) {
        // The window itself is the design until a screen loads its layout.
        m_host.GetScreenState().CalcDesignScale(frame);
        CCPoint main = m_host.GetScreenState().GetDesignScales();
        CCLog("\r\nNormalScreen  Width=%f  Height=%f m_fMainDesignScaleX=%f m_fMainDesignScaleY=%f",
              frame.width, frame.height, main.x, main.y);
        CCFileUtils::sharedFileUtils()->setSearchResolutionsOrder(shape.folders);
    }
    CCLogDetail("DPI: %d, width: %d, height: %d, size: %.2f, %s", m_nDPI, static_cast<int>(frame.width),
                static_cast<int>(frame.height), m_fScreenInches,
                __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? "Intel order" : "Motor order");
    CCLogDetail("type size, int: %d, long: %d, float: %d, double: %d", static_cast<int>(sizeof(int)),
                static_cast<int>(sizeof(long)), static_cast<int>(sizeof(float)),
                static_cast<int>(sizeof(double)));
}

int vqWindowShape::SetScreenRatioKind(int kind) {
    if (kind == m_nScreenRatioKind)
        return 0;
    CCFileUtils::sharedFileUtils()->setSearchResolutionsOrder(vqScreenRatioFolders(kind));
    if (kind >= kScreenRatio16x9 && kind <= kScreenRatio18x9)
        m_nScreenRatioKind = kind;
    return 0;
}

void vqWindowShape::ApplyOrientation(CCEGLView* view, bool resize) {
    bool landscape = false;
    int angle = 0;
    if (m_host.GetLaunchOrientation(view, resize, &landscape, &angle)) {
        m_bLandscape = landscape;
        m_nRotateAngle = angle;
        return;
    }
    switch (m_nRotateAngle) {
        case 0:
        case 180:
            m_bLandscape = false;
            GetPlatformInterface().SetScreenOrientation(m_nRotateAngle);
            break;
        case 90:
        case 270:
            m_bLandscape = true;
            GetPlatformInterface().SetScreenOrientation(m_nRotateAngle);
            break;
        default:
            return;
    }
    if (!resize) {
        m_nSurfaceCountdown = 0;
        m_bSurfaceChangePending = true;
        return;
    }
    if (!view)
        return;
    CCSize frame = view->getFrameSize();
    bool tall = frame.height > frame.width;
    bool wide = frame.width > frame.height;
    if ((m_bLandscape && tall) || (!m_bLandscape && wide))
        view->setFrameSize(frame.height, frame.width);
}

void vqWindowShape::OnSurfaceSizeChanged(int width, int height) {
    if (m_bSurfaceChangePending) {
        m_nSurfaceCountdown = std::max(0, m_nSurfaceCountdown - 1);
    } else if (CCDirector::sharedDirector()->getOpenGLView()) {
        float oldArea = static_cast<float>(m_nLaidOutWidth) * static_cast<float>(m_nLaidOutHeight);
        float newArea = static_cast<float>(width) * static_cast<float>(height);
        float larger = std::max(oldArea, newArea);
        m_bNearlySameSize = larger > 0 && std::min(oldArea, newArea) / larger > 0.9f;
    }
    m_nNewSurfaceWidth = width;
    m_nNewSurfaceHeight = height;
}

void vqWindowShape::TakeProgramResize(int width, int height) {
    CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView();
    if (!view || width <= 0 || height <= 0)
        return;
    ResizeView(view, width, height);
    m_nNewSurfaceWidth = m_nNewSurfaceHeight = 0;
}

void vqWindowShape::ApplySurfaceChange() {
    int width = m_nNewSurfaceWidth;
    int height = m_nNewSurfaceHeight;
    m_nNewSurfaceWidth = m_nNewSurfaceHeight = 0;
    CCLog("-------------------applicationSurfaceViewChanged-------------------%d %d", width, height);
    CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView();
    if (!view || width <= 0 || height <= 0)
        return;
    if (m_bSurfaceChangePending) {
        m_bSurfaceChangePending = false;
        ResizeView(view, width, height);
        if (m_bRotationChanged)
            RebuildForNewShape();
        return;
    }
    int oldWidth = m_nLaidOutWidth;
    int oldHeight = m_nLaidOutHeight;
    if (oldWidth == width && oldHeight == height)
        return;
    ResizeView(view, width, height);
    m_bResizePending = true;
    m_nResizeOffsetX = width - oldWidth;
    m_nResizeOffsetY = height - oldHeight;
}

void vqWindowShape::ResizeView(CCEGLView* view, int width, int height) {
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    view->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height), kResolutionExactFit);
    SetupDesignResolution(view);
}

void vqWindowShape::RestoreSavedSceneSize() {
    m_bResizePending = false;
    if (m_bNearlySameSize)
        offsetAllScenes(static_cast<float>(m_nResizeOffsetX), static_cast<float>(m_nResizeOffsetY));
    else
        RebuildForNewShape();
}

void vqWindowShape::RebuildForNewShape() {
    m_host.RebuildScreens();
}

void vqWindowShape::TickSurfaceChanges() {
    if (m_bResizePending)
        RestoreSavedSceneSize();
    if (m_nNewSurfaceWidth > 0 && m_nNewSurfaceHeight > 0)
        ApplySurfaceChange();
}

void vqWindowShape::SetPendingRotation(int angle) {
    m_nPendingAngle = angle;
    m_bRotationChanged = true;
}

void vqWindowShape::StoreRotateAngle(int angle) {
    vqJson* settings = m_host.GetShareSettings();
    if (!settings)
        return;
    settings->setChildInt("landscape", "rotateangle", angle);
    m_host.SaveShareSettings();
}

void vqWindowShape::PromptPendingRotation() {
    if (!m_bRotationChanged)
        return;
    m_bRotationChanged = false;
    if (m_nPendingAngle <= 0) {
        StoreRotateAngle(m_nPendingAngle);
        return;
    }
    m_nRotateCountdown = kRotatePromptSeconds;
    m_fRotateFraction = 0;
    m_bRotatePromptShown = true;
    GetDialogServices().ShowMsgBox(rotatePromptText(m_nRotateCountdown).c_str(), nullptr, kRotatePromptFlags,
                                   this, msgbox_selector(vqWindowShape::OnRotatePromptAnswer));
}

void vqWindowShape::TickRotatePrompt(float seconds) {
    if (!m_bRotatePromptShown)
        return;
    m_fRotateFraction += seconds;
    if (m_fRotateFraction <= 1.0f)
        return;
    int whole = static_cast<int>(m_fRotateFraction);
    m_fRotateFraction -= static_cast<float>(whole);
    m_nRotateCountdown -= whole;
    if (m_nRotateCountdown < 0) {
        GetDialogServices().CloseMsgBoxOf(this);
        OnRotatePromptButton(kRotatePromptTimedOut, 0);
        return;
    }
    GetDialogServices().SetMsgBoxText(this, rotatePromptText(m_nRotateCountdown).c_str());
}

bool vqWindowShape::OnRotatePromptButton(int event, int button) {
    bool quit = event == kRotatePromptTimedOut || (event == vqEvents::kClicked && button == kButtonIdQuitNow);
    if (quit) {
        StoreRotateAngle(0);
        m_bRotatePromptShown = false;
        m_host.QuitApp();
    } else if (event == vqEvents::kClicked && button == vqAnswers::kOk) {
        if (m_nPendingAngle > 0)
            StoreRotateAngle(m_nPendingAngle);
        m_bRotatePromptShown = false;
    }
    return true;
}

void vqWindowShape::OnRotatePromptAnswer(int eventId, int buttonId, void*, void*) {
    OnRotatePromptButton(eventId, buttonId);
}
