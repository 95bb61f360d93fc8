// Bearing heat balance of one thermal update. Not yet in place: temperatures stay.
#include "core/hooks.h"
#include "lubrication/lubrication.h"

void kelh1() {
  if (hooks::kelh1) return hooks::kelh1();
}
