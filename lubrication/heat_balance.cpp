// Bearing heat balance of one thermal update. Not yet in place: temperatures stay.
#include "lubrication/lubrication.h"

void kelh1() {}
