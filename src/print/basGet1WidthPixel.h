#pragma once

class GdiDevice;

// Sizes of device pixels: twips per pixel and the pixels of one line-width unit (0.125 mm).
namespace basGet1WidthPixel {

float GetTwipsPerPixelX(GdiDevice *dc);
// On a display the zoom does not enter; on a raster printer or plotter it does; other devices 0.
double GetLineUnitPixels(GdiDevice *dc, double zoom);

}  // namespace basGet1WidthPixel
