#pragma once

#include "CodeReading.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The words of every finding and period: the one place where a reason, a
// note or a place's years become Italian sentences. Positions are 0-based in
// the finding and counted from 1 in the sentence, as a reader counts.
namespace reading::messages {

std::string PeriodsText(
    std::span<const places::PlacePeriod> periods);        // "SECONDIGLIANO (NA) dal 17/03/1861 al 03/07/1926"
std::string PlaceText(const places::PlacePeriod &period); // "SECONDIGLIANO (NA)"
// One period alone: "SOVIZZO (VI) dal 19/11/1866 al 21/01/2024",
// "JUGOSLAVIA (EE) fino al 03/02/2003", "ALBANIA (EE)".
std::string PeriodText(const places::PlacePeriod &period);
// The same for lines of fields, with its code and ISO days, an end the
// sources do not give as "...": "H501 ROMA (RM) 1884-09-11 - ...",
// "Z118 JUGOSLAVIA (EE) ... - 2003-02-03", "Z100 ALBANIA (EE)".
std::string IsoPeriodText(const places::PlacePeriod &period);

// The name of month (1 to 12) as a date is read out: "gennaio".
std::string MonthName(unsigned month);

// A text marked with CALCOD_WORDING("reading", ...) in the language shown,
// with its values (text::Said): for the reading floor's sentences that are no
// finding.
std::string Said(const char *text, std::initializer_list<std::string_view> values = {});

// The Italian sentence of a finding, positions counted from 1.
std::string Text(const Finding &finding);
// A match's hint; empty when there is none.
std::string Text(const MatchHint &hint);
// The sentences of findings joined by separator, added to out.
void AppendTexts(std::string &out, const std::vector<Finding> &findings, std::string_view separator);

} // namespace reading::messages
