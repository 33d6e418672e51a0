#pragma once

#include "framework/datamodel/guiwidgets/CSkinLinearParamSlider.h"
#include "framework/graphics/CSharedImage.h"
#include "platform/nativegraphics/NativeImage.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace WidgetsTest {

// A width x height opaque picture of one colour word.
inline std::unique_ptr<Morvik::Graphics::CSharedImage> Solid(int width, int height, uint32_t word = 0xFF336699u)
{
    std::vector<uint32_t> words(static_cast<size_t>(width * height), word);
    return std::unique_ptr<Morvik::Graphics::CSharedImage>(new Morvik::Graphics::CSharedImage(
        NativeImageCreateFromBGRA(reinterpret_cast<const uint8_t*>(words.data()), width, height, width * 4, 32)));
}

// Gives a slider its bar and thumb pictures and margins, and the size they make.
inline void DressSlider(Morvik::DataModel::GUIWidgets::CSkinLinearParamSlider& slider,
    Morvik::Graphics::CSharedImage& bar, Morvik::Graphics::CSharedImage& thumb, int marginBefore, int marginAfter)
{
    Morvik::DataModel::GUIWidgets::CSkinParamLinearSliderGraphics& g = slider.GetSliderGraphics();
    g.GetBarDrawer().SetMarginBefore(marginBefore);
    g.GetBarDrawer().SetMarginAfter(marginAfter);
    g.GetBarDrawer().m_plainCatalog.SetImage(1, bar, nullptr);
    g.GetThumbDrawer().m_catalog.SetImage(1, thumb, nullptr);
    g.GetBarDrawer().SizeToLargestImage();
    g.GetThumbDrawer().SizeToLargestImage();
    g.SetSize(g.ComputeImageSize());
    slider.UpdatePixelRange();
}

} // namespace WidgetsTest
