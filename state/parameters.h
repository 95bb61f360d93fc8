// Array limits of every shared record.
#pragma once

namespace parameters {
constexpr int maxRE = 40;   // rolling elements
constexpr int maxCS = 3;    // cage segments
constexpr int maxRace = 4;  // race slots: 1 outer, 2 inner, 3 and 4 second halves of split races
constexpr int maxFlng = 4;  // flanges, two per race
constexpr int maxPgs = 6;   // guide surfaces of one cage pocket
constexpr int maxGLP = 4;   // contact points on one cage guide land
constexpr int bodyEntries = 12;  // state entries per body (state/state_layout.h)
constexpr int maxEqns = 1 + bodyEntries * (maxRE + maxCS + 2);  // state entries: 541
constexpr int maxHist = 10;  // derivative history depth of the multistep method; starter steps
constexpr int maxGrid = 30;  // grid points of a line contact
}  // namespace parameters
