#include "ui/widgets/FillContentListView.h"

#include "runtime/vqScreenStateServices.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/vqArticleBody.h"

#include <vector>

namespace {

constexpr float kStandardFontSize = 35;

}  // namespace

int FillCampaignContentList(CLCListView* container, vqJson* content, float width, int tag) {
    if (!container)
        return 0;
    vqArticleBody::Style style;
    style.width = width;
    style.fontSize = kStandardFontSize * GetScreenStateServices().GetFontScale();
    const std::vector<CLCBase*> controls = vqArticleBody::Controls(content, style, nullptr);
    for (size_t i = 0; i < controls.size(); ++i) {
        CLCBase* control = controls[i];
        if (tag > 0)
            control->SetLayoutOrder(tag, static_cast<int>(i), 0);
        control->SetLayoutWidth(width);
        control->Build();
        container->AddItem(control, -1);
    }
    return static_cast<int>(controls.size());
}
