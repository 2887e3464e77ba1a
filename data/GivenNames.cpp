#include "GivenNames.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

using namespace std::string_view_literals;

namespace {

// Italian given names and the sex of those who bear them, compiled by hand
// from ISTAT's yearly rankings of the names given to children registered at
// birth in Italy (its "Contatore dei nomi" and natality reports, 1999 to
// 2024), and from names common in the generations born before 1999. What
// matters most is the names that end against the rule of thumb: LUCA,
// ANDREA, MATTIA for boys, BEATRICE, ADELE, NOEMI for girls.
// clang-format off
constexpr auto MaleNames = std::to_array<std::string_view>({
    "ABRAMO"sv, "ACHILLE"sv, "ADAM"sv, "ADRIANO"sv, "AGOSTINO"sv, "AHMED"sv, "ALARICO"sv, "ALBERTO"sv, "ALBINO"sv,
    "ALDO"sv, "ALESSANDRO"sv, "ALESSIO"sv, "ALEX"sv, "ALEXANDER"sv, "ALFONSO"sv, "ALFREDO"sv, "ALI"sv, "ALIGHIERO"sv,
    "ALVISE"sv, "AMBROGIO"sv, "AMEDEO"sv, "AMERIGO"sv, "AMILCARE"sv, "AMIR"sv, "ANACLETO"sv, "ANDREA"sv, "ANDREINO"sv,
    "ANGELO"sv, "ANIELLO"sv, "ANSELMO"sv, "ANTONINO"sv, "ANTONIO"sv, "ARISTIDE"sv, "ARMANDO"sv, "ARNALDO"sv,
    "ARTURO"sv, "ATTILA"sv, "ATTILIO"sv, "AUGUSTO"sv, "AURELIO"sv, "BALDASSARRE"sv, "BARNABA"sv, "BARTOLOMEO"sv,
    "BATTISTA"sv, "BENEDETTO"sv, "BENIAMINO"sv, "BENITO"sv, "BERNARDO"sv, "BIAGIO"sv, "BORIS"sv, "BRANDO"sv,
    "BRUNO"sv, "CALOGERO"sv, "CAMILLO"sv, "CARLALBERTO"sv, "CARLO"sv, "CARMELO"sv, "CARMINE"sv, "CASIMIRO"sv,
    "CELESTINO"sv, "CELSO"sv, "CESARE"sv, "CHRISTIAN"sv, "CHRISTOPHER"sv, "CIPRIANO"sv, "CIRO"sv, "CLAUDIO"sv,
    "CLEMENTE"sv, "CORRADO"sv, "COSIMO"sv, "COSTANTINO"sv, "COSTANZO"sv, "CRISTIAN"sv, "CRISTIANO"sv, "CRISTOFORO"sv,
    "DAMIANO"sv, "DANIEL"sv, "DANIELE"sv, "DANTE"sv, "DARIO"sv, "DAVID"sv, "DAVIDE"sv, "DELIO"sv, "DEMETRIO"sv,
    "DENIS"sv, "DIEGO"sv, "DIMITRI"sv, "DINO"sv, "DIONIGI"sv, "DOMENICO"sv, "DONATO"sv, "EDGARDO"sv, "EDMONDO"sv,
    "EDOARDO"sv, "EGIDIO"sv, "ELIA"sv, "ELIAS"sv, "ELIO"sv, "ELISEO"sv, "ELPIDIO"sv, "ELVIO"sv, "EMANUELE"sv,
    "EMIDIO"sv, "EMILIO"sv, "ENEA"sv, "ENNIO"sv, "ENRICO"sv, "ENZO"sv, "ERALDO"sv, "ERASMO"sv, "ERCOLE"sv,
    "ERMANNO"sv, "ERMES"sv, "ERMINIO"sv, "ERNESTO"sv, "ETTORE"sv, "EUGENIO"sv, "EUSEBIO"sv, "EZECHIELE"sv, "EZIO"sv,
    "FABIO"sv, "FABRIZIO"sv, "FAUSTINO"sv, "FAUSTO"sv, "FEDELE"sv, "FEDERICO"sv, "FELICE"sv, "FERDINANDO"sv,
    "FERNANDO"sv, "FILIBERTO"sv, "FILIPPO"sv, "FIORENZO"sv, "FLAVIO"sv, "FORTUNATO"sv, "FRANCESCO"sv, "FRANCIS"sv,
    "FRANCO"sv, "FULVIO"sv, "GABRIEL"sv, "GABRIELE"sv, "GABRIO"sv, "GAETANO"sv, "GASTONE"sv, "GAVINO"sv, "GENNARO"sv,
    "GERARDO"sv, "GEREMIA"sv, "GERMANO"sv, "GIACINTO"sv, "GIACOBBE"sv, "GIACOMO"sv, "GIAMBATTISTA"sv, "GIAN"sv,
    "GIANCARLO"sv, "GIANDOMENICO"sv, "GIANFILIPPO"sv, "GIANFRANCO"sv, "GIANLORENZO"sv, "GIANLUCA"sv, "GIANLUIGI"sv,
    "GIANMARCO"sv, "GIANMARIA"sv, "GIANNI"sv, "GIANNICOLA"sv, "GIANPAOLO"sv, "GIANPIERO"sv, "GILBERTO"sv, "GINO"sv,
    "GIOACCHINO"sv, "GIOELE"sv, "GIONA"sv, "GIORDANO"sv, "GIORGIO"sv, "GIOSUE"sv, "GIOVAN"sv, "GIOVANBATTISTA"sv,
    "GIOVANNI"sv, "GIULIANO"sv, "GIULIO"sv, "GIUSEPPANTONIO"sv, "GIUSEPPE"sv, "GIUSTINO"sv, "GIUSTO"sv, "GRAZIANO"sv,
    "GREGORIO"sv, "GUALTIERO"sv, "GUGLIELMO"sv, "GUIDO"sv, "HAMZA"sv, "IACOPO"sv, "IBRAHIM"sv, "IGNAZIO"sv, "IGOR"sv,
    "ILYAS"sv, "IPPOLITO"sv, "IRENEO"sv, "ISACCO"sv, "ISAIA"sv, "ISIDORO"sv, "ISMAEL"sv, "ISMAELE"sv, "IVAN"sv,
    "IVANO"sv, "JACOB"sv, "JACOPO"sv, "JOEL"sv, "JONATHAN"sv, "JOSHUA"sv, "KARIM"sv, "KEVIN"sv, "LAPO"sv, "LAURO"sv,
    "LAZZARO"sv, "LEANDRO"sv, "LEO"sv, "LEONARDO"sv, "LEONE"sv, "LEONELLO"sv, "LEONIDA"sv, "LEOPOLDO"sv, "LIAM"sv,
    "LIBERO"sv, "LINO"sv, "LIVIO"sv, "LORENZO"sv, "LORIS"sv, "LUCA"sv, "LUCIANO"sv, "LUCIO"sv, "LUDOVICO"sv,
    "LUIGI"sv, "MANFREDI"sv, "MANLIO"sv, "MANUEL"sv, "MANUELE"sv, "MARCANTONIO"sv, "MARCELLINO"sv, "MARCELLO"sv,
    "MARCO"sv, "MARIANO"sv, "MARINO"sv, "MARIO"sv, "MARTINO"sv, "MARZIO"sv, "MASSIMILIANO"sv, "MASSIMO"sv,
    "MATHIAS"sv, "MATTEO"sv, "MATTIA"sv, "MAURIZIO"sv, "MAURO"sv, "MAXIMILIAN"sv, "MELCHIORRE"sv, "MICHAEL"sv,
    "MICHELANGELO"sv, "MICHELE"sv, "MIRCO"sv, "MIRKO"sv, "MOHAMED"sv, "MOHAMMED"sv, "MOSE"sv, "MUSTAFA"sv, "NATALE"sv,
    "NATHAN"sv, "NAZARIO"sv, "NAZZARENO"sv, "NELLO"sv, "NERIO"sv, "NEVIO"sv, "NICANDRO"sv, "NICCOLO"sv, "NICHOLAS"sv,
    "NICODEMO"sv, "NICOLA"sv, "NICOLO"sv, "NIKOLA"sv, "NINO"sv, "NOAH"sv, "NOE"sv, "NORBERTO"sv, "NUNZIO"sv,
    "OLINDO"sv, "OLIVIERO"sv, "OMAR"sv, "ONOFRIO"sv, "ORAZIO"sv, "ORESTE"sv, "OSCAR"sv, "OSVALDO"sv, "OTELLO"sv,
    "OTTAVIANO"sv, "OTTAVIO"sv, "OTTORINO"sv, "PACIFICO"sv, "PANTALEO"sv, "PAOLO"sv, "PASQUALE"sv, "PATRICK"sv,
    "PELLEGRINO"sv, "PIER"sv, "PIERFRANCESCO"sv, "PIERGIORGIO"sv, "PIERLUIGI"sv, "PIERO"sv, "PIERPAOLO"sv, "PIETRO"sv,
    "PIO"sv, "PLACIDO"sv, "PRIMO"sv, "PROSPERO"sv, "QUIRINO"sv, "RAFFAELE"sv, "RAFFAELLO"sv, "RAIMONDO"sv, "RAOUL"sv,
    "RAYAN"sv, "REMIGIO"sv, "REMO"sv, "RENATO"sv, "RENZO"sv, "RICCARDO"sv, "RINALDO"sv, "RINO"sv, "ROBERTINO"sv,
    "ROBERTO"sv, "ROCCO"sv, "RODOLFO"sv, "ROLANDO"sv, "ROMANO"sv, "ROMEO"sv, "ROSARIO"sv, "RUGGERO"sv, "RUGGIERO"sv,
    "SABATINO"sv, "SABINO"sv, "SALVATORE"sv, "SALVO"sv, "SAMI"sv, "SAMUEL"sv, "SAMUELE"sv, "SANDRO"sv, "SANTINO"sv,
    "SANTO"sv, "SAURO"sv, "SAVERIO"sv, "SEBASTIANO"sv, "SECONDO"sv, "SERAFINO"sv, "SERGIO"sv, "SESTO"sv, "SETTIMO"sv,
    "SEVERINO"sv, "SIGISMONDO"sv, "SILVANO"sv, "SILVESTRO"sv, "SILVIO"sv, "SIMEONE"sv, "SIMONE"sv, "SIRO"sv,
    "SPARTACO"sv, "STEFANO"sv, "TAHA"sv, "TANCREDI"sv, "TARCISIO"sv, "TEOBALDO"sv, "TEODORO"sv, "TERENZIO"sv,
    "THIAGO"sv, "THOMAS"sv, "TIAGO"sv, "TITO"sv, "TIZIANO"sv, "TOBIA"sv, "TOMASO"sv, "TOMMASINO"sv, "TOMMASO"sv,
    "TONINO"sv, "TULLIO"sv, "UBALDO"sv, "UGO"sv, "UMBERTO"sv, "VALENTINO"sv, "VALERIO"sv, "VALTER"sv, "VASCO"sv,
    "VENANZIO"sv, "VIERI"sv, "VINCENZO"sv, "VINICIO"sv, "VIRGILIO"sv, "VITO"sv, "VITTORINO"sv, "VITTORIO"sv,
    "WALTER"sv, "YASSINE"sv, "YOUSSEF"sv, "YUSUF"sv, "ZACCARIA"sv, "ZEFFIRINO"sv, "ZENO"sv, "ZENONE"sv,
});

constexpr auto FemaleNames = std::to_array<std::string_view>({
    "ADA"sv, "ADELAIDE"sv, "ADELE"sv, "AGATA"sv, "AGNESE"sv, "ALBA"sv, "ALBERTA"sv, "ALDA"sv, "ALESSANDRA"sv,
    "ALESSIA"sv, "ALICE"sv, "ALINA"sv, "AMALIA"sv, "AMBRA"sv, "AMINA"sv, "ANGELA"sv, "ANGELICA"sv, "ANGELINA"sv,
    "ANITA"sv, "ANNA"sv, "ANNALISA"sv, "ANNAMARIA"sv, "ANTONELLA"sv, "ANTONIA"sv, "ANTONIETTA"sv, "ARIA"sv,
    "ARIANNA"sv, "ASIA"sv, "ASSUNTA"sv, "ASTRID"sv, "AURORA"sv, "AUSILIA"sv, "AYA"sv, "AZZURRA"sv, "BARBARA"sv,
    "BEATRICE"sv, "BENEDETTA"sv, "BERENICE"sv, "BIANCA"sv, "BRIGIDA"sv, "BRUNA"sv, "CAMILLA"sv, "CANDIDA"sv,
    "CARLA"sv, "CARLOTTA"sv, "CARMELA"sv, "CARMEN"sv, "CAROLINA"sv, "CATERINA"sv, "CECILIA"sv, "CELESTINA"sv,
    "CELINE"sv, "CHANTAL"sv, "CHIARA"sv, "CHLOE"sv, "CINZIA"sv, "CLARA"sv, "CLAUDIA"sv, "CLIO"sv, "CLOE"sv,
    "CONCETTA"sv, "CONSUELO"sv, "CORINNA"sv, "COSTANZA"sv, "CRISTINA"sv, "DAFNE"sv, "DALILA"sv, "DANIELA"sv,
    "DEBORA"sv, "DEBORAH"sv, "DELIA"sv, "DENISE"sv, "DESIREE"sv, "DIANA"sv, "DOLORES"sv, "DOMENICA"sv, "DONATELLA"sv,
    "DORA"sv, "EDDA"sv, "EDVIGE"sv, "ELDA"sv, "ELENA"sv, "ELENORA"sv, "ELEONORA"sv, "ELETTRA"sv, "ELIANA"sv,
    "ELISA"sv, "ELISABETH"sv, "ELISABETTA"sv, "ELIZABETH"sv, "ELODIE"sv, "ELVIRA"sv, "EMANUELA"sv, "EMILIA"sv,
    "EMILY"sv, "EMMA"sv, "ENRICA"sv, "ERICA"sv, "ERIKA"sv, "ERMINIA"sv, "ESMERALDA"sv, "ESTER"sv, "ESTHER"sv,
    "EUGENIA"sv, "EVA"sv, "FABIOLA"sv, "FATIMA"sv, "FEDERICA"sv, "FERNANDA"sv, "FILIPPA"sv, "FILOMENA"sv,
    "FIORELLA"sv, "FLAVIA"sv, "FLORA"sv, "FRANCA"sv, "FRANCESCA"sv, "GABRIELLA"sv, "GAETANA"sv, "GAIA"sv, "GEMMA"sv,
    "GERMANA"sv, "GIACOMINA"sv, "GIADA"sv, "GIANNA"sv, "GILDA"sv, "GINA"sv, "GINEVRA"sv, "GIOIA"sv, "GIORGIA"sv,
    "GIORGINA"sv, "GIOVANNA"sv, "GISELLA"sv, "GIUDITTA"sv, "GIULIA"sv, "GIULIANA"sv, "GIUSEPPINA"sv, "GLORIA"sv,
    "GRAZIA"sv, "GRAZIELLA"sv, "GRETA"sv, "IDA"sv, "ILARIA"sv, "ILDA"sv, "ILEANA"sv, "ILENIA"sv, "IMMA"sv,
    "IMMACOLATA"sv, "INES"sv, "INGRID"sv, "IOLANDA"sv, "IOLE"sv, "IRENE"sv, "IRIS"sv, "IRMA"sv, "ISABEL"sv,
    "ISABELLA"sv, "ISOTTA"sv, "ITALIA"sv, "JASMINE"sv, "JENNIFER"sv, "JESSICA"sv, "KATIA"sv, "LAILA"sv, "LARA"sv,
    "LAURA"sv, "LAVINIA"sv, "LEA"sv, "LEDA"sv, "LEILA"sv, "LETIZIA"sv, "LIA"sv, "LICIA"sv, "LIDIA"sv, "LILIANA"sv,
    "LINA"sv, "LISA"sv, "LIVIA"sv, "LOREDANA"sv, "LORELLA"sv, "LORENA"sv, "LORENZA"sv, "LORETTA"sv, "LUANA"sv,
    "LUCIA"sv, "LUCIANA"sv, "LUCILLA"sv, "LUCREZIA"sv, "LUDMILLA"sv, "LUDOVICA"sv, "LUISA"sv, "LUNA"sv, "MADDALENA"sv,
    "MAFALDA"sv, "MAIA"sv, "MANUELA"sv, "MARA"sv, "MARCELLA"sv, "MARGHERITA"sv, "MARIA"sv, "MARIAGRAZIA"sv,
    "MARIANNA"sv, "MARIAROSA"sv, "MARIELLA"sv, "MARIKA"sv, "MARILENA"sv, "MARILU"sv, "MARINA"sv, "MARINELLA"sv,
    "MARISA"sv, "MARTA"sv, "MARTINA"sv, "MARYAM"sv, "MATILDA"sv, "MATILDE"sv, "MATTEA"sv, "MAYA"sv, "MELANIA"sv,
    "MELISSA"sv, "MERCEDES"sv, "MIA"sv, "MICAELA"sv, "MICHELA"sv, "MICHELLE"sv, "MILENA"sv, "MILVA"sv, "MIRANDA"sv,
    "MIRELLA"sv, "MIRIAM"sv, "MIRTA"sv, "MONIA"sv, "MONICA"sv, "NADIA"sv, "NAOMI"sv, "NATALIA"sv, "NATASCIA"sv,
    "NATASHA"sv, "NELLA"sv, "NICLA"sv, "NICOLE"sv, "NICOLETTA"sv, "NINA"sv, "NOA"sv, "NOEMI"sv, "NORA"sv, "NORMA"sv,
    "NOVELLA"sv, "NUNZIA"sv, "OLGA"sv, "OLIVIA"sv, "ORIANA"sv, "ORIETTA"sv, "ORNELLA"sv, "ORSOLA"sv, "OTTAVIA"sv,
    "PALMA"sv, "PAMELA"sv, "PAOLA"sv, "PASQUALINA"sv, "PATRIZIA"sv, "PENELOPE"sv, "PERLA"sv, "PIA"sv, "PIERA"sv,
    "PIERINA"sv, "PRISCILLA"sv, "RACHEL"sv, "RACHELE"sv, "RAFFAELA"sv, "RAFFAELLA"sv, "REBECCA"sv, "REGINA"sv,
    "RENATA"sv, "RENZA"sv, "RITA"sv, "ROBERTA"sv, "ROMANA"sv, "ROMINA"sv, "ROSA"sv, "ROSALBA"sv, "ROSALIA"sv,
    "ROSANGELA"sv, "ROSANNA"sv, "ROSARIA"sv, "ROSETTA"sv, "ROSINA"sv, "ROSSANA"sv, "ROSSELLA"sv, "RUTH"sv, "SABINA"sv,
    "SABRINA"sv, "SALMA"sv, "SALVATRICE"sv, "SAMANTHA"sv, "SANDRA"sv, "SANTA"sv, "SANTINA"sv, "SARA"sv, "SARAH"sv,
    "SELENE"sv, "SERAFINA"sv, "SERENA"sv, "SHARON"sv, "SILVANA"sv, "SILVIA"sv, "SIMONA"sv, "SIMONETTA"sv, "SIRIA"sv,
    "SOFIA"sv, "SOFIYA"sv, "SOLE"sv, "SONIA"sv, "SOPHIA"sv, "SOPHIE"sv, "STEFANIA"sv, "STELLA"sv, "SUSANNA"sv,
    "SVEVA"sv, "TAMARA"sv, "TATIANA"sv, "TEA"sv, "TECLA"sv, "TERESA"sv, "TERESINA"sv, "TINA"sv, "TIZIANA"sv,
    "TOSCA"sv, "UMBERTA"sv, "VALENTINA"sv, "VALERIA"sv, "VANDA"sv, "VANESSA"sv, "VERA"sv, "VERONICA"sv, "VINCENZA"sv,
    "VIOLA"sv, "VIOLETTA"sv, "VIRGINIA"sv, "VITA"sv, "VITTORIA"sv, "VIVIANA"sv, "WANDA"sv, "YASMINE"sv, "YLENIA"sv,
    "ZAIRA"sv, "ZOE"sv,
});

// Given to boys and to girls alike in Italy: the name says nothing.
constexpr auto EitherNames = std::to_array<std::string_view>({
    "ANDREE"sv, "CAMILLE"sv, "CELESTE"sv, "CLAUDE"sv, "DIAMANTE"sv, "DOMINIQUE"sv, "FIORE"sv, "SASHA"sv,
});
// clang-format on

static_assert(std::is_sorted(MaleNames.begin(), MaleNames.end()));
static_assert(std::is_sorted(FemaleNames.begin(), FemaleNames.end()));
static_assert(std::is_sorted(EitherNames.begin(), EitherNames.end()));

// The accented capitals an Italian name may carry, in UTF-8, and their
// letters.
constexpr std::array<std::pair<std::string_view, char>, 16> Accented = {{
    {"À"sv, 'A'}, {"Á"sv, 'A'}, {"È"sv, 'E'}, {"É"sv, 'E'}, {"Ì"sv, 'I'}, {"Í"sv, 'I'}, {"Ò"sv, 'O'}, {"Ó"sv, 'O'},
    {"Ù"sv, 'U'}, {"Ú"sv, 'U'}, {"Ä"sv, 'A'}, {"Ë"sv, 'E'}, {"Ï"sv, 'I'}, {"Ö"sv, 'O'}, {"Ü"sv, 'U'}, {"Ç"sv, 'C'},
}};

// The name as the tables write it: letters without accents, words parted
// by one space; apostrophes dropped, hyphens and blanks as a space.
std::string tableForm(std::string_view name)
{
    std::string form;
    form.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        const auto accented = std::find_if(Accented.begin(), Accented.end(),
            [&](const auto &entry) { return name.substr(i, entry.first.size()) == entry.first; });
        if (accented != Accented.end()) {
            form += accented->second;
            i += accented->first.size();
            continue;
        }
        const char c = name[i++];
        if (c == '\'')
            continue;
        if (c == ' ' || c == '-' || c == '\t') {
            if (!form.empty() && form.back() != ' ')
                form += ' ';
            continue;
        }
        form += c;
    }
    if (!form.empty() && form.back() == ' ')
        form.pop_back();
    return form;
}

