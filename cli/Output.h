#pragma once

#include "CodeReading.h"

#include <nlohmann/json.hpp>

#include <string>

// What the subcommands print: JSON objects with fields that are only ever
// added, and the readable text.
namespace cli {

using Json = nlohmann::ordered_json;

std::string DateText(reading::Date day);
Json FindingsJson(const std::vector<reading::Finding> &findings);
Json PeriodJson(const places::PlacePeriod &period);
Json DecodedJson(std::string_view given, const reading::DecodedCode &decoded);
Json EncodedJson(const reading::EncodedCode &encoded);
Json MatchJson(std::string_view given, const reading::MatchResult &match);

// "message; message" of reasons, then notes.
std::string MessagesLine(const reading::CheckResult &check);
std::string DecodedText(std::string_view given, const reading::DecodedCode &decoded);
std::string PeriodText(const places::PlacePeriod &period);

} // namespace cli
