#pragma once

#include <memory>

class GdiDevice;

// Answers capability questions about the device a dwDeviceContext holds; 0 when it holds none, and
// 0 once that device is gone (a context the wrapper made and let go), as a deleted handle does. The
// flag members answer nonzero when their bit is set in the capability word they belong to (the
// DT_ members: when TECHNOLOGY is that kind); a flag without a bit (CC_NONE, LC_NONE, …) is 0.
class dwDevCaps {
public:
    void InitDevCaps(const GdiDevice *handle);
    int GetCapability(int index) const;

    int DRIVERVERSION() const;
    int DT_PLOTTER() const;
    int TECHNOLOGY() const;
    int HORZSIZE() const;
    int VERTSIZE() const;
    int HORZRES() const;
    int VERTRES() const;
    int BITSPIXEL() const;
    int PLANES() const;
    int NUMBRUSHES() const;
    int NUMPENS() const;
    int NUMMARKERS() const;
    int NUMFONTS() const;
    int NUMCOLORS() const;
    int PDEVICESIZE() const;
    int CURVECAPS() const;
    int LINECAPS() const;
    int POLYGONALCAPS() const;
    int TEXTCAPS() const;
    int CLIPCAPS() const;
    int RASTERCAPS() const;
    int ASPECTX() const;
    int ASPECTY() const;
    int ASPECTXY() const;
    int LOGPIXELSX() const;
    int LOGPIXELSY() const;
    int SIZEPALETTE() const;
    int NUMRESERVED() const;
    int COLORRES() const;
    int PHYSICALWIDTH() const;
    int PHYSICALHEIGHT() const;
    int PHYSICALOFFSETX() const;
    int PHYSICALOFFSETY() const;
    int SCALINGFACTORX() const;
    int SCALINGFACTORY() const;
    int DT_RASDISPLAY() const;
    int DT_RASPRINTER() const;
    int DT_RASCAMERA() const;
    int DT_CHARSTREAM() const;
    int DT_METAFILE() const;
    int DT_DISPFILE() const;
    int CC_NONE() const;
    int CC_CIRCLES() const;
    int CC_PIE() const;
    int CC_CHORD() const;
    int CC_ELLIPSES() const;
    int CC_WIDE() const;
    int CC_STYLED() const;
    int CC_WIDESTYLED() const;
    int CC_INTERIORS() const;
    int CC_ROUNDRECT() const;
    int LC_NONE() const;
    int LC_POLYLINE() const;
    int LC_MARKER() const;
    int LC_POLYMARKER() const;
    int LC_WIDE() const;
    int LC_STYLED() const;
    int LC_WIDESTYLED() const;
    int LC_INTERIORS() const;
    int PC_NONE() const;
    int PC_RECTANGLE() const;
    int PC_WINDPOLYGON() const;
    int PC_TRAPEZOID() const;
    int PC_SCANLINE() const;
    int PC_WIDE() const;
    int PC_STYLED() const;
    int PC_WIDESTYLED() const;
    int PC_INTERIORS() const;
    int CP_NONE() const;
    int CP_RECTANGLE() const;
    int CP_REGION() const;
    int TC_OP_CHARACTER() const;
    int TC_OP_STROKE() const;
    int TC_CP_STROKE() const;
    int TC_CR_90() const;
    int TC_CR_ANY() const;
    int TC_SF_X_YINDEP() const;
    int TC_SA_DOUBLE() const;
    int TC_SA_INTEGER() const;
    int TC_SA_CONTIN() const;
    int TC_EA_DOUBLE() const;
    int TC_IA_ABLE() const;
    int TC_UA_ABLE() const;
    int TC_SO_ABLE() const;
    int TC_RA_ABLE() const;
    int TC_VA_ABLE() const;
    int TC_RESERVED() const;
    int TC_SCROLLBLT() const;
    int RC_NONE() const;
    int RC_BITBLT() const;
    int RC_BANDING() const;
    int RC_SCALING() const;
    int RC_BITMAP64() const;
    int RC_GDI20_OUTPUT() const;
    int RC_GDI20_STATE() const;
    int RC_SAVEBITMAP() const;
    int RC_DI_BITMAP() const;
    int RC_PALETTE() const;
    int RC_DIBTODEV() const;
    int RC_BIGFONT() const;
    int RC_STRETCHBLT() const;
    int RC_FLOODFILL() const;
    int RC_STRETCHDIB() const;
    int RC_OP_DX_OUTPUT() const;
    int RC_DEVBITS() const;

private:
    // The device while it lives; never a pointer that could outlive it.
    std::weak_ptr<const GdiDevice *const> m_device;
};
