// Writes the generated database of the site's tests and benchmark into a
// folder, for the pictures of the README and for trying the site by hand:
// site_database DIR LAST [MODELS].

#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include "site/testing/site_databases.h"

namespace {

std::optional<int> number(const char* text, int low, int high) {
  int value = 0;
  const char* end = text + std::strlen(text);
  auto [at, error] = std::from_chars(text, end, value);
  if (error != std::errc() || at != end || value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<int> last = argc >= 3 ? number(argv[2], 1, 999) : std::nullopt;
  std::optional<int> models = argc == 4 ? number(argv[3], 0, 100000) : std::optional<int>(0);
  if (argc < 3 || argc > 4 || !last || !models) {
    std::cerr << "usage: site_database DIR LAST [MODELS]  (LAST 1 to 999)\n";
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  for (const auto& [name, bytes] : generated_database(*last, *models)) {
    std::ofstream out(dir / name, std::ios::binary);
    out << bytes;
    if (!out.flush()) {
      std::cerr << "site_database: error: cannot write " << (dir / name).string() << "\n";
      return 1;
    }
  }
  return 0;
}
