#include "CodeReading.h"
#include "Messages.h"
#include "PersonCode.h"
#include "PlaceQuery.h"
#include "Text.h"

namespace reading {

EncodedCode Encode(const PersonQuery &person)
{
    EncodedCode out;
    if (!person::HasLetter(text::NameForEngine(person.surname, text::Practice::Current)))
        out.errors.push_back(messages::EmptyName("surname"));
    if (!person::HasLetter(text::NameForEngine(person.name, text::Practice::Current)))
        out.errors.push_back(messages::EmptyName("name"));
    const char sex = person.sex == 'f' ? 'F' : person.sex == 'm' ? 'M' : person.sex;
    if (sex != 'M' && sex != 'F')
        out.errors.push_back(messages::BadSex());
    if (!person.birthDate.ok()) {
        out.errors.push_back(messages::BadDate());
        return out;
    }

    const auto resolution = placequery::Resolve(person.place, person.birthDate);
    if (!resolution.ambiguous.empty())
        out.errors.push_back(messages::PlaceAmbiguous(person.place, resolution.ambiguous));
    else if (resolution.period == nullptr)
        out.errors.push_back(messages::PlaceNotFound(person.place, resolution.suggestions));
    if (!out.errors.empty())
        return out;

    out.place = resolution.period;
    out.otherPlaces = resolution.others;
    const bool female = sex == 'F';
    out.code = person::Code(text::NameForEngine(person.surname, text::Practice::Current),
        text::NameForEngine(person.name, text::Practice::Current), female, person.birthDate, out.place->code);
    if (text::HasAccentedLetters(person.surname) || text::HasAccentedLetters(person.name)) {
        std::string older = person::Code(text::NameForEngine(person.surname, text::Practice::BeforeAccent),
            text::NameForEngine(person.name, text::Practice::BeforeAccent), female, person.birthDate, out.place->code);
        if (older != out.code)
            out.olderPracticeCode = std::move(older);
    }
    if (!resolution.validOnDate)
        out.notes.push_back(
            messages::PlaceNotValidOnDate(out.place->code, places::PeriodsOf(out.place->code), person.birthDate));
    return out;
}

} // namespace reading
