#pragma once

#include "features/live/vqLiveFilterChoice.h"
#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <string>
#include <vector>

class CLCBase;
class CLCButton;
class CLCCheckButton;

namespace vqLiveVideoV2 {

// Hears what the filter drop-down decided.
class vqLiveFilterListener {
public:
    virtual ~vqLiveFilterListener() = default;
    // The filter's new selection and its header text (empty for no limit), before the drop-down leaves.
    virtual void onFilterChosen(int filter, const std::vector<int32_t>& keys, const std::string& text) = 0;
    // The drop-down left, with or without a choice.
    virtual void onFilterClosed() = 0;
};

// The drop-down of one list filter over the home, in a scene of its own: the options in rows of four from
// the home layout's "Panel__state", a confirm row for the filter that takes several. A tap beside the
// options closes it without a change. The listener is not retained: it stays under the drop-down.
class vqLiveFilterScene : public CEasyScene {
public:
    static constexpr int kOptionsPerRow = 4;

    // False (nothing shown) without options or when the layout is missing.
    static bool show(vqLiveFilterListener* listener, int filter, vqLiveFilterChoice choice);

    bool init() override;
    void keyBackClicked() override;
    const vqLiveFilterChoice& choice() const { return m_choice; }
    // The option buttons in display order.
    const std::vector<CLCCheckButton*>& optionButtons() const { return m_buttons; }
    // Null for a filter of one option.
    CLCButton* confirmButton() const { return m_pConfirm; }

private:
    vqLiveFilterScene(vqLiveFilterListener* listener, int filter, vqLiveFilterChoice choice);
    bool fillOptions(CLCBase* panel);
    void showTicks();
    bool onOptionClicked(int id, void* sender, void* data, void* userData);
    bool onConfirmClicked(int id, void* sender, void* data, void* userData);
    bool onBackgroundClicked(int id, void* sender, void* data, void* userData);
    void close();

    vqLiveFilterListener* m_pListener;
    int m_nFilter;
    vqLiveFilterChoice m_choice;
    std::vector<CLCCheckButton*> m_buttons;
    CLCButton* m_pConfirm = nullptr;
    bool m_bClosed = false;
};

}  // namespace vqLiveVideoV2
