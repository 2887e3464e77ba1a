#pragma once

#include <string>
#include <system_error>

// The system's error number in Italian words, whatever the locale.
std::string SystemErrorText(int error);

// The same for an error of the file-system library; an error of another
// category keeps that category's own words.
std::string SystemErrorText(const std::error_code &error);
