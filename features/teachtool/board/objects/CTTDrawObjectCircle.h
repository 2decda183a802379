#pragma once

#include "features/teachtool/board/objects/CTTDrawObjectBase.h"

// The round shapes drawn with one drag: the drag spans a diameter (circle, semicircle) or the bounding box
// (ellipse). They keep their centre (and radius) besides their two points.
class CTTDrawObjectCircle : public CTTDrawObjectBase {
public:
    static CTTDrawObjectCircle* create();
    CTTDrawObjectCircle() { showCreatePoints = false; }

    bool CopyFrom(const CTTDrawObjectBase& other) override;
    bool WriteKindJson(vqJson* json, cocos2d::CCArray* resources) override;
    bool ReadKindJson(vqJson* json, float sx, float sy) override;
    void Scale(float f) override;
    void Translate(const cocos2d::CCPoint& min, const cocos2d::CCPoint& max) override;
    void OnPointsChanged() override { Measure(); }
    void OnPointEdited() override { Measure(); }
    void UpdateGeometry() override;
    bool FinishCreate() override;
    bool UpdateCenter() override;
    void GetBounds(cocos2d::CCPoint* min, cocos2d::CCPoint* max) override;
    bool BuildShape() override;
    bool HitTest(cocos2d::CCPoint world) override;
    size_t MinRecordPoints() const override { return 2; }

    cocos2d::CCPoint center;
    float radius = 0;

protected:
    // Centre and radius from the two points.
    virtual void Measure();
    // A dot at the centre while selected.
    void AddCenterDot();
};

class CTTDrawObjectEllipse : public CTTDrawObjectCircle {
public:
    static CTTDrawObjectEllipse* create();

    bool WriteKindJson(vqJson* json, cocos2d::CCArray* resources) override;
    bool ReadKindJson(vqJson* json, float sx, float sy) override;
    void UpdateGeometry() override { Measure(); }
    void GetBounds(cocos2d::CCPoint* min, cocos2d::CCPoint* max) override;
    bool BuildShape() override;
    bool HitTest(cocos2d::CCPoint world) override;

    float RadiusX() const;
    float RadiusY() const;

protected:
    void Measure() override;
};

class CTTDrawObjectSemicircle : public CTTDrawObjectCircle {
public:
    static CTTDrawObjectSemicircle* create();

    void UpdateGeometry() override { Measure(); }
    void GetBounds(cocos2d::CCPoint* min, cocos2d::CCPoint* max) override;
    bool BuildShape() override;
    bool HitTest(cocos2d::CCPoint world) override;

protected:
    void Measure() override;
};
