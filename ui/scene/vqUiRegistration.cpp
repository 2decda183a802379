/*
 * Gives the dynamic text registration its shared manager, then registers the edit screens.
 */
#include "ui/scene/vqUiRegistration.h"

#include "ui/common/CDynaTextMng.h"
#include "ui/scene/edit/vqEditScenes.h"

vqUiRegistration::vqUiRegistration() : m_dynaTexts(CDynaTextMng::GetInstance()) {
    RegisterEditScenes();
}
