/*
 * Turns one resource type value into a newly created edit kind, keeping no state between calls.
 */
#include "features/teaching_resources/older/edit/vqRscEditKinds.h"

#include "features/teaching_resources/older/edit/CRscEditDoc.h"
#include "features/teaching_resources/older/edit/CRscEditProblem.h"
#include "features/teaching_resources/older/edit/CRscEditSuCai.h"
#include "features/teaching_resources/older/edit/CRscEditVideo.h"

// The whole value is compared, not its separate bits, so a combined mask such as 16 | 32 = 48
// matches no case and gives null, just as 0 does. Callers must pass a single bit and test the
// result.
CRscEditTypeBase* MakeRscEditKind(int type) {
    switch (type) {
        case 16:
            return CRscEditJiaoAn::create();
        case 32:
            return CRscEditKeJian::create();
        case 64:
            return CRscEditSuCai::create();
        case 128:
            return CRscEditYuXi::create();
        case 256:
            return CRscEditZuoYe::create();
        case 512:
            return CRscEditWeiKe::create();
        case 1024:
            return CRscEditLuKe::create();
        case 2048:
            return CRscEditShiJuan::create();
        case 4096:
            return CRscEditLiTi::create();
        // The bit between, 0x2000, has no case and gives null.
        case 0x4000:
            return CRscEditSuiTang::create();
        default:
            return nullptr;
    }
}
