#include "CodeReading.h"
#include "Messages.h"
#include "PersonCode.h"
#include "PlaceQuery.h"
#include "Text.h"

namespace reading {

namespace {

EncodedCode encode(const PersonQuery &person, placequery::Searches *searches)
{
    EncodedCode out;
    const std::string surname = text::NameForEngine(person.surname, text::Practice::Current);
    const std::string name = text::NameForEngine(person.name, text::Practice::Current);
    if (!person::HasLetter(surname))
        out.errors.push_back(messages::EmptyName("surname"));
    if (!person::HasLetter(name))
        out.errors.push_back(messages::EmptyName("name"));
    const char sex = person.sex == 'f' ? 'F' : person.sex == 'm' ? 'M' : person.sex;
    if (sex != 'M' && sex != 'F')
        out.errors.push_back(messages::BadSex());
    if (!person.birthDate.ok()) {
        out.errors.push_back(messages::BadDate());
        return out;
    }

    placequery::Resolution alone;
    const placequery::Resolution &resolution = searches ? searches->resolve(person.place, person.birthDate)
                                                        : (alone = placequery::Resolve(person.place, person.birthDate));
    if (!resolution.ambiguous.empty())
        out.errors.push_back(messages::PlaceAmbiguous(person.place, resolution.ambiguous));
    else if (resolution.period == nullptr)
        out.errors.push_back(messages::PlaceNotFound(person.place, resolution.suggestions));
    if (!out.errors.empty())
        return out;

    out.place = resolution.period;
    out.otherPlaces = resolution.others;
    const bool female = sex == 'F';
    out.code = person::Code(surname, name, female, person.birthDate, out.place->code);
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

} // namespace

EncodedCode Encode(const PersonQuery &person) { return encode(person, nullptr); }

EncodedCode Encode(const PersonQuery &person, placequery::Searches &searches) { return encode(person, &searches); }

} // namespace reading
