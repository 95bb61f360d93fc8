// Unit numbers and names of every file of a run; the names can be replaced by the input's
// file-name record.
#pragma once

#include <string>

#include "io/farray.h"

struct Devices {
  int input = 2;                    // input data file unit
  std::string inname = "DATA.txt";  // input data file name
  int output = 3;                   // printed report unit
  std::string outname = "PRINT.txt";
  int final = 9;  // restart file unit
  std::string finname = "FINAL";
  kel::FArray<int, 9> pfile{{11, 12, 13, 14, 15, 16, 17, 18, 19}};  // plot and data files 1..9
  kel::FArray<std::string, 9> pltnames{
      {"SOL1", "SOL2", "SOL3", "SOL4", "SOL5", "SOL6", "SOL7", "SOL8", "SOL9"}};  // their names
};
inline Devices devices{};
