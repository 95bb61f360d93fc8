// Value-initialises every shared record (start of a run and of every test).
#pragma once

void reset_state();
