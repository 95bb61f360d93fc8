// Test fixtures: every test that touches shared state starts from freshly reset records, and
// a test that runs the program or writes files works in its own temporary directory.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/kelto.h"
#include "io/file_units.h"
#include "services/hooks.h"
#include "state/reset.h"

namespace kt {

// Reads a whole text file into lines (without newlines).
inline std::vector<std::string> read_lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// Runs the program in the current directory, its screen to screen.txt, and returns its exit
// status.
inline int run_program() {
  return WEXITSTATUS(std::system((std::string(KEL_EXE) + " > screen.txt 2>&1").c_str()));
}

// The state values of a restart file: the numbers of its lines after the first, up to the
// label line that follows the state.
inline std::vector<double> restart_state(const std::string& path = "FINAL") {
  std::vector<double> x;
  const auto lines = read_lines(path);
  for (std::size_t k = 1; k < lines.size(); ++k) {
    std::istringstream in(lines[k]);
    std::string v;
    if (!(in >> v) || !(std::isdigit(static_cast<unsigned char>(v.back())))) break;
    do x.push_back(std::stod(v));
    while (in >> v);
  }
  return x;
}

inline std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
}

// Fresh shared state, no hooks, saved flags of the main program cleared.
class StateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_state();
    kelto::reset_flags();
    hooks::clear();
  }
  void TearDown() override {
    fio::close_all(true);
    hooks::clear();
  }
};

// As StateTest, in a new empty working directory removed afterwards.
class DirTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    old_ = std::filesystem::current_path();
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("kelto_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
            std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    StateTest::TearDown();
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_, old_;
};

}  // namespace kt
