// Lubricant identity, model codes, traction-coefficient curves and the in/out fields of the
// lubricant evaluator. Further fields come with the input reader and the lubricant models.
#pragma once

struct Tracprop {
  double currtemp = 0;  // absolute temperature of the next lubricant evaluation
  double currpres = 0;  // pressure of the next lubricant evaluation
  double vislub = 0;    // viscosity left by the evaluator (input units)
  double pocvis = 0;    // viscosity of the pocket film model
  double gsvis = 0;     // viscosity of the guide-land film model
};
inline Tracprop tracprop{};