template <std::size_t N>
bool listed(const std::array<std::string_view, N> &names, std::string_view name)
{
    return std::binary_search(names.begin(), names.end(), name);
}

GivenNameSex inTables(std::string_view name)
{
    if (listed(MaleNames, name))
        return GivenNameSex::Male;
    if (listed(FemaleNames, name))
        return GivenNameSex::Female;
    if (listed(EitherNames, name))
        return GivenNameSex::Either;
    return GivenNameSex::Unlisted;
}

std::string_view firstWord(std::string_view form) { return form.substr(0, form.find(' ')); }

} // namespace

GivenNameSex LookUpGivenName(std::string_view name)
{
    const std::string form = tableForm(name);
    const GivenNameSex whole = inTables(form);
    if (whole != GivenNameSex::Unlisted || form.find(' ') == std::string::npos)
        return whole;
    return inTables(firstWord(form));
}

GivenNameSex GuessGivenNameSex(std::string_view name)
{
    const GivenNameSex listedSex = LookUpGivenName(name);
    if (listedSex != GivenNameSex::Unlisted)
        return listedSex;
    const std::string form = tableForm(name);
    const std::string_view first = firstWord(form);
    if (first.empty())
        return GivenNameSex::Unlisted;
    return first.back() == 'A' ? GivenNameSex::Female : GivenNameSex::Male;
}
