#pragma once

#include "ui/widgets/base/CLCLayout.h"

#include <string>
#include <vector>

class CLCEdit;
class CLCListView;
class vqHttpResponse;
class vqJson;

// The band settings panel of a class exam or of one subject: a row per band with its lower and upper score
// and label, rows added and deleted, and a save that checks the rows and stores them as the teacher's bands.
// Event 0 (first parameter the settings) tells the owner that a save attempt has finished.
class vqPieChartSetting : public CLCLayout {
public:
    static constexpr int kEventSaved = 0;
    static constexpr int kBoundLength = 4;
    static constexpr int kSaveTouchPriority = -1000;

    // The panel over the settings it edits (the owner's, which outlive it), a copy of the template.
    static vqPieChartSetting* create(vqJson* settings, CLCBase* panelTemplate);
    ~vqPieChartSetting() override;

    bool AddRow(vqJson* band);
    // Saving is refused while one is on its way.
    bool IsSaving() const { return m_saving; }
    CLCListView* rowsList() const { return m_rowsList; }
    const std::vector<CLCEdit*>& editRing() const { return m_editRing; }

    int examId = 0;

private:
    vqPieChartSetting() = default;
    bool initPanel(vqJson* settings, CLCBase* panelTemplate);
    bool BuildPanel();
    void Relayout(bool toEnd);
    bool OnAddRowClicked(int id, void* p1, void* p2, void* userData);
    bool OnDeleteRowClicked(int id, void* p1, void* p2, void* userData);
    bool OnEditEvent(int id, void* p1, void* p2, void* userData);
    bool OnSaveClicked(int id, void* p1, void* p2, void* userData);
    void SaveToServer();
    void OnSaveReply(int status, vqHttpResponse* response, void* userData);
    void Restore(const std::string& backup);

    vqJson* m_settings = nullptr;
    CLCBase* m_template = nullptr;
    CLCBase* m_rowTemplate = nullptr;
    CLCListView* m_rowsList = nullptr;
    std::vector<CLCBase*> m_rows;
    std::vector<CLCEdit*> m_editRing;
    std::string m_backup;
    bool m_saving = false;
};
