#pragma once

#include "CodeReading.h"

#include <nlohmann/json.hpp>

#include <string>

// What the subcommands print: JSON objects with fields that are only ever
// added, and the readable text.
namespace cli {

using Json = nlohmann::ordered_json;

Json FindingsJson(const std::vector<reading::Finding> &findings);
Json PeriodJson(const places::PlacePeriod &period);
// code, verdict, reasons, notes: the code as given, each byte that is not
// UTF-8 as U+FFFD (the reasons name the bytes).
Json CheckJson(std::string_view given, const reading::CheckResult &check);
Json DecodedJson(std::string_view given, const reading::DecodedCode &decoded);
Json EncodedJson(const reading::EncodedCode &encoded);
Json MatchJson(std::string_view given, const reading::MatchResult &match);

// Always valid UTF-8; indent -1 for one line.
std::string DumpJson(const Json &json, int indent);

// "message; message" of reasons, then notes.
std::string MessagesLine(const reading::CheckResult &check);
// One "label: value" line each; text from outside written Printable.
std::string DecodedText(std::string_view given, const reading::DecodedCode &decoded);

} // namespace cli
