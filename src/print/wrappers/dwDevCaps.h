#pragma once

class GdiDevice;

// Answers capability questions about the device a dwDeviceContext holds; 0 when it holds none.
class dwDevCaps {
public:
    void InitDevCaps(GdiDevice *handle) { m_handle = handle; }
    int GetCapability(int index) const;

    int DRIVERVERSION() const;
    int TECHNOLOGY() const;
    int HORZSIZE() const;
    int VERTSIZE() const;
    int HORZRES() const;
    int VERTRES() const;
    int BITSPIXEL() const;
    int PLANES() const;
    int NUMCOLORS() const;
    int CURVECAPS() const;
    int LINECAPS() const;
    int POLYGONALCAPS() const;
    int TEXTCAPS() const;
    int CLIPCAPS() const;
    int RASTERCAPS() const;
    int LOGPIXELSX() const;
    int LOGPIXELSY() const;
    int PHYSICALWIDTH() const;
    int PHYSICALHEIGHT() const;
    int PHYSICALOFFSETX() const;
    int PHYSICALOFFSETY() const;
    // Technology flags: nonzero when TECHNOLOGY is that kind.
    int DT_PLOTTER() const;
    int DT_RASDISPLAY() const;
    int DT_RASPRINTER() const;
    int DT_DISPFILE() const;
    // A capability flag: nonzero when bit is set in the capability word of index.
    int HasFlag(int index, int bit) const { return GetCapability(index) & bit; }

private:
    GdiDevice *m_handle = nullptr;
};
