#include "designer/DesignerState.h"

void DesignOutcome::add(const DesignOutcome &other)
{
    notices += other.notices;
    tools += other.tools;
    changed = changed || other.changed;
    repaint = repaint || other.repaint;
    refreshProperty = refreshProperty || other.refreshProperty;
    pagesChanged = pagesChanged || other.pagesChanged;
    sizeChanged = sizeChanged || other.sizeChanged;
}

int DesignOutcome::toolState(const QString &id) const
{
    for (auto it = tools.crbegin(); it != tools.crend(); ++it)
        if (it->id == id)
            return it->enabled ? 1 : 0;
    return -1;
}

void DesignerState::reset()
{
    *this = DesignerState();
}

DesignerState &gDesigner()
{
    static DesignerState state;
    return state;
}
