// Steps of the defaults procedure of the input reader kept in their own files: the
// fatigue-life constants with their unit labels, and the lubrication defaults.
#pragma once

#include <initializer_list>
#include <string>

namespace kela1 {
void setlifeconstants();  // every fatigue-life constant, life-modification factors, fatigue unit
                          // labels
void setlubrication();    // traction-curve records, lubricant, churning medium, coolant, cage
                          // viscosities
// Clearance or free contact angle, end play, race radii and raceway curvature centres of the
// bearing type, from the element, pitch diameter and race dimensions (a step of the defaults).
void racegeometry();
// Stop of the defaults procedure: "Execution terminating in Kela1 (SetDefaults)", then each line
// indented and preceded by an empty line, two empty lines at the end.
[[noreturn]] void stop_block(std::initializer_list<std::string> lines);
}  // namespace kela1
