// Material properties, derived material constants and the operating geometry.
#pragma once

namespace kela7 {
void kela7();
}  // namespace kela7
void kela71();
void kelc2();
