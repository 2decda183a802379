#pragma once

#include "ui/widgets/base/CLCLayout.h"

#include <string>
#include <vector>

class CLCImage;

// The lottery's prize wheel: a wheel picture turning clockwise with one label picture per sector. It
// speeds up to its top speed, runs, and on SpinTo slows down so that the chosen sector stops at the top
// exactly the stop time later; then it tells the lottery once (only while it is still in a scene).
class vqRotatePie : public CLCLayout {
public:
    static constexpr const char* kDefaultWheel = "images/rotatepie/rotatepie.png";
    static constexpr const char* kDefaultLabel = "images/rotatepie/rotatetext.png";
    static constexpr size_t kMaxPathBytes = 2047;
    static constexpr int kMaxSectors = 360;
    enum State { kIdle = 0, kSpinningUp = 1, kRunning = 2, kStopping = 3, kStopped = 6 };

    // count sectors of 1 to 360; sizeNode, when given, lends its size. Null on failure.
    static vqRotatePie* create(int count, cocos2d::CCNode* sizeNode);
    ~vqRotatePie() override;
    using CLCLayout::init;
    bool init(int count, cocos2d::CCNode* sizeNode);

    void setContentSize(const cocos2d::CCSize& size) override;
    void SetWheelPicture(const char* path);
    void SetSectorPicture(int index, const char* path);
    void StartSpin();
    // Plans the stop with the sector at the top; a sector outside the wheel (a draw that failed) stops the
    // wheel evenly wherever it comes to rest. Either way the owner hears once when it rests.
    void SpinTo(int sector, cocos2d::CCObject* owner, int value);
    // The motion of one frame of dt seconds (visit runs it with the director's frame time).
    void Step(float dt);
    void visit() override;

    int GetState() const { return m_nState; }
    int GetTarget() const { return m_nTarget; }
    double GetAngle() const { return m_dAngle; }
    float GetSpeed() const { return m_fSpeed; }
    int GetSectorAngle() const { return m_nSectorAngle; }
    CLCImage* GetWheel() const { return m_pWheel; }
    CLCImage* GetSectorLabel(int index) const;
    const std::string& GetSectorPicture(int index) const;

    double maxSpeed = 720.0;
    float stopTime = 4.0f;

private:
    vqRotatePie() = default;
    bool BuildWheel();
    void BuildSectorLabel(int index);
    void Finish();

    bool m_bInitialised = false;
    CLCImage* m_pWheel = nullptr;
    std::vector<CLCImage*> m_labels;
    std::vector<std::string> m_pictures;
    int m_nCount = 6;
    int m_nSectorAngle = 60;
    std::string m_strWheel = kDefaultWheel;
    double m_dLabelAspect = 1.0;
    double m_dAngle = 0;
    float m_fSpeed = 0;
    int m_nState = kIdle;
    double m_dElapsed = 0;
    double m_dStartAngle = 0;
    double m_dStartSpeed = 0;
    double m_dAcceleration = 0;
    int m_nTarget = -1;
    // Held while the wheel slows down; told only when someone else still holds it.
    cocos2d::CCObject* m_pOwner = nullptr;
    bool m_bNotify = false;
    int m_nValue = 0;
};
