#include "CodeReading.h"
#include "Findings.h"
#include "PersonCode.h"
#include "PlaceQuery.h"
#include "Text.h"

namespace reading {

namespace {

EncodedCode encode(const PersonQuery &person, placequery::Searches *searches)
{
    EncodedCode out;
    const person::EngineNames names = person::NamesForEngine(person);
    if (!person::HasLetter(names.surname))
        out.errors.push_back(findings::EmptyName("surname"));
    if (!person::HasLetter(names.name))
        out.errors.push_back(findings::EmptyName("name"));
    if (person::SexLetter(person.sex) == 0)
        out.errors.push_back(findings::BadSex());
    if (!person.birthDate.ok()) {
        out.errors.push_back(findings::BadDate());
        return out;
    }

    placequery::Resolution alone;
    const placequery::Resolution &resolution = searches ? searches->resolve(person.place, person.birthDate)
                                                        : (alone = placequery::Resolve(person.place, person.birthDate));
    if (!resolution.ambiguous.empty())
        out.errors.push_back(findings::PlaceAmbiguous(person.place, resolution.ambiguous));
    else if (resolution.period == nullptr)
        out.errors.push_back(findings::PlaceNotFound(person.place, resolution.suggestions));
    if (!out.errors.empty())
        return out;

    out.place = resolution.period;
    out.otherPlaces = resolution.others;
    person::Coded coded = person::Encode(person, names, out.place->code());
    out.code = std::move(coded.code);
    out.notes = std::move(coded.notes);
    if (text::HasAccentedLetters(person.surname) || text::HasAccentedLetters(person.name)) {
        std::string older
            = person::Code(person, person::NamesForEngine(person, text::Practice::BeforeAccent), out.place->code());
        if (older != out.code)
            out.olderPracticeCode = std::move(older);
    }
    return out;
}

} // namespace

EncodedCode Encode(const PersonQuery &person) { return encode(person, nullptr); }

EncodedCode Encode(const PersonQuery &person, placequery::Searches &searches) { return encode(person, &searches); }

} // namespace reading
