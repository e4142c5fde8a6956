/*
 * Asks the device for a capability on each call, through a weak reference to the device's lifetime
 * token, so it never keeps the device alive. Once the device is gone, or when none was ever set,
 * every capability reads 0, and so does every flag built on one. The DT_ accessors compare
 * TECHNOLOGY() with one value and give 1 or 0. The other flag accessors mask one capability word
 * and give the bit's own value, not 1.
 */
#include "print/wrappers/dwDevCaps.h"

#include "print/wrappers/GdiDevice.h"

void dwDevCaps::InitDevCaps(const GdiDevice *handle)
{
    // A null device leaves an empty reference, which counts as expired.
    m_device = handle ? handle->lifetime() : std::weak_ptr<const GdiDevice *const>();
}

int dwDevCaps::GetCapability(int index) const
{
    // The lock keeps the token alive for the length of the call. The token holds a pointer to the
    // device, hence the extra dereference.
    const auto device = m_device.lock();
    return device ? (*device)->GetDeviceCaps(index) : 0;
}

// Each of these passes one index to GetDeviceCaps unchanged and gives 0 without a device.
int dwDevCaps::DRIVERVERSION() const { return GetCapability(gdi::DRIVERVERSION); }
int dwDevCaps::TECHNOLOGY() const { return GetCapability(gdi::TECHNOLOGY); }
int dwDevCaps::HORZSIZE() const { return GetCapability(gdi::HORZSIZE); }
int dwDevCaps::VERTSIZE() const { return GetCapability(gdi::VERTSIZE); }
int dwDevCaps::HORZRES() const { return GetCapability(gdi::HORZRES); }
int dwDevCaps::VERTRES() const { return GetCapability(gdi::VERTRES); }
int dwDevCaps::BITSPIXEL() const { return GetCapability(gdi::BITSPIXEL); }
int dwDevCaps::PLANES() const { return GetCapability(gdi::PLANES); }
int dwDevCaps::NUMBRUSHES() const { return GetCapability(gdi::NUMBRUSHES); }
int dwDevCaps::NUMPENS() const { return GetCapability(gdi::NUMPENS); }
int dwDevCaps::NUMMARKERS() const { return GetCapability(gdi::NUMMARKERS); }
int dwDevCaps::NUMFONTS() const { return GetCapability(gdi::NUMFONTS); }
int dwDevCaps::NUMCOLORS() const { return GetCapability(gdi::NUMCOLORS); }
int dwDevCaps::PDEVICESIZE() const { return GetCapability(gdi::PDEVICESIZE); }
int dwDevCaps::CURVECAPS() const { return GetCapability(gdi::CURVECAPS); }
int dwDevCaps::LINECAPS() const { return GetCapability(gdi::LINECAPS); }
int dwDevCaps::POLYGONALCAPS() const { return GetCapability(gdi::POLYGONALCAPS); }
int dwDevCaps::TEXTCAPS() const { return GetCapability(gdi::TEXTCAPS); }
int dwDevCaps::CLIPCAPS() const { return GetCapability(gdi::CLIPCAPS); }
int dwDevCaps::RASTERCAPS() const { return GetCapability(gdi::RASTERCAPS); }
int dwDevCaps::ASPECTX() const { return GetCapability(gdi::ASPECTX); }
int dwDevCaps::ASPECTY() const { return GetCapability(gdi::ASPECTY); }
int dwDevCaps::ASPECTXY() const { return GetCapability(gdi::ASPECTXY); }
int dwDevCaps::LOGPIXELSX() const { return GetCapability(gdi::LOGPIXELSX); }
int dwDevCaps::LOGPIXELSY() const { return GetCapability(gdi::LOGPIXELSY); }
int dwDevCaps::SIZEPALETTE() const { return GetCapability(gdi::SIZEPALETTE); }
int dwDevCaps::NUMRESERVED() const { return GetCapability(gdi::NUMRESERVED); }
int dwDevCaps::COLORRES() const { return GetCapability(gdi::COLORRES); }
int dwDevCaps::PHYSICALWIDTH() const { return GetCapability(gdi::PHYSICALWIDTH); }
int dwDevCaps::PHYSICALHEIGHT() const { return GetCapability(gdi::PHYSICALHEIGHT); }
int dwDevCaps::PHYSICALOFFSETX() const { return GetCapability(gdi::PHYSICALOFFSETX); }
int dwDevCaps::PHYSICALOFFSETY() const { return GetCapability(gdi::PHYSICALOFFSETY); }
int dwDevCaps::SCALINGFACTORX() const { return GetCapability(gdi::SCALINGFACTORX); }
int dwDevCaps::SCALINGFACTORY() const { return GetCapability(gdi::SCALINGFACTORY); }
// TECHNOLOGY() gives 0 without a device. The expiry check keeps a technology value of 0 from
// matching a missing device. With a device present, a match gives 1.
int dwDevCaps::DT_PLOTTER() const { return !m_device.expired() && TECHNOLOGY() == gdi::DT_PLOTTER; }
int dwDevCaps::DT_RASDISPLAY() const { return !m_device.expired() && TECHNOLOGY() == gdi::DT_RASDISPLAY; }
int dwDevCaps::DT_RASPRINTER() const { return !m_device.expired() && TECHNOLOGY() == gdi::DT_RASPRINTER; }
int dwDevCaps::DT_RASCAMERA() const { return !m_device.expired() && TECHNOLOGY() == gdi::DT_RASCAMERA; }
int dwDevCaps::DT_CHARSTREAM() const { return !m_device.expired() && TECHNOLOGY() == gdi::DT_CHARSTREAM; }
int dwDevCaps::DT_METAFILE() const { return !m_device.expired() && TECHNOLOGY() == gdi::DT_METAFILE; }
int dwDevCaps::DT_DISPFILE() const { return !m_device.expired() && TECHNOLOGY() == gdi::DT_DISPFILE; }
// A mask of 0 makes CC_NONE read 0 on every device, as LC_NONE, PC_NONE, CP_NONE and RC_NONE do.
int dwDevCaps::CC_NONE() const { return CURVECAPS() & 0x0; }
// A set bit comes back as its own value: a device that can draw round rectangles gives 256 from
// CC_ROUNDRECT, not 1.
int dwDevCaps::CC_CIRCLES() const { return CURVECAPS() & 0x1; }
int dwDevCaps::CC_PIE() const { return CURVECAPS() & 0x2; }
int dwDevCaps::CC_CHORD() const { return CURVECAPS() & 0x4; }
int dwDevCaps::CC_ELLIPSES() const { return CURVECAPS() & 0x8; }
int dwDevCaps::CC_WIDE() const { return CURVECAPS() & 0x10; }
int dwDevCaps::CC_STYLED() const { return CURVECAPS() & 0x20; }
int dwDevCaps::CC_WIDESTYLED() const { return CURVECAPS() & 0x40; }
int dwDevCaps::CC_INTERIORS() const { return CURVECAPS() & 0x80; }
int dwDevCaps::CC_ROUNDRECT() const { return CURVECAPS() & 0x100; }
int dwDevCaps::LC_NONE() const { return LINECAPS() & 0x0; }
// The line capability masks start at 0x2; no accessor reads bit 0x1.
int dwDevCaps::LC_POLYLINE() const { return LINECAPS() & 0x2; }
int dwDevCaps::LC_MARKER() const { return LINECAPS() & 0x4; }
int dwDevCaps::LC_POLYMARKER() const { return LINECAPS() & 0x8; }
int dwDevCaps::LC_WIDE() const { return LINECAPS() & 0x10; }
int dwDevCaps::LC_STYLED() const { return LINECAPS() & 0x20; }
int dwDevCaps::LC_WIDESTYLED() const { return LINECAPS() & 0x40; }
int dwDevCaps::LC_INTERIORS() const { return LINECAPS() & 0x80; }
int dwDevCaps::PC_NONE() const { return POLYGONALCAPS() & 0x0; }
int dwDevCaps::PC_RECTANGLE() const { return POLYGONALCAPS() & 0x2; }
int dwDevCaps::PC_WINDPOLYGON() const { return POLYGONALCAPS() & 0x4; }
// Uses the same mask, 0x4, as PC_WINDPOLYGON, so the two always give the same result.
int dwDevCaps::PC_TRAPEZOID() const { return POLYGONALCAPS() & 0x4; }
int dwDevCaps::PC_SCANLINE() const { return POLYGONALCAPS() & 0x8; }
int dwDevCaps::PC_WIDE() const { return POLYGONALCAPS() & 0x10; }
int dwDevCaps::PC_STYLED() const { return POLYGONALCAPS() & 0x20; }
int dwDevCaps::PC_WIDESTYLED() const { return POLYGONALCAPS() & 0x40; }
int dwDevCaps::PC_INTERIORS() const { return POLYGONALCAPS() & 0x80; }
// For clipping, bit 0x1 stands for rectangles and 0x2 for regions.
int dwDevCaps::CP_NONE() const { return CLIPCAPS() & 0x0; }
int dwDevCaps::CP_RECTANGLE() const { return CLIPCAPS() & 0x1; }
int dwDevCaps::CP_REGION() const { return CLIPCAPS() & 0x2; }
// The text capability masks run from 0x1 up to 0x10000, so TC_SCROLLBLT gives 65536 when its bit
// is set.
int dwDevCaps::TC_OP_CHARACTER() const { return TEXTCAPS() & 0x1; }
int dwDevCaps::TC_OP_STROKE() const { return TEXTCAPS() & 0x2; }
int dwDevCaps::TC_CP_STROKE() const { return TEXTCAPS() & 0x4; }
int dwDevCaps::TC_CR_90() const { return TEXTCAPS() & 0x8; }
int dwDevCaps::TC_CR_ANY() const { return TEXTCAPS() & 0x10; }
int dwDevCaps::TC_SF_X_YINDEP() const { return TEXTCAPS() & 0x20; }
int dwDevCaps::TC_SA_DOUBLE() const { return TEXTCAPS() & 0x40; }
int dwDevCaps::TC_SA_INTEGER() const { return TEXTCAPS() & 0x80; }
int dwDevCaps::TC_SA_CONTIN() const { return TEXTCAPS() & 0x100; }
int dwDevCaps::TC_EA_DOUBLE() const { return TEXTCAPS() & 0x200; }
int dwDevCaps::TC_IA_ABLE() const { return TEXTCAPS() & 0x400; }
int dwDevCaps::TC_UA_ABLE() const { return TEXTCAPS() & 0x800; }
int dwDevCaps::TC_SO_ABLE() const { return TEXTCAPS() & 0x1000; }
int dwDevCaps::TC_RA_ABLE() const { return TEXTCAPS() & 0x2000; }
int dwDevCaps::TC_VA_ABLE() const { return TEXTCAPS() & 0x4000; }
int dwDevCaps::TC_RESERVED() const { return TEXTCAPS() & 0x8000; }
int dwDevCaps::TC_SCROLLBLT() const { return TEXTCAPS() & 0x10000; }
// The raster capability masks run from 0x1 up to 0x8000. Test a result against 0, not against 1.
int dwDevCaps::RC_NONE() const { return RASTERCAPS() & 0x0; }
int dwDevCaps::RC_BITBLT() const { return RASTERCAPS() & 0x1; }
int dwDevCaps::RC_BANDING() const { return RASTERCAPS() & 0x2; }
int dwDevCaps::RC_SCALING() const { return RASTERCAPS() & 0x4; }
int dwDevCaps::RC_BITMAP64() const { return RASTERCAPS() & 0x8; }
int dwDevCaps::RC_GDI20_OUTPUT() const { return RASTERCAPS() & 0x10; }
int dwDevCaps::RC_GDI20_STATE() const { return RASTERCAPS() & 0x20; }
int dwDevCaps::RC_SAVEBITMAP() const { return RASTERCAPS() & 0x40; }
int dwDevCaps::RC_DI_BITMAP() const { return RASTERCAPS() & 0x80; }
int dwDevCaps::RC_PALETTE() const { return RASTERCAPS() & 0x100; }
int dwDevCaps::RC_DIBTODEV() const { return RASTERCAPS() & 0x200; }
int dwDevCaps::RC_BIGFONT() const { return RASTERCAPS() & 0x400; }
int dwDevCaps::RC_STRETCHBLT() const { return RASTERCAPS() & 0x800; }
int dwDevCaps::RC_FLOODFILL() const { return RASTERCAPS() & 0x1000; }
int dwDevCaps::RC_STRETCHDIB() const { return RASTERCAPS() & 0x2000; }
int dwDevCaps::RC_OP_DX_OUTPUT() const { return RASTERCAPS() & 0x4000; }
int dwDevCaps::RC_DEVBITS() const { return RASTERCAPS() & 0x8000; }
