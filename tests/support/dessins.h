// Helpers of the tests that draw pictures (the drawing library's and the
// launch-window chart's): a fresh folder per test, the bytes of a file, and a
// check that a drawing holds no number written as nan or inf.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace dessins {

// A fresh folder under /tmp for each test, removed with all it holds
// afterwards.
class DessinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char modele[] = "/tmp/trace_dessin_XXXXXX";
    ASSERT_NE(::mkdtemp(modele), nullptr);
    dossier_ = modele;
  }
  void TearDown() override { std::filesystem::remove_all(dossier_); }
  std::string chemin(const std::string& nom) const { return dossier_ + "/" + nom; }
  std::string dossier_;
};

// The bytes of a file (empty when it cannot be read).
inline std::string lire(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// True when a drawing holds a number written as nan or inf.
inline bool contient_non_fini(const std::string& svg) {
  static const std::regex kNonFini("(^|[^A-Za-z])-?(nan|inf)([^A-Za-z]|$)", std::regex::icase);
  return std::regex_search(svg, kNonFini);
}

}  // namespace dessins
