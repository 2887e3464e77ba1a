// Writes a CSV of made-up people with their codes, as the engine computes
// them, for timing `codfisc check --csv`:
//   make_people_csv ROWS > people.csv
// One row in twenty has a wrong check character, one in fifty an omocodic code.
// With --persons each row also has the person's sex, birth date and
// birthplace as people write them (some with a province or a state in a
// column of its own), for timing `codfisc encode --csv` on the same rows:
//   make_people_csv ROWS --persons > persons.csv
#include "TaxCodeCalculator.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr std::array<const char *, 12> Surnames = {
    "ROSSI", "BIANCHI", "ESPOSITO", "COLOMBO", "RICCI", "MARINO", "GRECO", "BRUNO", "GALLO", "CONTI", "DE LUCA", "FO"};
constexpr std::array<const char *, 10> Names
    = {"MARIO", "ANNA", "GIUSEPPE", "MARIA", "LUCA", "GIULIA", "ANDREA", "FRANCESCA", "AL", "PAOLO"};
// Places valid on every day from 1950: big cities and a few foreign states.
constexpr std::array<const char *, 10> Places
    = {"H501", "F205", "F839", "L219", "G273", "A944", "D612", "Z404", "Z110", "Z112"};
// The same places, as a clerk types them: the name, "NAME (PR)", another case,
// the province or the state in the next column.
constexpr std::array<std::pair<const char *, const char *>, 10> WrittenPlaces
    = {{{"Roma", ""}, {"Milano", "MI"}, {"NAPOLI", ""}, {"torino", "TO"}, {"Palermo (PA)", ""}, {"Bologna", ""},
        {"Firenze", "FI"}, {"Stati Uniti d'America", "EE"}, {"Francia", ""}, {"Berlino", "Germania"}}};
constexpr std::string_view OmocodeLetters = "LMNPQRSTUV";

} // namespace

int main(int argc, char **argv)
{
    const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
    const bool persons = argc > 2 && std::string_view(argv[2]) == "--persons";
    std::mt19937 random(15122026);
    std::uniform_int_distribution<int> year(1950, 2020);
    std::uniform_int_distribution<int> month(1, 12);
    std::uniform_int_distribution<int> day(1, 28);
    std::uniform_int_distribution<int> percent(0, 99);
    TTaxCodeCalculator calculator;

    std::fputs(persons ? "id,codice_fiscale,cognome,nome,sesso,data_di_nascita,luogo_di_nascita,provincia\n"
                       : "id,codice_fiscale,cognome,nome\n",
        stdout);
    for (long id = 1; id <= rows; ++id) {
        const char *surname = Surnames[random() % Surnames.size()];
        const char *name = Names[random() % Names.size()];
        calculator.FSurname = surname;
        calculator.FGivenName = name;
        calculator.FFemale = random() % 2 == 0;
        // The engine adds 40 to a woman's day in place.
        const int birthDay = day(random);
        const int birthMonth = month(random);
        calculator.FDay = birthDay;
        calculator.FMonth = birthMonth;
        const int birthYear = year(random);
        const std::string digits = std::to_string(birthYear).substr(2);
        calculator.FYearDigits = digits;
        const std::size_t place = random() % Places.size();
        calculator.FPlaceCode = Places[place];
        calculator.ComputeCode();
        std::string code = calculator.codfi();
        const int roll = percent(random);
        if (roll < 5) {
            code[15] = code[15] == 'Z' ? 'A' : static_cast<char>(code[15] + 1);
        } else if (roll < 7) {
            code[14] = OmocodeLetters[static_cast<std::size_t>(code[14] - '0')];
            code[15] = CheckCharacter(std::string_view(code).substr(0, 15));
        }
        if (persons)
            std::printf("%ld,%s,%s,%s,%c,%02d/%02d/%d,%s,%s\n", id, code.c_str(), surname, name,
                calculator.FFemale ? 'F' : 'M', birthDay, birthMonth, birthYear, WrittenPlaces[place].first,
                WrittenPlaces[place].second);
        else
            std::printf("%ld,%s,%s,%s\n", id, code.c_str(), surname, name);
    }
    return 0;
}
