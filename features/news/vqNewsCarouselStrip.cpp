#include "features/news/vqNewsCarouselStrip.h"

#include "app/public/vqShellServices.h"
#include "features/news/vqNewsArticleCell.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"

CLCBase* vqNewsCarouselStrip::Build(const std::string& text, const CLCBase* rowTemplate) {
    Forget();
    m_items = vqNewsCarouselItem::ParseText(text);
    if (m_items.empty() || !rowTemplate)
        return nullptr;
    m_pRow = CLCBase::Clone(rowTemplate);
    if (!m_pRow)
        return nullptr;
    m_pRow->setVisible(true);
    m_pRow->SetLayoutOrder(-1, 0, 0);
    Show();
    return m_pRow;
}

void vqNewsCarouselStrip::Forget() {
    m_items.clear();
    m_nCurrent = 0;
    m_pRow = nullptr;
    m_pPicture = nullptr;
}

void vqNewsCarouselStrip::Advance() {
    if (m_items.empty())
        return;
    m_nCurrent = (m_nCurrent + 1) % m_items.size();
    Show();
}

// A carousel's links are typed by whoever edits it: they run with a banner's limits.
bool vqNewsCarouselStrip::OpenCurrent() const {
    if (m_items.empty())
        return false;
    return GetShellServices().RunURIFrom(m_items[m_nCurrent].url.c_str(), vqUriOrigin::Banner);
}

void vqNewsCarouselStrip::Show() {
    if (!m_pRow)
        return;
    const vqNewsCarouselItem& item = m_items[m_nCurrent];
    if (auto* caption = FindChildAs<CLCText>(m_pRow, "Label_83"))
        caption->SetText(item.text.c_str());
    // One picture node at a time: the last item's goes.
    if (m_pPicture)
        m_pPicture->removeFromParent();
    m_pPicture = nullptr;
    CLCBase* picture = FindChildAs<CLCBase>(m_pRow, "Image_15");
    if (picture && !item.img.empty())
        m_pPicture = vqNewsReplaceWithDownloadImage(picture->getParent(), picture, 0, 0, item.img);
    for (const char* dot : {"Image_50", "Image_51", "Image_39"})
        if (CLCBase* node = FindChildAs<CLCBase>(m_pRow, dot))
            node->setVisible(m_items.size() > 1);
}
