#pragma once

#include "layout/KeyedCollection.h"

// A point of the page in twips (single precision, as the layout file stores it).
class CPoint {
public:
    float Y = 0.0f;
    float X = 0.0f;
};

// Points under keys; the options dialog keeps one per sheet name while it edits the sheets' margins.
class CPoints : public layout::KeyedCollection<CPoint> {
public:
    // Appends a point with these coordinates (keyed when sKey is not empty) and returns it.
    std::shared_ptr<CPoint> Add(float X, float Y, const QString &sKey = QString())
    {
        auto p = layout::KeyedCollection<CPoint>::Add(0, sKey);
        p->X = X;
        p->Y = Y;
        return p;
    }
};
