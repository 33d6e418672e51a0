#pragma once

#include "framework/gui/layout/CGroupLayoutCell.h"

namespace GuiTest {

// A leaf of a fixed size that counts its placements.
class CLeaf : public Morvik::Layout::CGroupLayoutCell
{
public:
    CLeaf(int width, int height) : CGroupLayoutCell(width, height, 0, 0, 0, Morvik::Layout::eStack)
    {
        SetAutoSize(false);
    }
    void PlaceAt(const Morvik::Core::C2DPoint& point) override
    {
        ++placed;
        CGroupLayoutCell::PlaceAt(point);
    }
    int placed = 0;
};

} // namespace GuiTest
