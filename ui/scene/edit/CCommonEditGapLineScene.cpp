/*
 * Edits a separator line live: one line control is both the preview and the thing saved. BuildPage
 * starts it from the item's JSON or, for a new line, from the colour and type kept in the
 * settings. Taps in the two button rows change that control directly and rebuild it. The save
 * itself is the base class's, and its OnItemSaved hook stores the choices in the settings for the
 * next new line.
 */
#include "ui/scene/edit/CCommonEditGapLineScene.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/scene/vqEditSourceMenu.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCGapLine.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <cstdint>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr ccColor3B kPreviewTextColor{33, 33, 33};
constexpr int kButtonPictureSize = 1;
const char* const kSection = "setting";
const char* const kColorKey = "gaplinecolor";
const char* const kTypeKey = "gaplinetype";

int SettingInt(const char* key) {
    vqJson* settings = GetSettingsDocumentServices().GetSettingsDocument();
    return settings ? settings->getChildInt(kSection, key, 0) : 0;
}

}  // namespace

void GetGapLineColor(int index, ccColor3B* out) {
    // The table starts at index 2, so 2 gives {130, 107, 175} and 7 gives {0, 168, 145}. Index 1,
    // the first colour button, and 0, the answer for a setting not yet written, both give {68, 68,
    // 68}.
    static constexpr ccColor3B kColors[] = {{130, 107, 175}, {120, 191, 95}, {72, 164, 215},
                                            {254, 101, 83},  {247, 181, 94}, {0, 168, 145}};
    *out = index >= 2 && index <= 7 ? kColors[index - 2] : ccColor3B{68, 68, 68};
}

CCScene* CCommonEditGapLineScene::scene() {
    return HoldInScene(create());
}

void CCommonEditGapLineScene::BuildPage() {
    // This screen's texts are a size smaller than the other edit screens'.
    m_fFontSize = static_cast<float>(StdFontSize(30));
    SetTitle(GetRscString("@lc_gapline_title"));
    CListView* list = GetListView();
    const float width = list->getViewSize().width;
    CCArray* controls = CCArray::create();
    CLCTitle* preview = CLCTitle::create();
    preview->SetTitle("@lc_gapline_preview", width);
    preview->textColor = kPreviewTextColor;
    preview->fontSize = m_fFontSize;
    controls->addObject(preview);

    m_pLine = CLCGapLine::create();
    CCommonEditParamInfo* record = GetRecord();
    bool typed = false;
    if (record->inputJson) {
        // A line of an unknown type keeps its colour and shows the round line until a type is tapped.
        typed = m_pLine->InitFromJson(record->inputJson, width);
    } else {
        GetGapLineColor(SettingInt(kColorKey), &m_pLine->lineColor);
        typed = m_pLine->InitWithLineType(SettingInt(kTypeKey), width);
    }
    // Reached from the settings path as well: a remembered type that InitWithLineType refuses
    // falls back the same way, and lineColor is not touched here.
    if (!typed) {
        m_pLine->lineType = 0;
        m_pLine->setOpacity(255);
    }
    m_pLine->layoutWidth = width;
    controls->addObject(m_pLine);
    controls->addObject(MakeSeparator());

    m_pColors = MakeRow(event_selector(CCommonEditGapLineScene::OnColorSelected));
    for (int id = 1; id <= kColorCount; ++id) {
        char name[16];
        // Ids 1 to 7 become cl01 to cl07, and the same id is the colour index a tap sends back.
        std::snprintf(name, sizeof(name), "cl%02d", id);
        AddColorButton(name, id);
    }
    controls->addObject(m_pColors);
    m_pTypes = MakeRow(event_selector(CCommonEditGapLineScene::OnTypeSelected));
    for (int type = 1; type <= kTypeCount; ++type)
        AddTypeButton(type);
    controls->addObject(m_pTypes);

    for (unsigned i = 0; i < controls->count(); ++i) {
        auto* control = static_cast<CLCBase*>(controls->objectAtIndex(i));
        control->SetLayoutOrder(2, static_cast<int>(i), 0);
        control->Build();
        list->AddNode(control);
    }
    list->Reload();
}

CLCMultiNodeButton* CCommonEditGapLineScene::MakeRow(SEL_EventHandler handler) {
    CLCMultiNodeButton* row = CLCMultiNodeButton::create();
    row->layoutWidth = GetListView()->getViewSize().width;
    row->event.SetHandler(this, handler, nullptr);
    return row;
}

void CCommonEditGapLineScene::AddColorButton(const char* name, int id) {
    const std::string path = std::string("images/multicontent/line/") + name + ".png";
    m_pColors->AddImage(path.c_str(), id);
}

void CCommonEditGapLineScene::AddTypeButton(int type) {
    m_pTypes->AddImage(GetGapLineImagePath(type, kButtonPictureSize).c_str(), type);
}

bool CCommonEditGapLineScene::OnColorSelected(int event, void* sender, void* value, void*) {
    if (event != CLCMultiNodeButton::kEventTapped)
        return false;
    // Kept apart from the line, whose lineColor is a plain RGB value, because the settings store
    // the index.
    m_nColorIndex = TappedItemValue(sender, value);
    GetGapLineColor(m_nColorIndex, &m_pLine->lineColor);
    m_pLine->Build();
    GetListView()->Relayout(0);
    return true;
}

bool CCommonEditGapLineScene::OnTypeSelected(int event, void* sender, void* value, void*) {
    if (event != CLCMultiNodeButton::kEventTapped)
        return false;
    m_pLine->InitWithLineType(TappedItemValue(sender, value), 0);
    m_pLine->Build();
    GetListView()->Relayout(0);
    return true;
}

CLCBase* CCommonEditGapLineScene::GetEditedControl() {
    // Null until the first entry has built the page, and SaveItem answers null with the empty
    // warning.
    return m_pLine;
}

bool CCommonEditGapLineScene::Confirm() {
    return SaveItem(m_pLine);
}

void CCommonEditGapLineScene::OnItemSaved(vqJson*) {
    vqSettingsDocumentServices& app = GetSettingsDocumentServices();
    vqJson* settings = app.GetSettingsDocument();
    // Without a settings document only the remembered choices are lost; SaveItem goes on and hands
    // the item back.
    if (!settings)
        return;
    if (m_nColorIndex >= 0)
        settings->setChildInt(kSection, kColorKey, m_nColorIndex);
    // Written even when no type was tapped, so saving an old line of type 5 makes 5 the start of
    // the next new line.
    settings->setChildInt(kSection, kTypeKey, m_pLine->lineType);
    app.SaveSettingsDocument();
}
