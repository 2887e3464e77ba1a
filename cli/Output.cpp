#include "Output.h"

#include "Dates.h"
#include "Messages.h"
#include "Printable.h"
#include "Text.h"

#include <cstdio>

namespace cli {

using places::IsoDateText;

Json FindingsJson(const std::vector<reading::Finding> &findings)
{
    Json list = Json::array();
    for (const auto &finding : findings) {
        Json item;
        item["id"] = std::string(finding.id);
        item["position"] = finding.position ? Json(*finding.position) : Json(nullptr);
        item["message"] = reading::messages::Text(finding);
        list.push_back(std::move(item));
    }
    return list;
}

Json PeriodJson(const places::PlacePeriod &period)
{
    Json place;
    place["code"] = std::string(period.code());
    place["name"] = std::string(period.name());
    place["province"] = std::string(period.province());
    place["valid_from"] = period.first == places::UnknownStart ? Json(nullptr) : Json(IsoDateText(period.first));
    place["valid_to"] = period.isOpen() ? Json(nullptr) : Json(IsoDateText(period.last));
    return place;
}

Json CheckJson(std::string_view given, const reading::CheckResult &check)
{
    Json object;
    object["code"] = reading::text::ValidUtf8(given);
    object["verdict"] = std::string(reading::VerdictWord(check.verdict));
    object["reasons"] = FindingsJson(check.reasons);
    object["notes"] = FindingsJson(check.notes);
    return object;
}

std::string DumpJson(const Json &json, int indent)
{
    // The sentences may quote what was typed; no byte of it may break the JSON.
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

Json DecodedJson(std::string_view given, const reading::DecodedCode &decoded)
{
    auto orNull = [](const auto &value, auto &&make) { return value ? Json(make(*value)) : Json(nullptr); };
    Json object;
    object["code"] = reading::text::ValidUtf8(given);
    object["verdict"] = std::string(reading::VerdictWord(decoded.check.verdict));
    object["sex"] = orNull(decoded.sex, [](char sex) { return std::string(1, sex); });
    object["birth_date"] = orNull(decoded.birthDate, IsoDateText);
    object["other_birth_date"] = orNull(decoded.otherBirthDate, IsoDateText);
    if (decoded.place != nullptr) {
        object["place"] = PeriodJson(*decoded.place);
    } else if (!decoded.placeCode.empty()) {
        object["place"] = Json{{"code", decoded.placeCode}, {"name", nullptr}, {"province", nullptr},
            {"valid_from", nullptr}, {"valid_to", nullptr}};
    } else {
        object["place"] = nullptr;
    }
    object["omocode_level"] = orNull(decoded.omocodeLevel, [](int level) { return level; });
    object["normalized"] = decoded.normalized.empty() ? Json(nullptr) : Json(decoded.normalized);
    object["reasons"] = FindingsJson(decoded.check.reasons);
    object["notes"] = FindingsJson(decoded.check.notes);
    return object;
}

Json EncodedJson(const reading::EncodedCode &encoded)
{
    Json object;
    object["code"] = encoded.code.empty() ? Json(nullptr) : Json(encoded.code);
    object["older_practice_code"] = encoded.olderPracticeCode.empty() ? Json(nullptr) : Json(encoded.olderPracticeCode);
    object["place"] = encoded.place != nullptr ? PeriodJson(*encoded.place) : Json(nullptr);
    Json others = Json::array();
    for (const auto *period : encoded.otherPlaces)
        others.push_back(PeriodJson(*period));
    object["other_places"] = std::move(others);
    object["errors"] = FindingsJson(encoded.errors);
    object["notes"] = FindingsJson(encoded.notes);
    return object;
}

Json MatchJson(std::string_view given, const reading::MatchResult &match)
{
    Json object;
    object["code"] = reading::text::ValidUtf8(given);
    object["verdict"] = std::string(reading::VerdictWord(match.check.verdict));
    object["matches"] = match.matches();
    Json fields = Json::array();
    for (const auto &field : match.fields) {
        const char *state = field.state == reading::FieldState::Matched ? "matched"
            : field.state == reading::FieldState::Mismatched            ? "mismatched"
                                                                        : "unknown";
        fields.push_back(Json{
            {"field", field.field}, {"state", state}, {"hint", field.hint.empty() ? Json(nullptr) : Json(reading::messages::Text(field.hint))}});
    }
    object["fields"] = std::move(fields);
    object["reasons"] = FindingsJson(match.check.reasons);
    object["notes"] = FindingsJson(match.check.notes);
    return object;
}

std::string MessagesLine(const reading::CheckResult &check)
{
    std::string line;
    for (const auto *findings : {&check.reasons, &check.notes})
        reading::messages::AppendTexts(line, *findings, "; ");
    return line;
}

std::string DecodedText(std::string_view given, const reading::DecodedCode &decoded)
{
    std::string text;
    auto line = [&text](std::string_view label, const std::string &value) {
        text += label;
        text.append(18 - label.size(), ' ');
        text += value.empty() ? "-" : value;
        text += '\n';
    };
    line("code:", Printable(given));
    line("verdict:", std::string(reading::VerdictWord(decoded.check.verdict)));
    line("sex:", decoded.sex ? std::string(1, *decoded.sex) : "");
    line("birth_date:", decoded.birthDate ? IsoDateText(*decoded.birthDate) : "");
    if (decoded.otherBirthDate)
        line("other_birth_date:", IsoDateText(*decoded.otherBirthDate));
    line("place:", decoded.place != nullptr ? reading::messages::IsoPeriodText(*decoded.place) : decoded.placeCode);
    line("omocode_level:", decoded.omocodeLevel ? std::to_string(*decoded.omocodeLevel) : "");
    line("normalized:", decoded.normalized);
    for (const auto &finding : decoded.check.reasons)
        line("reason:", std::string(finding.id) + ": " + Printable(reading::messages::Text(finding)));
    for (const auto &finding : decoded.check.notes)
        line("note:", std::string(finding.id) + ": " + Printable(reading::messages::Text(finding)));
    return text;
}

} // namespace cli
