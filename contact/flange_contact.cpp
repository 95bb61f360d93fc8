// Roller end/flange contact. Not yet in place: the roller end never touches the flange, so
// the contact carries no load and gives no force, moment or derivative.
#include "contact/flange_contact.h"

#include "state/flngdata.h"

void kelc3(int& iedge, int& ilinear) {
  auto& f = flngdata;
  iedge = 0;
  ilinear = 0;
  f.qf = f.qdel = f.af = f.bf = 0.0;
  f.delf = 0.0;
  f.ccff.fill(0.0);
  f.flngslipjk = f.flngentveljk = f.flngreconposjk = 0.0;
  f.qvf = f.svf = 0.0;
  f.reflngforjk.fill(0.0);
  f.reflngmomjk.fill(0.0);
  f.raceflngforjk.fill(0.0);
  f.raceflngmomjk.fill(0.0);
  f.rflngforjk.fill(0.0);
  f.rflngmomjk.fill(0.0);
  f.bflngforjk.fill(0.0);
  f.bflngmomjk.fill(0.0);
  f.dbflngforjk.fill(0.0);
  f.dbflngmomjk.fill(0.0);
  f.drflngforjk.fill(0.0);
  f.drflngmomjk.fill(0.0);
}
