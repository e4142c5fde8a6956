#include "entry/roster/RosterEditors.h"

namespace {

RosterEditors gNone;
RosterEditors *gEditors = &gNone;

}  // namespace

RosterEditors &rosterEditors() { return *gEditors; }

void setRosterEditors(RosterEditors *editors) { gEditors = editors ? editors : &gNone; }
