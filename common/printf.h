#ifndef COMMON_PRINTF_H_
#define COMMON_PRINTF_H_

#include <string>

// Formats like printf into a string. The screen texts of all three programs
// are given as printf formats with their pieces as arguments, so the programs
// keep those formats verbatim and pass them through here.
std::string strprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

#endif  // COMMON_PRINTF_H_
