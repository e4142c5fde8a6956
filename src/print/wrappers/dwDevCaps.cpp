#include "print/wrappers/dwDevCaps.h"

#include "print/wrappers/GdiDevice.h"

int dwDevCaps::GetCapability(int index) const { return m_handle ? m_handle->GetDeviceCaps(index) : 0; }

int dwDevCaps::DRIVERVERSION() const { return GetCapability(gdi::DRIVERVERSION); }
int dwDevCaps::TECHNOLOGY() const { return GetCapability(gdi::TECHNOLOGY); }
int dwDevCaps::HORZSIZE() const { return GetCapability(gdi::HORZSIZE); }
int dwDevCaps::VERTSIZE() const { return GetCapability(gdi::VERTSIZE); }
int dwDevCaps::HORZRES() const { return GetCapability(gdi::HORZRES); }
int dwDevCaps::VERTRES() const { return GetCapability(gdi::VERTRES); }
int dwDevCaps::BITSPIXEL() const { return GetCapability(gdi::BITSPIXEL); }
int dwDevCaps::PLANES() const { return GetCapability(gdi::PLANES); }
int dwDevCaps::NUMCOLORS() const { return GetCapability(gdi::NUMCOLORS); }
int dwDevCaps::CURVECAPS() const { return GetCapability(gdi::CURVECAPS); }
int dwDevCaps::LINECAPS() const { return GetCapability(gdi::LINECAPS); }
int dwDevCaps::POLYGONALCAPS() const { return GetCapability(gdi::POLYGONALCAPS); }
int dwDevCaps::TEXTCAPS() const { return GetCapability(gdi::TEXTCAPS); }
int dwDevCaps::CLIPCAPS() const { return GetCapability(gdi::CLIPCAPS); }
int dwDevCaps::RASTERCAPS() const { return GetCapability(gdi::RASTERCAPS); }
int dwDevCaps::LOGPIXELSX() const { return GetCapability(gdi::LOGPIXELSX); }
int dwDevCaps::LOGPIXELSY() const { return GetCapability(gdi::LOGPIXELSY); }
int dwDevCaps::PHYSICALWIDTH() const { return GetCapability(gdi::PHYSICALWIDTH); }
int dwDevCaps::PHYSICALHEIGHT() const { return GetCapability(gdi::PHYSICALHEIGHT); }
int dwDevCaps::PHYSICALOFFSETX() const { return GetCapability(gdi::PHYSICALOFFSETX); }
int dwDevCaps::PHYSICALOFFSETY() const { return GetCapability(gdi::PHYSICALOFFSETY); }
int dwDevCaps::DT_PLOTTER() const { return m_handle && TECHNOLOGY() == gdi::DT_PLOTTER; }
int dwDevCaps::DT_RASDISPLAY() const { return TECHNOLOGY() == gdi::DT_RASDISPLAY; }
int dwDevCaps::DT_RASPRINTER() const { return TECHNOLOGY() == gdi::DT_RASPRINTER; }
int dwDevCaps::DT_DISPFILE() const { return TECHNOLOGY() == gdi::DT_DISPFILE; }
