#include "app/start/vqAppScreenState.h"

#include "app/AppDelegateBase.h"
#include "app/start/vqScreenRatio.h"
#include "engine/core/CCEGLView.h"

#include <algorithm>

using namespace cocos2d;

namespace {

// Reference window sizes of the main design, landscape and portrait.
constexpr float kReferenceLong = 1920;
constexpr float kReferenceShort = 1080;
constexpr float kLandscapeShrink = 0.8f;

}  // namespace

vqScreenShape vqAppScreenState::GetScreenShape() {
    switch (m_app.GetWindowShape().GetScreenRatioKind()) {
        case kScreenRatio4x3:
        case kScreenRatio4x3Large:
            return vqScreenShape::Ratio4X3;
        case kScreenRatio3x2:
            return vqScreenShape::Ratio3X2;
        case kScreenRatio18x9:
            return vqScreenShape::Ratio18X9;
        default:
            return vqScreenShape::Other;
    }
}

void vqAppScreenState::ComputeDesignScales(const CCSize& designSize) {
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    if (!view || designSize.width <= 0 || designSize.height <= 0)
        return;
    const CCSize& frame = view->getFrameSize();
    m_layoutScales = CCPoint(frame.width / designSize.width, frame.height / designSize.height);
    if (designSize.width > designSize.height) {
        m_designScales = CCPoint(frame.width / kReferenceLong * kLandscapeShrink,
                                 frame.height / kReferenceShort * kLandscapeShrink);
        return;
    }
    m_designScales = CCPoint(frame.width / kReferenceShort, frame.height / kReferenceLong);
    if (GetScreenShape() == vqScreenShape::Ratio18X9)
        m_designScales.y = std::min(m_designScales.x, m_designScales.y);
}

void vqAppScreenState::CalcDesignScale(const CCSize& designSize) {
    ComputeDesignScales(designSize);
    vqPublishedScales scales;
    scales.layoutScaleX = m_layoutScales.x;
    scales.layoutScaleY = m_layoutScales.y;
    scales.designScaleX = m_designScales.x;
    scales.designScaleY = m_designScales.y;
    for (int& size : scales.fontSizes)
        size = static_cast<int>(size * m_designScales.x);
    m_published = scales;
}

void vqAppScreenState::SetCurrentPage(int pageAppId, int64_t time, CEasyScene* screen) {
    m_nPageAppId = pageAppId;
    m_nPageTime = time;
    m_pPage = screen;
}
