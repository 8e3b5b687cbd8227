/*
 * Forwards each request straight to HostServices and keeps no state.
 */
#include "host/mHelper.h"

#include "host/HostServices.h"

namespace littlepie {

void mHelper::MoreApps() { HostServices::MoreApps(); }

void mHelper::shareImage() { HostServices::ShowShareDailog(); }

} // namespace littlepie
