#pragma once

// The user's "ClipImage" setting, turned on for one picture pick that needs a cropped picture and given back
// at its end: Restore sets it off again only when TurnOn was the one that set it, so a user's own choice of
// clipping stays.
class vqClipImageSwitch {
public:
    void TurnOn();
    void Restore();
    bool IsTurnedOn() const { return m_bTurnedOn; }

private:
    bool m_bTurnedOn = false;
};
