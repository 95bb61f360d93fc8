// Fatigue lives of contacts, races, rolling elements and bearing. Not yet in place.
#include "core/hooks.h"
#include "results/results.h"

void kelf1() {
  if (hooks::kelf1) return hooks::kelf1();
}
