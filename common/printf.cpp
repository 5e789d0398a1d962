/*
 * Formats in two passes, one to measure and one to write, each with its own argument list.
 */
#include "common/printf.h"

#include <cstdarg>
#include <cstdio>

std::string strprintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string out;
  if (size > 0) {
    // Room for vsnprintf's closing NUL, cut off again below.
    out.resize(static_cast<size_t>(size) + 1);
    std::vsnprintf(out.data(), out.size(), format, again);
    out.resize(static_cast<size_t>(size));
  }
  va_end(again);
  return out;
}
