// Steps of the defaults procedure of the input reader kept in their own files: the
// fatigue-life constants with their unit labels, and the lubrication defaults.
#pragma once

namespace kela1 {
void setlifeconstants();  // every fatigue-life constant, life-modification factors, fatigue unit labels
void setlubrication();    // traction-curve records, lubricant, churning medium, coolant, cage viscosities
}  // namespace kela1
